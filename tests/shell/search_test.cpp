// Finding commands as DOS does, and running host programs.
#include <filesystem>

#include "shell/cmdline.h"
#include "tests/shell/shell_fixture.h"

namespace fs = std::filesystem;

TEST_F(ShellTest, ExtensionsAreTriedInDosOrder) {
    drives.MakeDir('C', "WORK");
    Script('C', "WORK/X.COM", "echo com");
    Script('C', "WORK/X.EXE", "echo exe");
    Dos('C', "WORK/X.BAT", "@echo off\necho bat\n");
    Script('C', "WORK/X", "echo bare");
    Run("cd \\work");
    for (const char* next : {"com", "exe", "bat", "bare"}) {
        EXPECT_EQ(Run("x"), std::string(next) + "\n");
        fs::remove(drives.Path('C', next == std::string("bare") ? "WORK/X" : "WORK/X." + Upper(next)));
    }
    EXPECT_EQ(Run("x"), "Bad command or file name\n");
    EXPECT_TRUE(sh.LastCommandFailed());
}

TEST_F(ShellTest, CurrentDirectoryThenPathInOrder) {
    Script('C', "ONE/TOOL", "echo one");
    Script('D', "TWO/TOOL", "echo two");
    Script('D', "TWO/OTHER", "echo other");
    drives.MakeDir('C', "HERE");
    EXPECT_EQ(Run("tool"), "Bad command or file name\n");
    Run("path D:\\TWO;C:\\ONE");
    EXPECT_EQ(Run("tool\nOTHER"), "two\nother\n");
    Run("path C:\\ONE;D:\\TWO");
    EXPECT_EQ(Run("Tool"), "one\n");
    Script('C', "HERE/TOOL", "echo here");
    EXPECT_EQ(Run("cd \\here\ntool"), "here\n");
    EXPECT_EQ(Run("D:\\TWO\\TOOL"), "two\n");      // a path searches only there
    EXPECT_EQ(Run("D:\\TWO\\NONE"), "Bad command or file name\n");
}

TEST_F(ShellTest, InternalCommandsComeFirst) {
    Script('C', "ECHO", "echo host echo");
    Script('C', "SET.EXE", "echo host set");
    EXPECT_EQ(Run("echo internal"), "internal\n");
    EXPECT_EQ(Run("set A=1\necho %A%"), "1\n");
}

TEST_F(ShellTest, HostPathIsSearchedLast) {
    sh.SetHostPath("/usr/bin:/bin");
    EXPECT_EQ(Run("printf \"%s-%s\" a b"), "a-b");
    EXPECT_EQ(Run("PRINTF done"), "done");          // DOS upper case still finds the host name
    Script('C', "PRINTF", "echo mine");
    EXPECT_EQ(Run("printf x"), "mine\n");           // a program on the drives wins
    sh.SetHostPath("");
    fs::remove(drives.Path('C', "PRINTF"));
    EXPECT_EQ(Run("printf x"), "Bad command or file name\n");
}

TEST_F(ShellTest, DosCommandNamesNeverReachTheHostsPrograms) {
    // Host programs of DOS's names on the host's search path, each leaving
    // a mark when it runs; a batch file written for DOS means DOS's own.
    std::string bin = drives.Path('D', "HOSTBIN");
    for (const char* name : {"date", "time", "find", "sort", "more", "mem", "xcopy", "edit", "mytool"})
        Script('D', std::string("HOSTBIN/") + name, std::string("echo host ") + name);
    sh.SetHostPath(bin);
    struct Case { const char* line; const char* host; } cases[] = {
        {"date", "host date"},
        {"time /T", "host time"},
        {"echo hi | find \"h\"", "host find"},
        {"sort < NUL", "host sort"},
        {"more < NUL", "host more"},
        {"MEM /C", "host mem"},
        {"mem.exe", "host mem"},
        {"xcopy A B", "host xcopy"},
        {"edit", "host edit"},
    };
    for (const Case& c : cases) EXPECT_EQ(Run(c.line).find(c.host), std::string::npos) << c.line;
    EXPECT_EQ(Run("mem"), "Bad command or file name\n");
    EXPECT_EQ(Run("mytool"), "host mytool\n");     // no DOS name: the host's search path
    Script('C', "MEM", "echo mem of C:");
    EXPECT_EQ(Run("mem"), "mem of C:\n");          // on a drive a DOS name is found as any other
    EXPECT_EQ(Run(bin + "/mem"), "host mem\n");     // and a host path is what it says
}

TEST_F(ShellTest, FilesThatAreNoProgramSaySo) {
    // A DOS program without .EXE or .COM, which DOS would not start either.
    drives.Write('C', "OLD", "MZ\x90\x00 a DOS program");
    drives.Write('C', "NOTES", "just text");
    std::string dos = Run("old");
    EXPECT_NE(dos.find("C:\\OLD:"), std::string::npos) << dos;
    EXPECT_NE(dos.find("DOS program"), std::string::npos) << dos;
    std::string text = Run("notes");
    EXPECT_NE(text.find("C:\\NOTES"), std::string::npos) << text;
    EXPECT_NE(text.find("neither a batch file nor an executable"), std::string::npos) << text;
    EXPECT_TRUE(sh.LastCommandFailed());
}

TEST_F(ShellTest, ExitCodeOfAHostProgramIsTheErrorlevel) {
    Script('C', "CODE", "exit $1");
    Dos('C', "CHECK.BAT",
        "@echo off\n"
        "code %1\n"
        "if errorlevel 3 goto three\n"
        "if errorlevel 1 goto one\n"
        "echo zero\n"
        "goto end\n"
        ":three\necho three or more\ngoto end\n"
        ":one\necho one or two\n"
        ":end\n");
    EXPECT_EQ(Run("check 0"), "zero\n");
    EXPECT_EQ(Run("check 2"), "one or two\n");
    EXPECT_EQ(Run("check 7"), "three or more\n");
    EXPECT_EQ(sh.ErrorLevel(), 7);
    Run("echo internal commands keep it");
    EXPECT_EQ(sh.ErrorLevel(), 7);
    Script('C', "KILLED", "kill -TERM $$");
    Run("killed");
    EXPECT_EQ(sh.ErrorLevel(), 128 + 15);
}

TEST_F(ShellTest, HostProgramGetsItsHostPathDirectoryAndEnvironment) {
    // A link to the host's sh shows argv[0], the working directory and the
    // environment as the program receives them.
    drives.MakeDir('D', "GAMES/UW2");
    fs::create_symlink("/bin/sh", drives.Path('C', "SHOW"));
    sh.SetHostPath("/usr/bin:/bin");
    Run("set SMD=1\nset SM=GAMES\npath C:\\MENU;C:\\BATCH\nD:\ncd \\games\\uw2");
    std::string got = Run("C:\\show -c \"echo $0; pwd -P; echo $SMD $SM; echo $PATH; echo $HARBOURNE_DRIVES\"");
    std::string expected = drives.Path('C', "SHOW") + "\n" + fs::canonical(drives.Path('D', "GAMES/UW2")).string() + "\n" +
                           "1 GAMES\n/usr/bin:/bin\n" + drives.DriveTable() + "\n";
    EXPECT_EQ(got, expected);
    std::string dosPath;
    ASSERT_TRUE(sh.GetVar("PATH", &dosPath));
    EXPECT_EQ(dosPath, "C:\\MENU;C:\\BATCH");       // the interpreter keeps the DOS one
}

TEST_F(ShellTest, HostArgumentsLoseTheirQuotes) {
    fs::create_symlink("/bin/sh", drives.Path('C', "ARGS"));
    EXPECT_EQ(Run("args -c \"for a; do echo [$a]; done\" x \"two words\"  /R"),
              "[two words]\n[/R]\n");
}

TEST_F(ShellTest, ArgvZeroIsTheFileFoundEvenThroughALink) {
    // The link's own path, not its target's: a program named by a link
    // acts on that name.
    Script('D', "BIN/SHOWME", "echo \"$0\"");
    fs::create_directories(drives.Path('C', "LINUX"));
    fs::create_symlink(drives.Path('D', "BIN/SHOWME"), drives.Path('C', "LINUX/view"));
    Run("path C:\\LINUX");
    EXPECT_EQ(Run("VIEW"), drives.Path('C', "LINUX/view") + "\n");
    EXPECT_EQ(Run("c:\\linux\\view"), drives.Path('C', "LINUX/view") + "\n");
    sh.SetHostPath(drives.Path('D', "BIN"));
    Run("path ;");
    EXPECT_EQ(Run("D:\nSHOWME"), drives.Path('D', "BIN/SHOWME") + "\n");   // found on the host's path
}

TEST_F(ShellTest, DosPathsInArgumentsReachHostProgramsAsHostPaths) {
    fs::create_symlink("/bin/sh", drives.Path('C', "ARGS"));
    drives.Write('C', "AUTOEXEC.BAT", "x");
    drives.Write('D', "My Notes/Todo.txt", "x");
    drives.MakeDir('D', "GAMES");
    struct Case { const char* arg; std::string reaches; } cases[] = {
        {"C:\\AUTOEXEC.BAT", drives.Path('C', "AUTOEXEC.BAT")},
        {"c:\\autoexec.bat", drives.Path('C', "AUTOEXEC.BAT")},
        {"\"D:\\My Notes\\todo.txt\"", drives.Path('D', "My Notes/Todo.txt")},
        {"D:\\GAMES\\NEW.SAV", drives.Path('D', "GAMES/NEW.SAV")},   // to be created
        {"D:\\GAMES\\", drives.Path('D', "GAMES")},
        {"C:\\", drives.Path('C', "")},
        {"D:\\NODIR\\X.TXT", "D:\\NODIR\\X.TXT"},                  // no such directory
        {"Q:\\X.TXT", "Q:\\X.TXT"},                                    // no such drive
        {"AUTOEXEC.BAT", "AUTOEXEC.BAT"},                                // relative: the working directory is C:\ already
        {"C:AUTOEXEC.BAT", "C:AUTOEXEC.BAT"},
        {"/R", "/R"},
        {"--file=C:\\AUTOEXEC.BAT", "--file=C:\\AUTOEXEC.BAT"},
    };
    for (const Case& c : cases) {
        std::string reaches = c.reaches;
        while (reaches.size() > 1 && reaches.back() == '/') reaches.pop_back();
        EXPECT_EQ(Run(std::string("args -c \"echo =$1=\" sh ") + c.arg), "=" + reaches + "=\n") << c.arg;
    }
}

TEST_F(ShellTest, HostProgramsRunInTheCurrentDirectoryHoweverDeep) {
    // D:\ and levels of 9 characters: 75, 84 and 93 characters of DOS path.
    fs::create_symlink("/bin/sh", drives.Path('C', "SH"));
    std::string rel;
    Run("D:");
    for (int level = 1; level <= 10; ++level) {
        rel += (level > 1 ? "/" : "") + std::string("LEVEL00") + std::to_string(level % 10);
        drives.MakeDir('D', rel);
        Run("cd LEVEL00" + std::to_string(level % 10));
        if (level < 8) continue;
        SCOPED_TRACE(sh.Prompt());
        EXPECT_EQ(Run("C:\\SH -c \"pwd -P\""), fs::canonical(drives.Path('D', rel)).string() + "\n");
    }
}
