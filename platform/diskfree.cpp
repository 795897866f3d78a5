// Free space of a drive, from the host file system that holds its directory.
//
// Programs written for DOS multiply the three figures in 32 bits, so they
// are clamped to keep that product below 2 GB; DiskFreeBytes gives the
// whole figure.
#include <sys/statvfs.h>

#include "platform/drives.h"

namespace {

bool StatDrive(int drive, struct statvfs* st) {
    if (!DriveMapped(drive)) return false;
    return statvfs(DriveHostRoot(drive).c_str(), st) == 0;
}

}  // namespace

int GetDiskFree(int drive, DiskFree* out) {
    if (!out) return -1;
    int d = drive == 0 ? GetDisk() : drive - 1;
    struct statvfs st;
    if (!StatDrive(d, &st)) return -1;
    unsigned long long block = st.f_frsize ? st.f_frsize : st.f_bsize;
    unsigned long long sector = 512, perCluster = block / 512;
    if (block % 512 != 0 || perCluster == 0) {
        sector = block ? block : 512;
        perCluster = 1;
    }
    const unsigned long long limit = 0x7FFFFFFFull;
    while (sector * perCluster > limit) perCluster /= 2;
    if (perCluster == 0) perCluster = 1;
    if (sector > limit) sector = limit;
    unsigned long long clusters = st.f_bavail;
    unsigned long long maxClusters = limit / (sector * perCluster);
    if (clusters > maxClusters) clusters = maxClusters;
    out->availClusters = (unsigned long)clusters;
    out->bytesPerSector = (unsigned long)sector;
    out->sectorsPerCluster = (unsigned long)perCluster;
    return 0;
}

unsigned long long DiskFreeBytes(int drive) {
    struct statvfs st;
    if (!StatDrive(drive, &st)) return 0;
    unsigned long long block = st.f_frsize ? st.f_frsize : st.f_bsize;
    unsigned long long avail = st.f_bavail;
    if (block != 0 && avail > ~0ull / block) return ~0ull;
    return avail * block;
}
