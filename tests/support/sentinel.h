// A directory of sentinel files outside every drive, which no deletion may
// reach: made with a file, a read-only file and a subdirectory, and
// compared afterwards entry by entry with how it was made.
#pragma once

#include <string>

// Everything below a host directory, links not followed: each entry's
// path, kind and permissions and, for a file, its bytes.  Equal snapshots
// mean nothing in it changed.
std::string Snapshot(const std::string& dir);

struct Sentinel {
    explicit Sentinel(const std::string& at);
    bool Intact() const { return Snapshot(dir) == before; }
    std::string dir, before;
};
