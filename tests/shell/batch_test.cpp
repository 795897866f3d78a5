// Batch files: parameters, shift, labels, call and chaining, variables,
// echo state.
#include <chrono>
#include <filesystem>

#include "tests/shell/shell_fixture.h"

namespace fs = std::filesystem;

TEST_F(ShellTest, ParametersAndShift) {
    Dos('C', "ARGS.BAT",
        "@echo off\n"
        "echo [%0] [%1] [%2] [%9]\n"
        "echo 100%% of %1%2\n"
        ":loop\n"
        "if \"%1\"==\"\" goto done\n"
        "echo arg %1\n"
        "shift\n"
        "goto loop\n"
        ":done\n"
        "echo after shift [%0]\n");
    // A quoted parameter keeps its blanks and loses its quotes.
    EXPECT_EQ(Run("args one \"two words\"   three"),
              "[args] [one] [two words] []\n"
              "100% of onetwo words\n"
              "arg one\n"
              "arg two words\n"
              "arg three\n"
              "after shift [three]\n");
}

TEST_F(ShellTest, ParametersBeyondNineComeInWithShift) {
    Dos('C', "MANY.BAT", "@echo off\nshift\nshift\necho %8 %9\n");
    EXPECT_EQ(Run("many 1 2 3 4 5 6 7 8 9 10 11"), "10 11\n");
}

TEST_F(ShellTest, LoneAndUnclosedPercentSigns) {
    Dos('C', "PCT.BAT", "@echo off\necho 50%\necho a%UNSET%b %NOTCLOSED\n");
    EXPECT_EQ(Run("pct"), "50\nab NOTCLOSED\n");
}

TEST_F(ShellTest, GotoFindsTheFirstLabelInAnyCase) {
    Dos('C', "JUMP.BAT",
        "@echo off\n"
        "goto Second\n"
        "echo skipped\n"
        ":SECOND\n"
        "echo first second\n"
        "goto :end\n"
        ":second\n"
        "echo duplicate label never reached\n"
        "  :End  trailing words\n"
        "echo at end\n");
    EXPECT_EQ(Run("jump"), "first second\nat end\n");
}

TEST_F(ShellTest, LabelsAsDosReadsThem) {
    // Blanks, `=`, `,` or `;` may stand between the colon and the name;
    // DOS compares the first 8 characters only.
    struct Case { const char* jump; const char* label; bool found; } cases[] = {
        {"goto x", ":== x ==", true},      {"goto :x", ":x", true},
        {"goto,x", ":x", true},            {"goto x", ":;x", true},
        {"goto x", ":,x", true},           {"goto x", "  :x  and words", true},
        {"goto LONGLABEL", ":LONGLABE", true},
        {"goto longlabe", ":LONGLABELXYZ", true},
        {"goto xy", ":x", false},          {"goto x", ":xy", false},
        {"goto", ":", false},
    };
    for (const Case& c : cases) {
        Dos('C', "JUMP.BAT", std::string("@echo off\n") + c.jump + "\necho missed\n" + c.label + "\necho found\n");
        EXPECT_EQ(Run("jump"), c.found ? "found\n" : "Label not found\n") << c.jump << " / " << c.label;
    }
}

TEST_F(ShellTest, MissingLabelEndsOnlyThatBatchFile) {
    Dos('C', "OUTER.BAT", "@echo off\ncall inner\necho outer goes on\n");
    Dos('C', "INNER.BAT", "goto nowhere\necho not reached\n");
    EXPECT_EQ(Run("outer"), "Label not found\nouter goes on\n");
}

TEST_F(ShellTest, CallNestsAndReturns) {
    Dos('C', "A.BAT", "@echo off\necho a1 %1\ncall b x\necho a2 %1\n");
    Dos('C', "B.BAT", "echo b1 %1\ncall c.bat y\necho b2 %1\n");
    Dos('C', "C.BAT", "echo c %1\n");
    EXPECT_EQ(Run("a p"), "a1 p\nb1 x\nc y\nb2 x\na2 p\n");
}

TEST_F(ShellTest, BatchWithoutCallReplacesTheRunningOne) {
    Dos('C', "TOP.BAT", "@echo off\ncall middle\necho top again\n");
    Dos('C', "MIDDLE.BAT", "echo middle\nlast arg\necho middle never comes back\n");
    Dos('C', "LAST.BAT", "echo last %1\n");
    EXPECT_EQ(Run("top"), "middle\nlast arg\ntop again\n");
}

TEST_F(ShellTest, BatchFileIsReadFromDiskLineByLine) {
    // A line added to the running file while it runs is run too: the file
    // is read again at every line, as DOS does it.
    Dos('C', "GROW.BAT", "@echo off\necho echo appended>>C:\\GROW.BAT\n");
    EXPECT_EQ(Run("grow"), "appended\n");
}

TEST_F(ShellTest, AFileWrittenAgainWithOnlyOtherLineEndsGoesOnAtTheNextLine) {
    // DOS would go on at the same byte, inside a line; the menu writes
    // MENU.BAT again as DOS text while it runs, whatever it was before.
    const std::string text = "@echo off\nrem a line or two before\ntype AGAIN.TXT>AGAIN.BAT\necho next\n";
    std::string crlf;
    for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    for (const auto& [before, after] : {std::pair{text, crlf}, std::pair{crlf, text}}) {
        drives.Write('C', "AGAIN.BAT", before);
        drives.Write('C', "AGAIN.TXT", after);
        EXPECT_EQ(Run("again"), "next\n") << (before == text ? "LF to CR LF" : "CR LF to LF");
    }
}

TEST_F(ShellTest, ALongFileJustWrittenRunsToItsEnd) {
    std::string text = "@echo off\n";
    for (int i = 1; i < 16000; ++i) text += "set LAST=" + std::to_string(i) + "\n";
    Dos('C', "LONG.BAT", text + "echo %LAST%\n");
    EXPECT_EQ(Run("long"), "15999\n");
}

TEST_F(ShellTest, AFileNotWrittenForAWhileIsStillReadAgainWhenItChanges) {
    // Files last written an hour ago, changed by their own lines: appended
    // to, replaced by another of the same size, rewritten in place with the
    // same size, and given a label to jump to.
    Script('C', "REPLACE", "printf '@echo off\\r\\nreplace %s\\r\\necho new\\r\\n' $1 > NEW.TMP && mv NEW.TMP $1");
    Script('C', "INPLACE", "printf '@echo off\\r\\ninplace %s\\r\\necho new\\r\\n' $1 > $1");
    struct Case { const char* name; const char* text; const char* expected; } cases[] = {
        {"APPEND.BAT", "@echo off\necho echo appended>>C:\\APPEND.BAT\n", "appended\n"},
        {"SWAP.BAT", "@echo off\nreplace SWAP.BAT\necho old\n", "new\n"},
        {"SAME.BAT", "@echo off\ninplace SAME.BAT\necho old\n", "new\n"},
        {"JUMP.BAT", "@echo off\necho :there>>C:\\JUMP.BAT\necho echo jumped>>C:\\JUMP.BAT\ngoto there\n",
         "jumped\n"},
    };
    for (const Case& c : cases) {
        Dos('C', c.name, c.text);
        fs::last_write_time(drives.Path('C', c.name), fs::file_time_type::clock::now() - std::chrono::hours(1));
        EXPECT_EQ(Run(c.name), c.expected) << c.name;
    }
}

TEST_F(ShellTest, SetAndVariables) {
    EXPECT_EQ(Run("set Fruit=apple pie\necho [%FRUIT%] [%fruit%]"), "[apple pie] [apple pie]\n");
    EXPECT_EQ(Run("set SM=GAMES,FLIGHT SIMS\necho %SM%"), "GAMES,FLIGHT SIMS\n");
    std::string value;
    ASSERT_TRUE(sh.GetVar("FRUIT", &value));
    EXPECT_EQ(sh.Environment().back().first, "SM");   // names are kept in upper case
    EXPECT_NE(Run("set").find("FRUIT=apple pie\n"), std::string::npos);
    Run("set fruit=");
    EXPECT_FALSE(sh.GetVar("FRUIT", &value));
    EXPECT_EQ(Run("set").find("FRUIT="), std::string::npos);
    EXPECT_EQ(Run("set nothing"), "Syntax error\n");
}

TEST_F(ShellTest, VariablesInBatchFiles) {
    Dos('C', "VARS.BAT", "@echo off\nset CC=%1\necho CC is %CC%, FC is [%FC%]\n");
    EXPECT_EQ(Run("vars 7"), "CC is 7, FC is []\n");
    std::string cc;
    ASSERT_TRUE(sh.GetVar("CC", &cc));
    EXPECT_EQ(cc, "7");
}

TEST_F(ShellTest, EchoStateAndAtSign) {
    Dos('C', "LOUD.BAT", "echo one\n@echo two\nrem quiet\necho off\necho three\necho\n@echo on\necho\necho.\n");
    // While echo is on, a blank line follows every command.
    EXPECT_EQ(Run("loud"),
              "C:\\>echo one\none\n\n"
              "two\n\n"
              "C:\\>rem quiet\n\n"
              "C:\\>echo off\n"
              "three\n"
              "ECHO is off\n\n"
              "C:\\>echo\nECHO is on\n\n"
              "C:\\>echo.\n\n\n");
    // A called file's lines come after the blank line of its "call", and
    // its "echo off" ends with it.
    Dos('C', "CALLER.BAT", "@echo on\n@call quiet\necho back\n");
    Dos('C', "QUIET.BAT", "@echo off\necho quiet\n");
    EXPECT_EQ(Run("caller"), "\n\nquiet\nC:\\>echo back\nback\n\n");
    // Back at the prompt after a batch file, echo is on again.
    Run("quiet");
    EXPECT_TRUE(sh.EchoOn());
    EXPECT_EQ(Run("echo"), "ECHO is on\n");
}

TEST_F(ShellTest, EchoJoinedToItsText) {
    // The character after ECHO is a separator, not text; what follows it
    // is printed as it stands, even nothing, and even "on".
    struct Case { const char* line; const char* said; } cases[] = {
        {"echo.", "\n"},          {"echo.hi", "hi\n"},      {"echo,hi", "hi\n"},
        {"echo;", "\n"},          {"echo=x", "x\n"},        {"echo\\x", "x\n"},
        {"echo/x", "x\n"},        {"echo:x", "x\n"},        {"echo. on", " on\n"},
        {"echo.off", "off\n"},    {"echo  two  blanks", " two  blanks\n"},
        {"echo", "ECHO is on\n"}, {"echo   ", "ECHO is on\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(Run(c.line), c.said) << c.line;
}

TEST_F(ShellTest, KeywordsInAnyCase) {
    Dos('C', "CASE.BAT", "@ECHO OFF\nSET A=1\nIF %A%==1 GOTO Yes\nECHO no\n:YES\nEcHo yes\n");
    EXPECT_EQ(Run("CASE"), "yes\n");
}

TEST_F(ShellTest, DrivesAndDirectories) {
    drives.MakeDir('C', "GAMES/UW2");
    drives.MakeDir('D', "TOOLS");
    EXPECT_EQ(Run("cd \\games\\uw2\\\ncd"), "C:\\GAMES\\UW2\n");
    EXPECT_EQ(sh.Prompt(), "C:\\GAMES\\UW2>");
    EXPECT_EQ(Run("d:\ncd tools\ncd\ncd c:"), "D:\\TOOLS\nC:\\GAMES\\UW2\n");
    EXPECT_EQ(Run("cd.."), "");
    EXPECT_EQ(Run("cd"), "D:\\\n");
    EXPECT_EQ(Run("cd \\nowhere"), "Invalid directory\n");
    EXPECT_EQ(Run("q:"), "Invalid drive\n");
    EXPECT_EQ(sh.Prompt(), "D:\\>");
}

TEST_F(ShellTest, PathCommand) {
    EXPECT_EQ(Run("path"), "No Path\n");
    EXPECT_EQ(Run("path c:\\menu;c:\\batch\npath"), "PATH=C:\\MENU;C:\\BATCH\n");
    EXPECT_EQ(Run("path ;\npath"), "No Path\n");
}

TEST_F(ShellTest, PauseWaitsForOneKey) {
    in.Append("xy");
    EXPECT_EQ(Run("pause\npause"), "Press any key to continue . . .\nPress any key to continue . . .\n");
    EXPECT_EQ(in.Pending(), "");
}

TEST_F(ShellTest, ExitEndsEveryBatchFileWithItsCode) {
    Dos('C', "OUT.BAT", "@echo off\ncall deeper\necho not after exit\n");
    Dos('C', "DEEPER.BAT", "exit 4\n");
    EXPECT_EQ(Run("out\necho not at the prompt either"), "");
    EXPECT_TRUE(sh.ExitRequested());
    EXPECT_EQ(sh.ErrorLevel(), 4);
}

TEST_F(ShellTest, EndlessCallStopsWithAMessage) {
    Dos('C', "LOOP.BAT", "@call loop\n");
    EXPECT_NE(Run("loop").find("nested too deeply"), std::string::npos);
}
