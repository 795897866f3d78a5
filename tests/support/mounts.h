// Mounts made by a test inside the tree it works on.
//
// They are made in a mount namespace of the test process's own, so that
// the host never sees them and none outlives the process, however it ends;
// programs the test starts share them.  Each mount is undone when its
// object goes, before the temporary drives are removed: removing a tree
// with a bind mount in it would empty what is mounted there.
#pragma once

#include <string>

// Takes the process into a mount namespace of its own (once).  False, with
// the reason in `why`, where this process may not mount.
bool OwnMountNamespace(std::string* why);

class TestMount {
public:
    // A bind mount of `source` (a directory or a file) on `target`, which
    // must exist; with `tmpfs` a fresh tmpfs instead, `source` unused.
    TestMount(const std::string& source, const std::string& target, bool tmpfs = false);
    ~TestMount();
    TestMount(const TestMount&) = delete;
    TestMount& operator=(const TestMount&) = delete;
    bool Mounted() const { return mounted_; }
    const std::string& Why() const { return why_; }   // why it is not

private:
    std::string target_, why_;
    bool mounted_ = false;
};
