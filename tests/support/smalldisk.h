// A small file system over a directory, for the cases that need a full
// disk: a size-limited tmpfs mounted on the directory for the life of the
// object.  Mounting needs the right to mount (root, as in CI containers);
// where it is missing, Mounted() is false and Why() says why, for a
// GTEST_SKIP line.
#pragma once

#include <string>

class SmallDisk {
public:
    SmallDisk(const std::string& dir, int kilobytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return mounted_; }
    const std::string& Why() const { return why_; }
    // Takes every free byte with a filler file in the disk's root.
    void Fill() const;
    // Mounted again read-only: nothing on it can be changed, not even a
    // file's mode.  False when the remount failed.
    bool MakeReadOnly() const;

private:
    std::string dir_, why_, options_;
    bool mounted_ = false;
};
