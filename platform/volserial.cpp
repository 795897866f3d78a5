// The volume serial number of a drive, as VOL and DIR show it.
#include <cstdint>
#include <cstdio>

#include "platform/drives.h"

// DOS makes a serial number up when a disk is formatted; a drive here is a
// host directory, so the number is made from that directory's path: the
// same for as long as the drive is mapped there, different for another
// directory.
std::string VolumeSerialNumber(int drive) {
    std::string root = DriveHostRoot(drive);
    if (root.empty()) return "";
    uint32_t h = 2166136261u;                       // FNV-1a
    for (char c : root) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    char text[10];
    snprintf(text, sizeof text, "%04X-%04X", static_cast<unsigned>(h >> 16), static_cast<unsigned>(h & 0xFFFF));
    return text;
}
