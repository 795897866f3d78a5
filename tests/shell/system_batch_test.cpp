// The system's own batch files, run for real: MENU.BAT, LASTCHCE.BAT,
// RUNPROG.BAT, a RunProg batch file, SAVEDIR.BAT and EXECUTE.BAT.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "shell/setup.h"
#include "tests/shell/runprog_text.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/quoted_options.h"
#include "tests/support/pty.h"
#include "tests/support/texts.h"

namespace fs = std::filesystem;

class SystemBatchTest : public ShellTest {
protected:
    void SetUp() override {
        drives.MakeDir('C', "BATCH");
        Run("path C:\\MENU;C:\\BATCH");
        // An EXECUTE that shows how it was called, so that the search of
        // RUNPROG.BAT can be seen on its own.
        Dos('C', "BATCH/EXECUTE.BAT", "echo EXECUTE [%1] [%2] [%3] [%4] [%5] [%6] [%7]\n");
    }
};

TEST_F(SystemBatchTest, RunProgFindsTheProgramOnTheXDrivesInOrder) {
    drives.Write('C', "ONC/PROG", "x");
    drives.Write('D', "OND/PROG.EXE", "x");
    drives.Write('C', "BOTH/PROG", "x");
    drives.Write('D', "BOTH/PROG", "x");
    struct Case { const char* xDrives; const char* dir; const char* expected; } cases[] = {
        {"CD", "\\ONC\\", "EXECUTE [C:] [\\ONC\\] [PROG] [a] [b] [] []\n"},
        {"CD", "\\OND\\", "EXECUTE [D:] [\\OND\\] [PROG] [a] [b] [] []\n"},
        {"CD", "\\BOTH\\", "EXECUTE [C:] [\\BOTH\\] [PROG] [a] [b] [] []\n"},
        {"DC", "\\BOTH\\", "EXECUTE [D:] [\\BOTH\\] [PROG] [a] [b] [] []\n"},
        {"DC", "\\ONC\\", "EXECUTE [C:] [\\ONC\\] [PROG] [a] [b] [] []\n"},
        {"CD", "\\NONE\\", "Sorry! My_Prog is not available\nPress any key to continue . . .\n"},
        {"DC", "\\NONE\\", "Sorry! My_Prog is not available\nPress any key to continue . . .\n"},
        {"C", "\\OND\\", "Sorry! My_Prog is not available\nPress any key to continue . . .\n"},
    };
    for (const Case& c : cases) {
        Dos('C', "BATCH/RUNPROG.BAT", RunProgText(c.xDrives));
        if (std::string(c.expected).find("Sorry") != std::string::npos) in.Append(" ");
        EXPECT_EQ(Run(std::string("call runprog My_Prog X: ") + c.dir + " PROG a b"), c.expected)
            << c.xDrives << " " << c.dir;
    }
    EXPECT_EQ(in.Pending(), "");                    // every "Sorry" waited for its key
}

TEST_F(SystemBatchTest, RunProgOnASpecificDrive) {
    drives.Write('D', "OND/PROG.EXE", "x");
    Dos('C', "BATCH/RUNPROG.BAT", RunProgText("CD"));
    EXPECT_EQ(Run("runprog Prog D: \\OND\\ PROG 1 2 3 4 5"), "EXECUTE [D:] [\\OND\\] [PROG] [1] [2] [3] [4]\n");
    in.Append("k");
    EXPECT_EQ(Run("runprog Prog C: \\OND\\ PROG"), "Sorry! Prog is not available\nPress any key to continue . . .\n");
    // A lower-case x: is a drive letter like any other, and there is no X:.
    in.Append("k");
    EXPECT_EQ(Run("runprog Prog x: \\OND\\ PROG"), "Sorry! Prog is not available\nPress any key to continue . . .\n");
}

TEST_F(SystemBatchTest, RunProgFileWithPreAndPostExecuteCommands) {
    drives.Write('C', "GAMES/UW2/UW2", "x");
    Dos('C', "BATCH/RUNPROG.BAT", RunProgText("CD"));
    // As the batch form writes it: no line end after the last line.
    drives.Write('C', "BATCH/GAME.BAT",
                 "@ECHO OFF\r\nREM Sub-Menu: GAMES\r\necho before %0\r\n"
                 "CALL RUNPROG Game_Two X: \\GAMES\\UW2\\ UW2  -fast   \r\necho after");
    EXPECT_EQ(Run("game"), "before game\nEXECUTE [C:] [\\GAMES\\UW2\\] [UW2] [-fast] [] [] []\nafter\n");
}

TEST_F(SystemBatchTest, LastChoiceSetsThePositionAndCallsTheItem) {
    Dos('C', "BATCH/ITEM.BAT", "echo item runs, CC=%CC%\n");
    Dos('C', "BATCH/LASTCHCE.BAT", "@echo off\nset SMD=2\nset SM=GAMES,FLIGHT SIMS\nset CC=7\nset FC=3\ncall ITEM.BAT\n");
    EXPECT_EQ(Run("call lastchce.bat"), "item runs, CC=7\n");
    std::string v;
    ASSERT_TRUE(sh.GetVar("SM", &v));
    EXPECT_EQ(v, "GAMES,FLIGHT SIMS");
    // Without a call line, in the main menu: SM goes away.
    Dos('C', "BATCH/LASTCHCE.BAT", "@echo off\nset SMD=0\nset SM=\nset CC=0\nset FC=0\n");
    EXPECT_EQ(Run("call lastchce.bat"), "");
    EXPECT_FALSE(sh.GetVar("SM", &v));
    ASSERT_TRUE(sh.GetVar("SMD", &v));
    EXPECT_EQ(v, "0");
}

TEST_F(SystemBatchTest, MenuBatchLoopsUntilTheMenuIsLeft) {
    // A stand-in for the menu program: the first run chooses ITEM.BAT, the
    // second leaves.  It logs its arguments and the position it was given.
    drives.MakeDir('C', "MENU");
    Script('C', "MENU/DOSPILOT",
           "echo \"run [$*] SMD=$SMD SM=$SM CC=$CC\" >> ../BATCH/LOG\n"
           "b=../BATCH/LASTCHCE.BAT\n"
           "if [ -f ../BATCH/CHOSEN ]; then\n"
           "  sed 's/$/\\r/' ../BATCH/MENU.BAT > ../BATCH/NEW && mv ../BATCH/NEW ../BATCH/MENU.BAT\n"
           "  printf '@echo off\\r\\nset SMD=1\\r\\nset SM=GAMES\\r\\nset CC=2\\r\\nset FC=0\\r\\n' > $b; exit 1\n"
           "fi\n"
           "touch ../BATCH/CHOSEN\n"
           "printf '@echo off\\r\\nset SMD=1\\r\\nset SM=GAMES\\r\\nset CC=2\\r\\nset FC=0\\r\\ncall ITEM.BAT\\r\\n' > $b\n");
    Dos('C', "BATCH/ITEM.BAT", "echo item chosen in %SM%\n");
    // Written with LF alone here; leaving the menu writes it again with
    // CR LF while it runs, which must not lose its place.
    drives.Write('C', "BATCH/MENU.BAT", kMenuBatText);
    Run("cd \\batch");
    std::string said = Run("menu /R");
    EXPECT_EQ(said, "\033[H\033[2Jitem chosen in GAMES\n\033[H\033[2JEnter MENU to return to the menu.\n");
    EXPECT_EQ(drives.Read('C', "BATCH/LOG"), "run [/R] SMD= SM= CC=\nrun [] SMD=1 SM=GAMES CC=2\n");
    EXPECT_EQ(sh.ErrorLevel(), 1);
    std::string cc;
    ASSERT_TRUE(sh.GetVar("CC", &cc));
    EXPECT_EQ(cc, "2");
}

TEST_F(SystemBatchTest, AMenuThatCouldNotRemoveTheCallLineRunsNothingOnItsWayOut) {
    // The menu program ends with 2 when LASTCHCE.BAT's call line could not
    // be taken out; the exit branch must then not run that file.
    drives.MakeDir('C', "MENU");
    Script('C', "MENU/DOSPILOT", "echo Cannot remove the call line; exit 2\n");
    Dos('C', "BATCH/LASTCHCE.BAT", "@echo off\nset CC=4\ncall ITEM.BAT\n");
    Dos('C', "BATCH/ITEM.BAT", "echo item ran\n");
    drives.Write('C', "BATCH/MENU.BAT", kMenuBatText);
    Run("cd \\batch");
    std::string said = Run("menu");
    EXPECT_EQ(said.find("item ran"), std::string::npos) << said;
    EXPECT_NE(said.find("Cannot remove the call line"), std::string::npos) << said;
    EXPECT_EQ(sh.ErrorLevel(), 2);
}

TEST_F(SystemBatchTest, SaveDirBatchBringsBackDriveAndDirectory) {
    drives.MakeDir('D', "GAMES/UW2");
    drives.MakeDir('C', "WORK");
    // As SAVEDIR writes it: no line end after the last line.
    drives.Write('C', "BATCH/SAVEDIR.BAT", "@echo off\r\nD:\r\ncd D:\\GAMES\\UW2");
    Run("cd \\work\nD:");
    EXPECT_EQ(Run("call savedir.bat"), "");
    EXPECT_EQ(sh.Prompt(), "D:\\GAMES\\UW2>");
    EXPECT_EQ(Run("cd c:"), "C:\\WORK\n");
}

TEST(ShippedBatchFiles, BuiltInCopiesMatchTheFiles) {
    // The first start writes these from the copies built into harbourne.
    EXPECT_EQ(SourceFile("shell/EXECUTE.BAT"), kExecuteBatText);
    EXPECT_EQ(SourceFile("demo/C/BATCH/MENU.BAT"), kMenuBatText);
}

TEST_F(SystemBatchTest, ShippedExecuteRunsTheProgramAndComesBack) {
    ASSERT_TRUE(fs::exists(BuiltProgram("savedir"))) << "savedir is built with the tests";
    drives.MakeDir('C', "MENU");
    fs::create_symlink(BuiltProgram("savedir"), drives.Path('C', "MENU/SAVEDIR"));
    Dos('C', "MENU/DOSPILOT.CFG", "C:\\BATCH\\\nABCD\nCD\nCD\nY");
    Dos('C', "BATCH/EXECUTE.BAT", kExecuteBatText);
    Dos('C', "BATCH/RUNPROG.BAT", RunProgText("CD"));
    Script('D', "GAMES/UW2/UW2", "echo \"uw2 in $(basename \"$PWD\") with [$*]\"; exit 5");
    drives.MakeDir('C', "WORK");
    Run("cd \\work");
    EXPECT_EQ(Run("call runprog Game X: \\GAMES\\UW2\\ UW2 -a -b"), "uw2 in UW2 with [-a -b]\n");
    EXPECT_EQ(sh.Prompt(), "C:\\WORK>");
    EXPECT_EQ(sh.ErrorLevel(), 5);                  // the program's code outlives the way back
    EXPECT_EQ(Run("cd d:"), "D:\\GAMES\\UW2\n");    // D: keeps the directory it was given
}

TEST_F(SystemBatchTest, ShippedExecuteKeepsAFailureToStartOnTheScreen) {
    drives.MakeDir('C', "MENU");
    fs::create_symlink(BuiltProgram("savedir"), drives.Path('C', "MENU/SAVEDIR"));
    Dos('C', "MENU/DOSPILOT.CFG", "C:\\BATCH\\\nABCD\nCD\nCD\nY");
    Dos('C', "BATCH/EXECUTE.BAT", kExecuteBatText);
    Dos('C', "BATCH/RUNPROG.BAT", RunProgText("CD"));
    drives.Write('C', "LINUX/HTOP.TXT", "notes: RUNPROG.BAT finds a file, the search no program");
    drives.Write('D', "GAMES/UW2/UW2.COM", "\xb4\x4c\xcd\x21");
    drives.Write('D', "GAMES/UW3/UW3.EXE", "MZ\x90\x00");
    Script('D', "GAMES/OK/OK", "echo ok ran; exit 3");
    Dos('D', "GAMES/BAD/BAD.BAT", "@echo off\nnosuchprogram\n");
    // DOS programs need DOSBox; here the one named is not there.
    sh.SetVar("HARBOURNE_DOSBOX", "/nonexistent/dosbox");
    const std::string kNoDosbox =
        ": the DOSBox command /nonexistent/dosbox named by HARBOURNE_DOSBOX is not there or cannot run\n";
    const char* const kPause = "Press any key to continue . . .\n";
    struct Case { const char* line; std::string said; bool paused; } cases[] = {
        {"call runprog Htop C: \\LINUX\\ HTOP", "Bad command or file name\n", true},
        {"call runprog Uw2 X: \\GAMES\\UW2\\ UW2", "Cannot run D:\\GAMES\\UW2\\UW2.COM" + kNoDosbox, true},
        {"call runprog Uw3 X: \\GAMES\\UW3\\ UW3", "Cannot run D:\\GAMES\\UW3\\UW3.EXE" + kNoDosbox, true},
        // A directory without its leading backslash is found from C:\, but
        // the program is then looked for below its own directory.
        {"call runprog Htop C: LINUX\\ HTOP", "Bad command or file name\n", true},
        {"call runprog Ok X: \\GAMES\\OK\\ OK", "ok ran\n", false},
        // A batch file that started is the program; what its lines do is its own.
        {"call runprog Bad X: \\GAMES\\BAD\\ BAD", "Bad command or file name\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Run("c:\ncd \\");
        in.Append("k");
        EXPECT_EQ(Run(c.line), c.said + (c.paused ? kPause : ""));
        EXPECT_EQ(in.Pending(), c.paused ? "" : "k");
        in = StringInput();
        EXPECT_EQ(sh.Prompt(), "C:\\>");      // and back where it started
    }
}

TEST_F(SystemBatchTest, ShippedExecuteInADirectoryTooDeepToSave) {
    drives.MakeDir('C', "MENU");
    fs::create_symlink(BuiltProgram("savedir"), drives.Path('C', "MENU/SAVEDIR"));
    Dos('C', "MENU/DOSPILOT.CFG", "C:\\BATCH\\\nABCD\nCD\nCD\nY");
    // "D:\" and nine levels of 9 characters: 83 characters.
    std::string rel;
    for (int level = 1; level <= 9; ++level) rel += (level > 1 ? "/" : "") + std::string("LEVEL00") + std::to_string(level);
    drives.MakeDir('D', rel);
    Run("D:");
    for (int level = 1; level <= 9; ++level) Run("cd LEVEL00" + std::to_string(level));
    ASSERT_EQ(sh.Prompt().size(), 83u + 1);
    drives.Write('C', "BATCH/SAVEDIR.BAT", "previous");
    EXPECT_EQ(Run("C:\\MENU\\SAVEDIR"),
              "Cannot save the current directory in C:\\BATCH\\SAVEDIR.BAT: its name is longer than 81 characters\n");
    EXPECT_EQ(sh.ErrorLevel(), 1);
    EXPECT_EQ(drives.Read('C', "BATCH/SAVEDIR.BAT"), "previous");
    // One level up, 74 characters: saved as they are.
    Run("cd ..");
    EXPECT_EQ(Run("C:\\MENU\\SAVEDIR"), "");
    EXPECT_EQ(drives.Read('C', "BATCH/SAVEDIR.BAT"), "@echo off\r\nD:\r\ncd " + sh.Prompt().substr(0, 74));
}

TEST_F(SystemBatchTest, QuotedOptionsReachRunProgAsTheParserCountsThem) {
    Dos('C', "BATCH/RUNPROG.BAT", "@echo off\necho [%5] [%6] [%7] [%8]\n");
    for (const QuotedOptionsCase& c : QuotedOptionsCases()) {
        std::string expected;
        for (size_t i = 0; i < 4; i++) expected += (i ? " [" : "[") + (i < c.received.size() ? c.received[i] : "") + "]";
        Dos('C', "BATCH/ITEM.BAT", std::string("@ECHO OFF\nCALL RUNPROG Ed C: \\UTIL\\ ED ") + c.options + "\n");
        EXPECT_EQ(Run("item"), expected + "\n") << c.options;
    }
}

TEST_F(SystemBatchTest, ShippedExecuteWithoutSaveDirWhereItLooksSaysSoAndRunsTheProgram) {
    Dos('C', "BATCH/EXECUTE.BAT", kExecuteBatText);
    Dos('C', "BATCH/RUNPROG.BAT", RunProgText("CD"));
    Script('D', "GAMES/OK/OK", "echo ok ran");
    in.Append("k");
    std::string said = Run("call runprog Ok X: \\GAMES\\OK\\ OK");
    EXPECT_EQ(said.substr(0, said.find("ok ran")), "Bad command or file name\nPress any key to continue . . .\n");
    EXPECT_NE(said.find("ok ran\n"), std::string::npos) << said;
    EXPECT_EQ(in.Pending(), "");
}

// The one-command form takes the PATH that AUTOEXEC.BAT sets, and nothing
// else of it.
TEST_F(ShellTest, ThePathOfAutoexecAndNothingElseOfIt) {
    struct Case {
        const char* autoexec;
        const char* path;  // what "path" shows afterwards
    } const cases[] = {
        {"@echo off\npath C:\\MENU;C:\\BATCH\nmenu /r\necho started\n", "PATH=C:\\MENU;C:\\BATCH"},
        {"path C:\\A\n  @Path %PATH%;C:\\B\n", "PATH=C:\\A;C:\\B"},
        {"path C:\\A\nSet PATH=C:\\X;%PATH%\n", "PATH=C:\\X;C:\\A"},
        {"path C:\\A\npath ;\n", "No Path"},
        {"path\nrem path C:\\NO\necho path C:\\NO\nif exist C:\\AUTOEXEC.BAT path C:\\NO\npathfinder C:\\NO\n"
         "set PATHS=C:\\NO\n", "No Path"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.autoexec);
        Run("path ;");
        Dos('C', "AUTOEXEC.BAT", c.autoexec);
        out.clear();
        sh.TakePathFromAutoexec();
        EXPECT_EQ(out, "");
        EXPECT_EQ(Run("path"), std::string(c.path) + "\n");
    }
}
