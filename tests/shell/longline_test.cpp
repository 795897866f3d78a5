// Hostile lines: IF and CALL nested without end, and a line of a megabyte.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/shell/shell_fixture.h"
#include "tests/support/pty.h"

extern char** environ;

namespace {

std::string Repeat(const std::string& s, size_t n) {
    std::string out;
    out.reserve(s.size() * n);
    for (size_t i = 0; i < n; ++i) out += s;
    return out;
}

const char kTooDeep[] = "IF and CALL nested too deeply\n";

}  // namespace

TEST_F(ShellTest, NestedIfAndCallRunUpToACapAndStopWithAMessage) {
    Dos('C', "SUB.BAT", "@echo sub %1\n");
    struct { const char* what; std::string line; std::string said; } cases[] = {
        {"ten ifs", Repeat("if 1==1 ", 10) + "echo deep", "deep\n"},
        {"ifs around a call", Repeat("if 1==1 ", 5) + "call sub x", "sub x\n"},
        {"calls around an if", "call call if not 1==2 echo both", "both\n"},
        {"a false if in the chain", Repeat("if 1==1 ", 5) + "if 1==2 " + Repeat("if 1==1 ", 5) + "echo no", ""},
        {"20,000 ifs", Repeat("if 1==1 ", 20000) + "echo deep", kTooDeep},
        {"30,000 calls", Repeat("call ", 30000) + "sub", kTooDeep},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        Dos('C', "LINE.BAT", "@echo off\n" + c.line + "\necho next line\n");
        EXPECT_EQ(Run("line"), c.said + "next line\n");
    }
}

// Peak memory of harbourne running one batch file, in kilobytes.
static long PeakKilobytes(const TempDrives& drives, const std::string& batch) {
    drives.Write('C', "LINE.BAT", "@echo off\r\n" + batch + "\r\n");
    std::string program = BuiltProgram("harbourne");
    std::vector<std::string> env = {"HARBOURNE_DRIVES=" + drives.DriveTable(),
                                    // Freed memory goes back at once, as without the sanitizer.
                                    "ASAN_OPTIONS=quarantine_size_mb=0"};
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    char arg0[] = "harbourne", arg1[] = "C:\\LINE.BAT";
    char* argv[] = {arg0, arg1, nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status;
    struct rusage usage;
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status)) return -1;
    return usage.ru_maxrss;
}

TEST_F(ShellTest, AMegabyteLineTakesMemoryOfItsOwnSizeOnly) {
    long small = PeakKilobytes(drives, "if 1==1 echo x");
    ASSERT_GT(small, 0);
    for (const std::string& line : {Repeat("if 1==1 ", 131072) + "echo x", "echo " + std::string(1 << 20, 'x'),
                                    Repeat("call ", 209716) + "echo x"}) {
        SCOPED_TRACE(line.substr(0, 20));
        long big = PeakKilobytes(drives, line);
        ASSERT_GT(big, 0);
        EXPECT_LT(big - small, 20 * 1024) << "kilobytes beyond a one-line batch file";
    }
}
