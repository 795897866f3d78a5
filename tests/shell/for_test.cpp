// FOR, as MS-DOS 6.22 runs it (DOSBox's interpreter has no FOR to compare
// with): the command once for each member of the set, a member with
// wildcards standing for the files it matches.
#include "tests/shell/shell_fixture.h"

TEST_F(ShellTest, ForRunsItsCommandForEachMemberOfItsSet) {
    drives.Write('C', "A.TXT", "a");
    drives.Write('C', "B.TXT", "b");
    drives.Write('C', "C.DOC", "c");
    drives.MakeDir('C', "DIR.TXT");                 // a directory is no file of the set
    drives.Write('D', "DOCS/NOTE.TXT", "n");
    Dos('C', "SUB.BAT", "echo sub %1\n");
    struct Case { const char* line; const char* said; } cases[] = {
        {"for %%f in (*.TXT) do echo [%%f]", "[A.TXT]\n[B.TXT]\n"},
        {"for %%f in (*.txt c.doc) do echo %%f", "A.TXT\nB.TXT\nc.doc\n"},
        {"for %%f in (D:\\DOCS\\*.*) do type %%f", "n"},
        {"for %%f in (*.NONE) do echo never", ""},
        {"for %%a in () do echo never", ""},
        {"for %%a in (one,two;three  four) do echo %%a", "one\ntwo\nthree\nfour\n"},
        {"FOR %%a IN (1 2) DO echo %%a-%%a %1", "1-1 P\n2-2 P\n"},
        {"for %%a in(1)do echo %%a", "1\n"},                  // the brackets need no blanks
        {"for %%a in (x y) do call sub %%a", "sub x\nsub y\n"},
        {"for %%a in (x y) do if %%a==y echo only %%a", "only y\n"},
        {"for %%a in (1 2 3) do goto l%%a", "one\n"},         // a jump ends the loop
        {"for %%a in (1) do for %%b in (2) do echo %%b", "FOR cannot be nested\n"},
        {"for %%a in (1) do", "Syntax error\n"},
        {"for %%a in (1) echo %%a", "Syntax error\n"},
        {"for %%a in 1 do echo %%a", "Syntax error\n"},
        {"for %%a in (1 do echo %%a", "Syntax error\n"},
        {"for a in (1) do echo a", "Syntax error\n"},
    };
    for (const Case& c : cases) {
        Dos('C', "LOOP.BAT", std::string("@echo off\n") + c.line + "\ngoto end\n:l1\necho one\n:end\n");
        EXPECT_EQ(Run("loop P"), c.said) << c.line;
    }
}

TEST_F(ShellTest, ForAtThePromptShowsEachCommandWhileEchoIsOn) {
    EXPECT_EQ(Run("for %v in (1 2) do echo %v"), "\nC:\\>echo 1\n1\n\nC:\\>echo 2\n2\n");
    EXPECT_EQ(Run("for %v in (1 2) do @echo %v"), "1\n2\n");
    Dos('C', "LOUD.BAT", "for %%v in (a) do echo %%v\n");
    EXPECT_EQ(Run("loud"), "C:\\>for %v in (a) do echo %v\n\nC:\\>echo a\na\n\n");
}
