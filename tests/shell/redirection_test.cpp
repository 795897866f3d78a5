// Redirection and pipes, for internal commands and host programs alike.
#include "tests/shell/shell_fixture.h"

TEST_F(ShellTest, OutputRedirectionCreatesAndAppends) {
    drives.MakeDir('D', "LOGS");
    EXPECT_EQ(Run("echo first> d:\\logs\\out.txt\necho second >>D:\\LOGS\\OUT.TXT"), "");
    EXPECT_EQ(drives.Read('D', "LOGS/OUT.TXT"), "first\nsecond\n");
    Run("echo again>D:\\LOGS\\OUT.TXT");
    EXPECT_EQ(drives.Read('D', "LOGS/OUT.TXT"), "again\n");
    EXPECT_EQ(Run("echo x > C:\\NODIR\\OUT.TXT"), "File creation error - C:\\NODIR\\OUT.TXT\n");
    EXPECT_EQ(Run("echo gone > nul"), "");
}

TEST_F(ShellTest, RedirectionOfHostProgramsAndBatchFiles) {
    Script('C', "UPPER", "tr a-z A-Z");
    drives.Write('C', "IN.TXT", "from a file\n");
    EXPECT_EQ(Run("upper < c:\\in.txt"), "FROM A FILE\n");
    Run("upper < C:\\IN.TXT > C:\\OUT.TXT");
    EXPECT_EQ(drives.Read('C', "OUT.TXT"), "FROM A FILE\n");
    EXPECT_EQ(Run("upper < C:\\MISSING.TXT"), "File not found - C:\\MISSING.TXT\n");
    Dos('C', "TWO.BAT", "@echo off\necho one\nupper < C:\\IN.TXT\n");
    Run("call two > C:\\BOTH.TXT");
    EXPECT_EQ(drives.Read('C', "BOTH.TXT"), "one\nFROM A FILE\n");
}

TEST_F(ShellTest, PipesRunEachCommandOnTheOutputOfTheLast) {
    Script('C', "UPPER", "tr a-z A-Z");
    Script('C', "NUMBER", "sed = | sed 'N;s/\\n/: /'");
    EXPECT_EQ(Run("echo piped | upper"), "PIPED\n");
    EXPECT_EQ(Run("echo two | upper | number"), "1: TWO\n");
    Dos('C', "LINES.BAT", "@echo off\necho a\necho b\n");
    EXPECT_EQ(Run("lines | number"), "1: a\n2: b\n");
    Run("lines | upper > C:\\PIPE.TXT");
    EXPECT_EQ(drives.Read('C', "PIPE.TXT"), "A\nB\n");
    // A quoted bar is no pipe.
    EXPECT_EQ(Run("echo \"a|b\""), "\"a|b\"\n");
}

TEST_F(ShellTest, RemarksAreNeverRedirected) {
    EXPECT_EQ(Run("rem > C:\\REM.TXT"), "");
    EXPECT_FALSE(drives.Exists('C', "REM.TXT"));
}
