// The volume serial number of a drive, made from its host directory.
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/drives.h"

unsigned long DriveSerialNumber(int drive) {
    std::string root = DriveHostRoot(drive);
    if (root.empty()) return 0;
    // The directory as the host resolves it, so that "/srv/dos/" and a
    // link to it give the same number.
    char real[PATH_MAX];
    if (realpath(root.c_str(), real)) root = real;
    // FNV-1a over the path: cheap, and every character moves every digit.
    uint32_t hash = 2166136261u;
    for (unsigned char c : root) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}
