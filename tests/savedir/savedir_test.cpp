// SAVEDIR end to end: the real binary, started as the command interpreter
// starts it (its DOS path as the first word, the drives in the environment,
// the host working directory in the directory to be saved).
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/pty.h"
#include "tests/support/tempdrives.h"

namespace fs = std::filesystem;

namespace {

struct Outcome {
    int code = -1;
    std::string out;
};

// Runs `program` (host path) with the given argv, in `cwd`, and collects
// what it writes on standard output and standard error.
Outcome RunProgram(const std::string& program, const std::vector<std::string>& args,
               const std::string& cwd, const std::string& drives) {
    int pipeFd[2];
    if (pipe(pipeFd) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFd[1], 1);
        dup2(pipeFd[1], 2);
        close(pipeFd[0]);
        close(pipeFd[1]);
        int devNull = open("/dev/null", O_RDONLY);
        if (devNull >= 0) dup2(devNull, 0);
        if (chdir(cwd.c_str()) != 0) _exit(127);
        setenv("HARBOURNE_DRIVES", drives.c_str(), 1);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    close(pipeFd[1]);
    Outcome r;
    char buf[512];
    ssize_t n;
    while ((n = read(pipeFd[0], buf, sizeof buf)) > 0) r.out.append(buf, size_t(n));
    close(pipeFd[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return r;
}

class SaveDirTest : public ::testing::Test {
protected:
    TempDrives td{"CD"};

    void SetUp() override {
        td.MakeDir('C', "MENU");
        td.MakeDir('C', "BATCH");
        td.MakeDir('C', "GAMES/UW2");
        td.Write('C', "MENU/DOSPILOT.CFG", "C:\\BATCH\\\r\nC\r\nC\r\nC\r\nN\r\n");
    }
    // SAVEDIR as the interpreter starts it, in the host directory `cwd`.
    Outcome SaveDir(const std::string& cwd, std::vector<std::string> extra = {}) {
        std::vector<std::string> args{"C:\\MENU\\SAVEDIR"};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunProgram(BuiltProgram("savedir"), args, cwd, td.DriveTable());
    }
};

TEST_F(SaveDirTest, WritesTheThreeLinesForTheCurrentDirectory) {
    Outcome r = SaveDir(td.Path('C', "GAMES/UW2"));
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(td.Read('C', "BATCH/SAVEDIR.BAT"), "@echo off\r\nC:\r\ncd C:\\GAMES\\UW2");
}

TEST_F(SaveDirTest, RootOfAnotherDriveAndExtraArgumentsIgnored) {
    Outcome r = SaveDir(td.Host('D'), {"/X", "extra words"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(td.Read('C', "BATCH/SAVEDIR.BAT"), "@echo off\r\nD:\r\ncd D:\\");
}

TEST_F(SaveDirTest, DirectoriesAreSavedUnderTheirDosNames) {
    td.MakeDir('D', "Games/Ultima Underworld");
    Outcome r = SaveDir(td.Path('D', "Games/Ultima Underworld"));
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(td.Read('C', "BATCH/SAVEDIR.BAT"), "@echo off\r\nD:\r\ncd D:\\GAMES\\UL06BC~1");
}

// SAVEDIR.BAT is run as a batch file, where "%" would start a parameter
// and the "cd" would go somewhere else.
TEST_F(SaveDirTest, APercentSignInADirectoryNameIsDoubled) {
    td.MakeDir('D', "50%off/100%");
    Outcome r = SaveDir(td.Path('D', "50%off/100%"));
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(td.Read('C', "BATCH/SAVEDIR.BAT"), "@echo off\r\nD:\r\ncd D:\\50%%OFF\\100%%");
    td.Write('C', "BACK.BAT", "@echo off\r\ncall C:\\BATCH\\SAVEDIR.BAT\r\ncd\r\n");
    r = RunProgram(BuiltProgram("harbourne"), {"harbourne", "C:\\BACK"}, td.Host('C'), td.DriveTable());
    EXPECT_EQ(r.out, "D:\\50%OFF\\100%\n");
}

TEST_F(SaveDirTest, BatchPathIsTheFirstLineUpperCased) {
    struct { const char* name; std::string config; } cases[] = {
        {"lower case, LF only", "c:\\batch\\\nrest\n"},
        {"no line end at all", "c:\\Batch\\"},
        {"CR LF", "C:\\BATCH\\\r\n"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        td.Write('C', "MENU/DOSPILOT.CFG", c.config);
        fs::remove(td.Path('C', "BATCH/SAVEDIR.BAT"));
        Outcome r = SaveDir(td.Path('C', "GAMES"));
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(td.Read('C', "BATCH/SAVEDIR.BAT"), "@echo off\r\nC:\r\ncd C:\\GAMES");
    }
}

TEST_F(SaveDirTest, ConfigurationThatCannotBeReadLeavesTheOldFile) {
    td.Write('C', "BATCH/SAVEDIR.BAT", "previous");
    struct { const char* name; bool present; std::string config; const char* out; } cases[] = {
        {"missing", false, "", "\nError: Unable to open configuration file C:\\MENU\\DOSPILOT.CFG.\n"},
        {"empty", true, "", "\nError reading BATCH PATH from C:\\MENU\\DOSPILOT.CFG\n"},
        {"only a Ctrl-Z", true, "\x1a" "C:\\BATCH\\\r\n", "\nError reading BATCH PATH from C:\\MENU\\DOSPILOT.CFG\n"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(td.Path('C', "MENU/DOSPILOT.CFG"));
        if (c.present) td.Write('C', "MENU/DOSPILOT.CFG", c.config);
        Outcome r = SaveDir(td.Path('C', "GAMES"));
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(td.Read('C', "BATCH/SAVEDIR.BAT"), "previous");
    }
}

TEST_F(SaveDirTest, BatchFileThatCannotBeCreated) {
    td.Write('C', "MENU/DOSPILOT.CFG", "C:\\NOBATCH\\\r\n");
    Outcome r = SaveDir(td.Path('C', "GAMES"));
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "Cannot create C:\\NOBATCH\\SAVEDIR.BAT\n");

    td.Write('C', "MENU/DOSPILOT.CFG", "C:\\BATCH\\\r\n");
    td.Write('C', "BATCH/SAVEDIR.BAT", "read-only");
    chmod(td.Path('C', "BATCH/SAVEDIR.BAT").c_str(), 0444);
    r = SaveDir(td.Path('C', "GAMES"));
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "Cannot create C:\\BATCH\\SAVEDIR.BAT\n");
    EXPECT_EQ(td.Read('C', "BATCH/SAVEDIR.BAT"), "read-only");
}

// The batch path is taken as the menu program takes it: both programs
// write into the same directory, or refuse the same path.
TEST_F(SaveDirTest, BatchPathIsTakenAsTheMenuTakesIt) {
    const std::string tooLong = "\nError: BATCH PATH in C:\\MENU\\DOSPILOT.CFG is longer than 69 characters\n";
    std::string first81 = "C:\\" + std::string(78, 'b');
    struct {
        const char* name;
        std::string config;
        int code;
        std::string out;
    } cases[] = {
        {"longer than 81 characters", first81 + "TAIL\\\r\n", 1, tooLong},
        {"exactly 81 characters", first81 + "\r\n", 1, tooLong},
        {"70 characters", "C:\\" + std::string(66, 'P') + "\\\r\n", 1, tooLong},
        {"69 characters without the backslash", "C:\\" + std::string(66, 'P') + "\r\n", 1, tooLong},
        {"without the closing backslash", "c:\\batch\r\nABCD\r\n", 0, ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        td.Write('C', "MENU/DOSPILOT.CFG", c.config);
        td.Write('C', "BATCH/SAVEDIR.BAT", "previous");
        Outcome r = SaveDir(td.Path('C', "GAMES"));
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(td.Read('C', "BATCH/SAVEDIR.BAT"), c.code ? "previous" : "@echo off\r\nC:\r\ncd C:\\GAMES");
    }
}

TEST_F(SaveDirTest, DirectoryTooDeepToNameIsNotSavedHalfWay) {
    // "C:\GAMES" and seven levels of 9 characters: 71 characters, then a
    // last level that brings the whole name to the length of the case.
    std::string base = "GAMES";
    for (int i = 0; i < 7; ++i) base += "/DIRECTRY";
    struct Case { const char* tail; size_t length; } cases[] = {
        {"", 71}, {"/ABCDEFGH", 80}, {"/ABCDEFG.I", 81}, {"/ABCDEFGH.I", 82},
        {"/ABCDEFGH.IJK", 84}, {"/ABCDEFGH.IJK/ABCDEFGH", 93},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        std::string rel = base + c.tail, dos = "C:\\" + rel;
        std::replace(dos.begin(), dos.end(), '/', '\\');
        ASSERT_EQ(dos.size(), c.length);
        td.MakeDir('C', rel);
        td.Write('C', "BATCH/SAVEDIR.BAT", "previous");
        Outcome r = SaveDir(td.Path('C', rel));
        if (c.length <= 81) {
            EXPECT_EQ(r.code, 0);
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(td.Read('C', "BATCH/SAVEDIR.BAT"), "@echo off\r\nC:\r\ncd " + dos);
        } else {
            EXPECT_EQ(r.code, 1);
            EXPECT_EQ(r.out, "Cannot save the current directory in C:\\BATCH\\SAVEDIR.BAT: "
                             "its name is longer than 81 characters\n");
            EXPECT_EQ(td.Read('C', "BATCH/SAVEDIR.BAT"), "previous");
        }
    }
}

TEST_F(SaveDirTest, StartedFromAHostShell) {
    // Through a link on the drive, the program knows its DOS home.
    fs::create_symlink(BuiltProgram("savedir"), td.Path('C', "MENU/SAVEDIR"));
    std::string link = td.Path('C', "MENU/SAVEDIR");
    Outcome r = RunProgram(link, {link}, td.Path('C', "GAMES"), td.DriveTable());
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(td.Read('C', "BATCH/SAVEDIR.BAT"), "@echo off\r\nC:\r\ncd C:\\GAMES");

    // From outside every drive it says how to start the system instead.
    r = RunProgram(BuiltProgram("savedir"), {BuiltProgram("savedir")}, td.Path('C', "GAMES"), td.DriveTable());
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("savedir is part of Harbourne and runs inside it: start the system with harbourne"),
              std::string::npos) << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
}

}  // namespace
