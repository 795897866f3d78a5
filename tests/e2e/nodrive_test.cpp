// harbourne with no drive at all: HOME unset, no XDG_DATA_HOME, no
// HARBOURNE_DRIVES.  The one-command form says so in one line and ends with 1.
#include <cstdio>
#include <string>

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "tests/support/pty.h"

TEST(NoDriveTest, TheOneCommandFormSaysWhyInOneLine) {
    for (const char* command : {"menu", "dir", "echo hi"}) {
        SCOPED_TRACE(command);
        std::string line = "env -u HOME -u XDG_DATA_HOME -u HARBOURNE_DRIVES '" + BuiltProgram("harbourne") +
                           "' " + command + " 2>&1 </dev/null";
        FILE* p = popen(line.c_str(), "r");
        ASSERT_NE(p, nullptr);
        std::string said;
        char buf[512];
        while (fgets(buf, sizeof buf, p)) said += buf;
        int status = pclose(p);
        EXPECT_EQ(said,
                  "Harbourne: no drive is mapped (HOME is not set, so drive C: has no default directory); "
                  "set HARBOURNE_DRIVES, e.g. C=/home/you/dos/c\n");
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1);
    }
}
