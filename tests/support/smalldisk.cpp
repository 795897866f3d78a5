#include "tests/support/smalldisk.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

SmallDisk::SmallDisk(const std::string& dir, int kilobytes) : dir_(dir) {
    options_ = "size=" + std::to_string(kilobytes) + "k";
    if (mount("tmpfs", dir.c_str(), "tmpfs", 0, options_.c_str()) == 0)
        mounted_ = true;
    else
        why_ = "cannot mount a small tmpfs for a full disk here (" + std::string(strerror(errno)) + ")";
}

SmallDisk::~SmallDisk() {
    if (mounted_) umount2(dir_.c_str(), MNT_DETACH);
}

void SmallDisk::Fill() const {
    int fd = open((dir_ + "/FILLER").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return;
    char block[4096];
    memset(block, 'f', sizeof block);
    while (write(fd, block, sizeof block) > 0) {
    }
    while (write(fd, block, 1) > 0) {
    }
    close(fd);
}

bool SmallDisk::MakeReadOnly() const {
    return mounted_ && mount("tmpfs", dir_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, options_.c_str()) == 0;
}
