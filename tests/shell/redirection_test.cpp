// Redirection and pipes, for internal commands and host programs alike.
#include <algorithm>
#include <vector>

#include "platform/files.h"
#include "platform/drives.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/smalldisk.h"

TEST_F(ShellTest, OutputRedirectionCreatesAndAppends) {
    drives.MakeDir('D', "LOGS");
    EXPECT_EQ(Run("echo first> d:\\logs\\out.txt\necho second >>D:\\LOGS\\OUT.TXT"), "");
    EXPECT_EQ(drives.Read('D', "LOGS/OUT.TXT"), "first\r\nsecond\r\n");
    Run("echo again>D:\\LOGS\\OUT.TXT");
    EXPECT_EQ(drives.Read('D', "LOGS/OUT.TXT"), "again\r\n");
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
    // The interpreter's own lines as DOS text, the program's bytes as it wrote them.
    EXPECT_EQ(drives.Read('C', "BOTH.TXT"), "one\r\nFROM A FILE\n");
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

TEST_F(ShellTest, TypeCopiesAFileByteForByteUpToCtrlZ) {
    struct { const char* bytes; const char* copied; } cases[] = {
        {"a\r\nb\r\n", "a\r\nb\r\n"},
        {"lf only\nno end", "lf only\nno end"},
        {"text\r\n\x1a" "after the end", "text\r\n"},
        {"", ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        drives.Write('C', "IN.TXT", c.bytes);
        EXPECT_EQ(Run("type C:\\IN.TXT"), c.copied);
        Run("type C:\\IN.TXT > D:\\OUT.TXT");
        EXPECT_EQ(drives.Read('D', "OUT.TXT"), c.copied);
    }
    EXPECT_EQ(Run("type C:\\NONE.TXT"), "File not found - C:\\NONE.TXT\n");
}

// A file the host shows with size 0 but with text in it (those of /proc)
// is copied to its end all the same.
TEST_F(ShellTest, TypeCopiesAFileThatShowsNoSize) {
    LoadDriveTable(("C=" + drives.Host('C') + ";P=/proc/self").c_str());
    EXPECT_EQ(Run("type P:\\STATUS").rfind("Name:", 0), 0u);
}

TEST_F(ShellTest, AFullDiskDuringRedirectionIsReportedWithAFailingErrorlevel) {
    SmallDisk disk(drives.Host('D'), 64);
    if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
    drives.Write('C', "BIG.TXT", std::string(200 * 1024, 'x'));
    struct { const char* line; const char* name; } cases[] = {
        {"type C:\\BIG.TXT > D:\\OUT.TXT", "D:\\OUT.TXT"},
        {"echo hello > D:\\OUT2.TXT", "D:\\OUT2.TXT"},
        {"echo hello >> D:\\OUT.TXT", "D:\\OUT.TXT"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.line);
        if (std::string(c.line).rfind("echo", 0) == 0) disk.Fill();
        sh.SetErrorLevel(0);
        EXPECT_EQ(Run(c.line), "Insufficient disk space - " + std::string(c.name) + "\n");
        EXPECT_EQ(sh.ErrorLevel(), 1);
        EXPECT_TRUE(sh.LastCommandFailed());
    }
    EXPECT_LT(drives.Read('D', "OUT.TXT").size(), 200u * 1024);
}

TEST_F(ShellTest, RedirectionAndDelFollowDosFileRules) {
    drives.Write('C', "RO.TXT", "old\r\n");
    drives.Write('C', "RO2.TXT", "old\r\n");
    drives.Write('C', "IN.TXT", "in\r\n");
    ASSERT_EQ(SetReadOnly("C:\\RO.TXT"), 0);
    ASSERT_EQ(SetReadOnly("C:\\RO2.TXT"), 0);
    struct { const char* line; const char* said; } cases[] = {
        {"echo x > RO.TXT", "Access denied - RO.TXT\n"},
        {"echo x >> ro.txt", "Access denied - RO.TXT\n"},
        {"del RO2.TXT", "Access denied - RO2.TXT\n"},
        {"echo x > A*B?.TXT", "File creation error - A*B?.TXT\n"},
        {"echo x > \"with space.txt\"", "File creation error - \"WITH SPACE.TXT\"\n"},
        {"echo x > \"Q.TXT\"", "File creation error - \"Q.TXT\"\n"},
        {"echo x > A.B.C", "File creation error - A.B.C\n"},
        {"echo x > C:\\", "File creation error - C:\\\n"},
        {"type < I*.TXT", "File not found - I*.TXT\n"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Run(c.line), c.said);
        EXPECT_TRUE(sh.LastCommandFailed());
    }
    EXPECT_EQ(drives.Read('C', "RO.TXT"), "old\r\n");
    EXPECT_TRUE(drives.Exists('C', "RO2.TXT"));
    // Only the files there were before: nothing under a name DOS cannot have.
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(drives.Host('C'))) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"IN.TXT", "RO.TXT", "RO2.TXT"}));
    // Names cut to 8.3, as DOS cuts them, on the way in and out.
    EXPECT_EQ(Run("echo z > NAME.TOOLONGEXT"), "");
    EXPECT_EQ(drives.Read('C', "NAME.TOO"), "z\r\n");
    Script('D', "SHOWIN", "cat");
    EXPECT_EQ(Run("echo in > C:\\LONGFILENAME.TXT\nD:\\SHOWIN < longfilename.txt"), "in\r\n");
    EXPECT_EQ(drives.Read('C', "LONGFILE.TXT"), "in\r\n");
}
