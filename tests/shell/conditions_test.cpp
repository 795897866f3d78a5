// The three forms of "if", each with and without "not".
#include "tests/shell/shell_fixture.h"

TEST_F(ShellTest, IfErrorlevelIsTrueForThatCodeOrMore) {
    struct Case { int level; const char* test; bool taken; } cases[] = {
        {0, "if errorlevel 0", true},       {0, "if errorlevel 1", false},
        {1, "if errorlevel 1", true},       {2, "if errorlevel 1", true},
        {1, "if errorlevel 2", false},      {1, "if errorlevel==1", true},
        {0, "if errorlevel==1", false},     {3, "IF ERRORLEVEL 3", true},
        {0, "if not errorlevel 1", true},   {1, "if not errorlevel 1", false},
        {255, "if errorlevel 255", true},   {254, "if not errorlevel 255", true},
    };
    for (const Case& c : cases) {
        sh.SetErrorLevel(c.level);
        EXPECT_EQ(Run(std::string(c.test) + " echo taken"), c.taken ? "taken\n" : "")
            << c.test << " at level " << c.level;
        EXPECT_EQ(sh.ErrorLevel(), c.level);       // testing does not change it
    }
}

TEST_F(ShellTest, IfExistWithAndWithoutWildcards) {
    drives.Write('C', "GAMES/UW2/UW2", "host program without extension");
    drives.Write('D', "TOOLS/EDIT.EXE", "x");
    drives.MakeDir('C', "EMPTY");
    struct Case { const char* test; bool taken; } cases[] = {
        {"if exist C:\\GAMES\\UW2\\UW2.* echo taken", true},
        {"if exist c:\\games\\uw2\\uw2 echo taken", true},
        {"if exist C:\\GAMES\\UW2\\UW3.* echo taken", false},
        {"if not exist C:\\GAMES\\UW2\\UW3.* echo taken", true},
        {"if not exist C:\\GAMES\\UW2\\UW2.* echo taken", false},
        {"if exist D:\\TOOLS\\EDIT.* echo taken", true},
        {"if exist C:\\TOOLS\\EDIT.* echo taken", false},
        {"if exist D:\\TOOLS\\*.EXE echo taken", true},
        {"if exist Q:\\TOOLS\\EDIT.* echo taken", false},   // no such drive
        {"if exist C:\\EMPTY echo taken", false},           // a directory is no file
        {"if exist C:\\EMPTY\\NUL echo taken", true},
    };
    for (const Case& c : cases) EXPECT_EQ(Run(c.test), c.taken ? "taken\n" : "") << c.test;
}

TEST_F(ShellTest, IfStringsCompareExactly) {
    struct Case { const char* test; bool taken; } cases[] = {
        {"if \"X:\"==\"X:\" echo taken", true},
        {"if \"x:\"==\"X:\" echo taken", false},           // case counts
        {"if \"\"==\"X:\" echo taken", false},
        {"if not \"C:\"==\"X:\" echo taken", true},
        {"if a==a echo taken", true},
        {"if a == a echo taken", true},
        {"if a==b echo taken", false},
        {"if not a==b echo taken", true},
        {"if \"==\" echo taken", true},                 // `if "%1==" ...` with %1 empty
        {"if \"abc==\" echo taken", false},
        {"if \"two words\"==\"\" echo taken", false},     // only the first word of the first string counts
        {"if a b==a echo taken", true},
        {"if \"a\"==\"a\",echo taken", false},           // a comma is part of the string
        {"if not not a==a echo taken", true},
        {"if errorlevel=0 echo taken", true},
        {"if errorlevel,0 echo taken", true},
        {"if not,a==b echo taken", true},
        {"if a==a;echo taken", false},
        {"if a==a; echo taken", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Run(c.test), c.taken ? "taken\n" : "") << c.test;
    for (const char* wrong : {"if a=b echo taken", "if ==a echo taken", "if a==a", "if exist NUL",
                              "if errorlevel x echo taken", "if errorlevel 1x echo taken", "if not"})
        EXPECT_EQ(Run(wrong), "Syntax error\n") << wrong;
    // Blanks inside quotes are blanks: the command is what follows the second word.
    EXPECT_EQ(Run("if \"two words\"==\"two words\" echo taken"), "Bad command or file name\n");
}

TEST_F(ShellTest, IfInsideABatchFileWithParameters) {
    Dos('C', "DRIVE.BAT", "@echo off\nif \"%1\"==\"X:\" goto any\necho specific %1\ngoto end\n:any\necho any drive\n:end\n");
    EXPECT_EQ(Run("drive X:\ndrive x:\ndrive"), "any drive\nspecific x:\nspecific \n");
}

TEST_F(ShellTest, IfStartedTellsWhetherTheLastProgramNamedCouldStart) {
    Script('C', "OK", "exit 4");
    drives.Write('C', "TEXT", "no program");
    Dos('C', "INNER.BAT", "@echo off\nnosuchprogram\n");
    struct Case { const char* before; bool started; } cases[] = {
        {"nosuchprogram", false},
        {"ok", true},                       // an exit code of its own is no failure
        {"text", false},
        {"call inner", true},               // a batch file started, whatever its lines did
        {"text\necho internal commands leave it", false},
        {"nosuchprogram\nok", true},
    };
    for (const Case& c : cases) {
        Run(c.before);
        EXPECT_EQ(Run("if started echo yes\nif not started echo no"), c.started ? "yes\n" : "no\n") << c.before;
    }
    // Only the word on its own is the condition; "started==" compares strings.
    EXPECT_EQ(Run("if started==started echo same"), "same\n");
}
