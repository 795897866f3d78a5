#include "tests/support/mounts.h"

#include <sched.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>

bool OwnMountNamespace(std::string* why) {
    static bool done = false;
    static std::string failure;
    if (!done) {
        done = true;
        // Private below "/": what is mounted here does not spread back to
        // the namespace it came from.
        if (unshare(CLONE_NEWNS) != 0)
            failure = std::string("no mount namespace of its own: ") + strerror(errno);
        else if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            failure = std::string("mounts cannot be made private: ") + strerror(errno);
    }
    if (why) *why = failure;
    return failure.empty();
}

TestMount::TestMount(const std::string& source, const std::string& target, bool tmpfs) : target_(target) {
    if (!OwnMountNamespace(&why_)) return;
    int rc = tmpfs ? mount("tmpfs", target.c_str(), "tmpfs", 0, "size=1m")
                   : mount(source.c_str(), target.c_str(), nullptr, MS_BIND, nullptr);
    mounted_ = rc == 0;
    if (!mounted_) why_ = std::string("mounting is not allowed here: ") + strerror(errno);
}

TestMount::~TestMount() {
    if (mounted_) umount2(target_.c_str(), MNT_DETACH);
}
