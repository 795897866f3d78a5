// The update lock between processes: held on a hidden companion of the
// file, whatever replaces the file, and given back when its holder ends,
// kill -9 included.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/filelock.h"
#include "tests/support/tempdrives.h"

namespace {

// The process that holds a write lock on the file, or 0 when none does.
pid_t Holder(const std::string& path) {
    int fd = open(path.c_str(), O_RDWR);
    if (fd < 0) return 0;
    struct flock probe = {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    fcntl(fd, F_GETLK, &probe);
    close(fd);
    return probe.l_type == F_UNLCK ? 0 : probe.l_pid;
}

TEST(FileLockTest, AnotherProcessHoldsItUntilItEndsAndThenItIsOurs) {
    TempDrives drives("C");
    drives.Write('C', "MENU/MENULIST.DAT", "x");
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    if (child == 0) {
        int h = LockUpdates("C:\\menu\\menulist.dat");
        char c = h >= 0 ? 'y' : 'n';
        (void)!write(ready[1], &c, 1);
        pause();
        _exit(0);
    }
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');
    // The companion of the DOS name, whatever case the name was given in.
    std::string companion = drives.Path('C', "MENU/.MENULIST.DAT.lock");
    EXPECT_EQ(Holder(companion), child);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    int h = LockUpdates("C:\\MENU\\MENULIST.DAT");
    ASSERT_GE(h, 0);
    UnlockUpdates(h);
    close(ready[0]);
    close(ready[1]);
}

TEST(FileLockTest, NoLockWhereNoCompanionCanBeMade) {
    TempDrives drives("C");
    EXPECT_EQ(LockUpdates("C:\\NOSUCHDIR\\MENULIST.DAT"), -1);
    EXPECT_EQ(LockUpdates("Q:\\MENULIST.DAT"), -1);
    UnlockUpdates(-1);
}

}  // namespace
