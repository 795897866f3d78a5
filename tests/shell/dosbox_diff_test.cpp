// The same batch files run by harbourne and by DOSBox's DOS command
// interpreter; what they print must agree.  Each case writes its files on
// fresh drives C: and D:, runs one command line from C:\ and compares what
// the two printed (into a file on a scratch drive E:).
//
// Left out on purpose, since harbourne differs there by design: parameters
// split at commas, semicolons or `=` (DOSBox keeps them together too), blanks before `>`, a batch file
// rewritten with nothing changed but its line ends, and `exit` inside a
// batch file.  DOSBox forgets its own output file after a redirected
// command, so a case whose batch files redirect writes what it shows into
// a log file of its own with every line, and the logs are compared.  DOSBox's own wording of a few messages
// is mapped to DOS's below, and `cd D:` (DOSBox only tells how to change
// drives) is not used.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/shell/runprog_text.h"
#include "tests/support/dosbox.h"
#include "tests/support/pty.h"
#include "tests/support/tempdrives.h"
#include "tests/support/texts.h"

namespace fs = std::filesystem;

namespace {

struct BatchFile {
    char drive;
    const char* path;     // relative to the drive's root, '/' between parts
    std::string text;     // LF line ends; written as CR LF
};

struct DiffCase {
    const char* name;
    std::vector<BatchFile> files;
    const char* command;  // typed at the prompt C:\>
    const char* log = nullptr;   // on E:, compared instead of the output
};

// Test listings show a case by its name, not as a dump of its bytes.
void PrintTo(const DiffCase& c, std::ostream* os) { *os << c.name; }

// RUNPROG.BAT and a stub EXECUTE.BAT that shows how it was called, as a
// RunProg batch file of the menu uses them.
std::vector<BatchFile> RunProgFiles(char programDrive) {
    std::vector<BatchFile> files = {
        {'C', "RUNPROG.BAT", RunProgText("CD")},
        {'C', "EXECUTE.BAT", "echo EXECUTE [%1] [%2] [%3] [%4] [%5] [%6] [%7]\n"},
        {'C', "GAME.BAT",
         "@ECHO OFF\nREM Sub-Menu: GAMES\necho before\n"
         "CALL RUNPROG Ultima_Two X: \\GAMES\\UW2\\ UW2 -fast 2\necho after\n"},
        {'C', "SPECIFIC.BAT", "@echo off\ncall runprog Ultima_Two D: \\GAMES\\UW2\\ UW2\n"},
    };
    if (programDrive) files.push_back({programDrive, "GAMES/UW2/UW2.EXE", "x"});
    return files;
}

std::vector<DiffCase> Cases() {
    return {
        {"ParametersAndShift",
         {{'C', "ARGS.BAT",
           "@echo off\n"
           "echo [%0] [%1] [%2] [%3] [%9]\n"
           ":loop\n"
           "if \"%1\"==\"\" goto done\n"
           "echo arg %1 then [%2]\n"
           "shift\n"
           "goto loop\n"
           ":done\n"
           "echo after [%0] [%1]\n"}},
         "args one two three"},
        {"QuotedParameters",
         {{'C', "Q.BAT",
           "@echo off\n"
           "echo [%1] [%2] [%3] [%4] [%5] [%6]\n"
           "shift\nshift\nshift\nshift\nshift\nshift\n"
           "echo [%0] [%1] [%2]\n"
           "call r %1 %2\n"},
          {'C', "R.BAT", "echo [%1] [%2] [%3]\n"}},
         "q \"a b\" c \"\" \"d e\"f x\"y z\"w  \"a,b;c\""},
        {"MoreThanNineParameters",
         {{'C', "MANY.BAT", "@echo off\necho %1 %9\nshift\necho %0 %9\nshift\nshift\necho %0 %8 %9\n"}},
         "many 1 2 3 4 5 6 7 8 9 10 11"},
        {"CallNestsAndReturns",
         {{'C', "A.BAT", "@echo off\necho a1 %1\ncall b x\necho a2 %1\ncall b.bat z\necho a3 %0\n"},
          {'C', "B.BAT", "echo b1 %1\ncall c y\necho b2 %1 %0\n"},
          {'C', "C.BAT", "echo c %1 %0"}},
         "a p"},
        {"CallCarriesOverAnIfInFrontOfTheFile",
         {{'C', "A.BAT",
           "@echo off\necho a1\ncall if 1==1 b\necho a2\nif 1==1 call b\necho a3\n"
           "call if not 1==2 if 1==1 b\necho a4\nif 1==1 b\necho never\n"},
          {'C', "B.BAT", "echo in b\n"}},
         "a"},
        {"BatchWithoutCallReplacesTheRunningOne",
         {{'C', "TOP.BAT", "@echo off\necho top\ncall middle m\necho top again\nlast t\necho never\n"},
          {'C', "MIDDLE.BAT", "echo middle %1\nlast %1\necho middle never comes back\n"},
          {'C', "LAST.BAT", "echo last %1\n"}},
         "top"},
        {"GotoFindsTheFirstLabelInAnyCase",
         {{'C', "JUMP.BAT",
           "@echo off\n"
           "goto Second\n"
           "echo skipped\n"
           ":first\n"
           "echo at first\n"
           "goto END\n"
           ":SECOND\n"
           "echo at second\n"
           "goto FiRsT\n"
           ":second\n"
           "echo duplicate label never reached\n"
           ":End  trailing words\n"
           "echo at end\n"
           "goto :last\n"
           ":end\n"
           "echo second end\n"
           ":LAST\n"
           "echo at last\n"}},
         "jump"},
        {"DrivesAndDirectoriesInTheEchoedPrompt",
         {{'D', "TOOLS/EDIT.COM", "x"},
          {'C', "GAMES/UW2/UW2.EXE", "x"},
          {'C', "WHERE.BAT",
           "@echo off\n"
           "d:\n"
           "cd \\tools\n"
           "echo on\n"
           "rem on D:\n"
           "@echo off\n"
           "cd\n"
           "c:\n"
           "cd games\\uw2\n"
           "cd\n"
           "if exist UW2.EXE echo here\n"
           "cd ..\n"
           "cd\n"
           "cd \\\n"
           "echo on\n"
           "rem back on C:\n"}},
         "where"},
        {"IfStringsAndEmptyParameters",
         {{'C', "CMP.BAT",
           "@echo off\n"
           "if \"%2\"==\"X:\" echo two is X:\n"
           "if not \"%2\"==\"X:\" echo two is not X:\n"
           "if \"%1\"==\"abc\" echo exact\n"
           "if \"%1\"==\"ABC\" echo case does not count\n"
           "if \"%3\"==\"\" echo three is empty\n"
           "if [%3]==[] echo three is still empty\n"
           "if not \"%1\"==\"\" echo one is %1\n"}},
         "cmp abc X:"},
        {"IfExistWithWildcardsAndDirectories",
         {{'C', "GAMES/UW2/UW2.EXE", "x"},
          {'D', "TOOLS/EDIT.COM", "x"},
          {'C', "EX.BAT",
           "@echo off\n"
           "if not exist C:\\GAMES\\UW2\\UW2.* goto NotHere\n"
           "echo UW2 is here\n"
           ":NotHere\n"
           "if exist C:\\GAMES\\UW2\\UW3.* echo UW3 is here\n"
           "if not exist C:\\GAMES\\UW2\\UW3.* echo UW3 is not here\n"
           "if exist c:\\games\\uw2\\uw2.exe echo any case\n"
           "if exist C:\\GAMES\\UW2\\*.* echo something in UW2\n"
           "if exist C:\\GAMES\\U?2\\UW2.EXE echo no wildcard in a directory\n"
           "if exist C:\\GAMES\\UW2\\U?2.EXE echo question mark\n"
           "if exist D:\\TOOLS\\*.COM echo a COM on D:\n"
           "if exist D:\\TOOLS\\NUL echo D:\\TOOLS is a directory\n"
           "if exist D:\\NOTOOLS\\NUL echo D:\\NOTOOLS is a directory\n"
           "if exist EX.BAT echo relative\n"}},
         "ex"},
        // The strings of "if" are the words as they stand, a quote in them
        // an ordinary character; the file runs again without parameters.
        {"IfComparesRawWords",
         {{'C', "IFS.BAT",
           "@echo off\n"
           "echo [%1]\n"
           "if \"%1==\" echo one is empty\n"
           "if not \"%1\"==\"\" echo one is not empty\n"
           "if %1.==. echo dot says empty\n"
           "if a b==a echo only the first word counts\n"
           "if not not a==a echo not twice\n"
           "if \"a\"==\"a\",echo comma\n"
           "if errorlevel=0 echo errorlevel=0\n"
           "if \"x\" == \"x\" echo blanks around\n"
           "if not \"%1\"==\"\" ifs\n"}},
         "ifs \"two words\""},
        {"LabelsAsDosWritesThem",
         {{'C', "LABELS.BAT",
           "@echo off\n"
           "goto :x\n"
           "echo skipped\n"
           ":== x ==\n"
           "echo x found\n"
           "goto  y  junk\n"
           ": y\n"
           "echo y found\n"
           "goto t:\n"
           ":t:\n"
           "echo t found\n"}},
         "labels"},
        {"EchoJoinedToItsText",
         {{'C', "ECHOES.BAT", "@echo off\necho.\necho.hi\necho/slash\necho=equals\necho\\back\necho. on\necho/off\n"}},
         "echoes"},
        {"PercentSignsWithoutTheirPair",
         {{'C', "PCT.BAT",
           "@echo off\nset v=1\n"
           "echo [%unterminated] [100%] [a%b] [%v%%v%] [%v] [%1%]\n"
           "echo [%%] [%%%] [%%v%%] [%v%%] [50% off and 20% on] [%%1] [%1%2] [% v%] [x%]\n"}},
         "pct A B"},
        {"LoadHighRunsItsCommand",
         {{'C', "TSR.BAT", "echo tsr [%1]\n"},
          {'C', "LOADS.BAT", "@echo off\nlh echo loaded\nloadhigh echo loaded too\nLH call tsr x\n"}},
         "loads"},
        {"ErrorlevelAtZero",
         {{'C', "EL.BAT",
           "@echo off\n"
           "if errorlevel 0 echo errorlevel 0 or more\n"
           "if errorlevel 1 echo errorlevel 1 or more\n"
           "if not errorlevel 1 echo errorlevel below 1\n"
           "if not errorlevel 0 echo errorlevel below 0\n"}},
         "el"},
        {"EchoStateAndAtSign",
         {{'C', "LOUD.BAT",
           "echo one\n\n@echo two\n:label\nrem quiet\n@rem\ngoto next\n:next\n"
           "if \"a\"==\"b\" echo no\necho off\necho three\necho\n"
           "echo.\necho   spaced out\n@echo on\necho\nset X=1\n@echo off\necho last\n"},
          {'C', "LOUDER.BAT", "@echo off\necho outer\necho on\ncall loud\necho on again\n"}},
         "louder"},
        {"SetAndVariables",
         {{'C', "VARS.BAT",
           "@echo off\n"
           "set Fruit=apple pie\n"
           "echo [%FRUIT%] [%fruit%] [%Fruit%]\n"
           "set SM=GAMES,FLIGHT SIMS\n"
           "echo SM is %SM%, CC is [%CC%]\n"
           "set CC=%1\n"
           "echo CC is %CC% and 100%% sure\n"
           "set FRUIT=\n"
           "echo [%FRUIT%]\n"
           "set A=%CC%%CC%\n"
           "echo %A%\n"}},
         "vars 7"},
        // The current directory comes before PATH, whatever is on it: a
        // batch file there shadows a program of the same name on the path.
        {"CurrentDirectoryBeforePath",
         {{'C', "TOOL.BAT", "echo tool of C:\\\n"},
          {'D', "BIN/TOOL.BAT", "echo tool of D:\\BIN\n"},
          {'C', "T.BAT", "@echo off\npath D:\\BIN\ncall tool\ncall D:\\BIN\\TOOL\nd:\ncall tool\nc:\n"}},
         "t"},
        // DOSBox words the file commands' messages otherwise, COPY's "file(s)
        // copied" too (copy_test.cpp and filecmds_test.cpp hold DOS's); when
        // all goes well the rest says the same.
        {"FileCommandsThatGoWell",
         {{'C', "A.TXT", "hello\nworld\n"},
          {'C', "F.BAT",
           "@echo off\n"
           "md NEW\n"
           "cd new\n"
           "cd\n"
           "cd ..\n"
           "ren A.TXT B.TXT\n"
           "type b.txt\n"
           "if not exist A.TXT echo A.TXT renamed\n"
           "del B.TXT\n"
           "if not exist B.TXT echo B.TXT deleted\n"
           "rd NEW\n"
           "if not exist NEW\\NUL echo NEW removed\n"}},
         "f"},
        // DOSBox lists directories before files and in a layout of its own
        // (dir_test.cpp holds DOS's); the bare names of one kind agree.
        {"DirBareNames",
         {{'C', "B.TXT", "b"}, {'C', "A.DAT", "a"}, {'C', "C.TXT", "c"}, {'C', "SUB/S.TXT", "s"},
          {'C', "SUB/DEEP/D.TXT", "d"}, {'C', "OTHER/O.TXT", "o"},
          {'C', "D.BAT", "@echo off\ndir /b *.txt\ndir /b sub\ndir /b /ad\ndir /w /b *.dat\ndir /b sub\\deep\\\n"}},
         "d"},
        {"RunProgFindsTheProgramOnC", RunProgFiles('C'), "game"},
        {"RunProgFindsTheProgramOnD", RunProgFiles('D'), "game"},
        {"RunProgFindsTheProgramNowhere", RunProgFiles('\0'), "game"},
        {"RunProgOnASpecificDrive", RunProgFiles('D'), "specific"},
        {"RunProgNotOnTheSpecificDrive", RunProgFiles('C'), "specific"},
        {"MenuLikeLoop",
         {{'C', "MENU.BAT",
           "@echo off\n"
           "\n"
           "rem        Harbourne\n"
           "\n"
           ":start\n"
           "call pick %1\n"
           "if \"%1\"==\"\" goto exitmenu\n"
           "call lastchce.bat\n"
           "shift\n"
           "goto start\n"
           ":exitmenu\n"
           "call lastchce.bat\n"
           "echo Enter MENU to return to the menu.\n"},
          {'C', "PICK.BAT", "set PICKED=%1\n"},
          {'C', "LASTCHCE.BAT",
           "@echo off\n"
           "if \"%PICKED%\"==\"\" goto none\n"
           "set CC=%PICKED%\n"
           "call item %PICKED%\n"
           "goto end\n"
           ":none\n"
           "set CC=0\n"
           "echo none picked, CC=%CC%\n"
           ":end\n"},
          {'C', "ITEM.BAT", "echo item %1 runs, CC=%CC%\n"}},
         "menu 3 5"},
        // Each line is read at the byte where the last one ended, from the
        // file as it is then: a line appended runs, and a file written
        // again goes on at the same byte, even inside a line.
        {"BatchFileWrittenWhileItRuns",
         {{'C', "LOG.BAT", "echo %1>>E:\\LOG.TXT\n"},
          {'C', "SELF.BAT",
           "@echo off\ncall log one\necho call log appended>>SELF.BAT\ncall log two\n"
           "type GROW.TXT>GROW.BAT\ncall grow\n"},
          {'C', "GROW.TXT", "@echo off\ntype LATER.TXT>GROW.BAT\ncall log never\n"},
          {'C', "LATER.TXT", "@echo off\nrem 456789012345678901234call log inside\ncall log after\n"}},
         "self",
         "LOG.TXT"},
    };
}

void WriteFiles(const TempDrives& drives, const std::vector<BatchFile>& files) {
    for (const BatchFile& f : files) {
        drives.Write(f.drive, f.path, Crlf(f.text));
    }
}

// Lines without CR, trailing blanks and blank lines at the end, and DOSBox's wording of a few
// messages replaced by DOS's own.
std::string Normalise(const std::string& text, bool fromDosbox) {
    static const struct { const char* dosbox; const char* dos; } kWording[] = {
        {"ECHO is off.", "ECHO is off"},
        {"ECHO is on.", "ECHO is on"},
        {"Press any key to continue.", "Press any key to continue . . ."},
    };
    std::istringstream in(text);
    std::string line, out;
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        for (const auto& w : kWording)
            if (fromDosbox && line == w.dosbox) line = w.dos;
        out += line + "\n";
    }
    // DOSBox's prompt adds a blank line after the command typed at it.
    while (out.size() >= 2 && out.compare(out.size() - 2, 2, "\n\n") == 0) out.pop_back();
    if (out == "\n") out.clear();
    return out;
}

// A generous limit: either side normally ends in well under a second.
constexpr double kRunSeconds = 30;

// DOSBox's COMMAND /C stops at the end of the first batch file that ends,
// even a called one, so its own interpreter reads the command line from
// E:\IN.TXT as typed; what it printed between that line and the `exit`
// after it is the output.  The line feeds answer `pause` (it reads one key
// from the same input; DOSBox's prompt skips the ones left over).
std::string RunInDosbox(const std::string& dosbox, const DiffCase& c) {
    TempDrives drives("CDE");
    WriteFiles(drives, c.files);
    drives.Write('E', "IN.TXT", std::string(c.command) + "\r\n\n\n\n\n\n\n\n\nexit\r\n");
    RunDosbox(dosbox, drives, "CDE", "c:\ncommand < E:\\IN.TXT > E:\\OUT.TXT\nexit\n", kRunSeconds);
    if (c.log) return Normalise(drives.Read('E', c.log), true);
    std::string typed = "C:\\>" + std::string(c.command) + "\n";
    return Normalise(ShownAfter(drives.Read('E', "OUT.TXT"), typed), true);
}

std::string RunInHarbourne(const DiffCase& c) {
    TempDrives drives("CDE");
    WriteFiles(drives, c.files);
    PtyTerm run({BuiltProgram("harbourne"), std::string(c.command) + " < NUL > E:\\OUT.TXT"},
                {"HARBOURNE_DRIVES=" + drives.DriveTable()}, drives.Host('C'));
    EXPECT_NE(run.Wait(kRunSeconds), -1) << "harbourne did not end";
    return Normalise(drives.Read('E', c.log ? c.log : "OUT.TXT"), false);
}

}  // namespace

class DosboxDiffTest : public ::testing::TestWithParam<DiffCase> {};

TEST_P(DosboxDiffTest, SameOutputAsDos) {
    std::string dosbox;
    if (!HaveDosbox(&dosbox)) GTEST_SKIP() << "dosbox is not installed";
    const DiffCase& c = GetParam();
    std::string expected = RunInDosbox(dosbox, c);
    ASSERT_FALSE(expected.empty()) << "DOSBox wrote nothing for: " << c.command;
    EXPECT_EQ(RunInHarbourne(c), expected) << c.command;
}

INSTANTIATE_TEST_SUITE_P(Batch, DosboxDiffTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<DiffCase>& info) { return info.param.name; });
