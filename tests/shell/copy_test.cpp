// COPY as MS-DOS 6.22 copies: what it says and the files it leaves.
// DOSBox's COPY words every message its own way and gets joins, /A and a
// file copied onto itself wrong, so the table holds MS-DOS's behaviour;
// dosbox_files_test.cpp compares the files of the cases DOSBox gets right.
#include <fcntl.h>
#include <sys/stat.h>


#include "platform/files.h"
#include "tests/shell/file_fixture.h"
#include "tests/support/smalldisk.h"

namespace {

const char kA[] = "hello\r\n\x1a" "after";     // text, a Ctrl-Z, and bytes after it
const char kB[] = "world\r\n";

Files Base() { return {{"A.TXT", kA}, {"B.TXT", kB}, {"SUB/", ""}}; }

Files With(Files files, const Files& more) {
    for (const auto& [k, v] : more) files[k] = v;
    return files;
}

struct CopyCase {
    const char* line;
    const char* keys;        // answers typed
    std::string said;
    Files after;             // drive C: afterwards
    Files before = Base();
};

std::string Joined(const std::string& a, const std::string& b) { return a + b; }

}  // namespace

TEST_F(FileCmdTest, CopyAsDosCopies) {
    const std::string aText = "hello\r\n";     // A.TXT up to its Ctrl-Z
    const CopyCase cases[] = {
        // One file, a directory as the target, names cut to 8.3.
        {"copy A.TXT C.TXT", "", "        1 file(s) copied\n", With(Base(), {{"C.TXT", kA}})},
        {"copy a.txt sub", "", "        1 file(s) copied\n", With(Base(), {{"SUB/A.TXT", kA}})},
        {"copy A.TXT SUB\\", "", "        1 file(s) copied\n", With(Base(), {{"SUB/A.TXT", kA}})},
        {"copy A.TXT LONGFILENAME.TEXT", "", "        1 file(s) copied\n", With(Base(), {{"LONGFILE.TEX", kA}})},
        {"copy A.TXT \"Q.TXT\"", "", "File creation error - \"Q.TXT\"\n        0 file(s) copied\n", Base()},
        {"copy A.TXT NODIR\\X.TXT", "", "Path not found - NODIR\\X.TXT\n        0 file(s) copied\n", Base()},
        // Wildcards: each file listed, into a directory or by a template.
        {"copy *.TXT SUB", "", "A.TXT\nB.TXT\n        2 file(s) copied\n",
         With(Base(), {{"SUB/A.TXT", kA}, {"SUB/B.TXT", kB}})},
        {"copy *.TXT *.BAK", "", "A.TXT\nB.TXT\n        2 file(s) copied\n",
         With(Base(), {{"A.BAK", kA}, {"B.BAK", kB}})},
        {"copy SUB\\*.* C:\\", "", "File not found - SUB\\*.*\n        0 file(s) copied\n", Base()},
        // Joining: ASCII unless /B, so each source up to its Ctrl-Z and one
        // Ctrl-Z at the end; a wildcard to one file joins too.
        {"copy A.TXT+B.TXT C.TXT", "", "A.TXT\nB.TXT\n        1 file(s) copied\n",
         With(Base(), {{"C.TXT", aText + kB + "\x1a"}})},
        {"copy A.TXT + B.TXT C.TXT /B", "", "A.TXT\nB.TXT\n        1 file(s) copied\n",
         With(Base(), {{"C.TXT", aText + kB}})},
        {"copy /B A.TXT+B.TXT C.TXT", "", "A.TXT\nB.TXT\n        1 file(s) copied\n",
         With(Base(), {{"C.TXT", Joined(kA, kB)}})},
        {"copy *.TXT ALL.DAT", "", "A.TXT\nB.TXT\n        1 file(s) copied\n",
         With(Base(), {{"ALL.DAT", aText + kB + "\x1a"}})},
        {"copy B.TXT+A.TXT", "", "B.TXT\nA.TXT\n        1 file(s) copied\n",
         With(Base(), {{"B.TXT", std::string(kB) + aText + "\x1a"}})},
        {"copy A.TXT+NONE.TXT C.TXT", "", "A.TXT\n        1 file(s) copied\n",
         With(Base(), {{"C.TXT", aText + "\x1a"}})},
        {"copy A.TXT+B.TXT B.TXT /Y", "", "A.TXT\nB.TXT\nContent of destination lost before copy\n        1 file(s) copied\n",
         With(Base(), {{"B.TXT", aText + "\x1a"}})},
        // /A and /B apply to the name before them and all after.
        {"copy A.TXT /A C.TXT", "", "        1 file(s) copied\n", With(Base(), {{"C.TXT", aText + "\x1a"}})},
        {"copy A.TXT /A C.TXT /B", "", "        1 file(s) copied\n", With(Base(), {{"C.TXT", aText}})},
        {"copy A.TXT C.TXT /V", "", "        1 file(s) copied\n", With(Base(), {{"C.TXT", kA}})},
        // Refusals.
        {"copy A.TXT", "", "File cannot be copied onto itself\n        0 file(s) copied\n", Base()},
        {"copy A.TXT c:\\a.txt", "", "File cannot be copied onto itself\n        0 file(s) copied\n", Base()},
        {"copy NONE.TXT X.TXT", "", "File not found - NONE.TXT\n        0 file(s) copied\n", Base()},
        {"copy", "", "Required parameter missing\n", Base()},
        {"copy A.TXT B.TXT /Z", "", "Invalid switch - /Z\n", Base()},
        {"copy A.TXT B.TXT C.TXT", "", "Too many parameters - C.TXT\n", Base()},
        // The question before a file is replaced, at the prompt.
        {"copy A.TXT B.TXT", "n", "Overwrite C:\\B.TXT (Yes/No/All)?N\n        0 file(s) copied\n", Base()},
        {"copy A.TXT B.TXT", "xy", "Overwrite C:\\B.TXT (Yes/No/All)?Y\n        1 file(s) copied\n",
         With(Base(), {{"B.TXT", kA}})},
        {"copy A.TXT B.TXT", "", "Overwrite C:\\B.TXT (Yes/No/All)?\n        0 file(s) copied\n", Base()},
        {"copy A.TXT B.TXT /Y", "", "        1 file(s) copied\n", With(Base(), {{"B.TXT", kA}})},
        {"copy SUB\\*.* /-Y", "a", "SUB\\A.TXT\nOverwrite C:\\A.TXT (Yes/No/All)?A\nSUB\\B.TXT\n        2 file(s) copied\n",
         With(Base(), {{"SUB/A.TXT", "new a"}, {"SUB/B.TXT", "new b"}, {"A.TXT", "new a"}, {"B.TXT", "new b"}}),
         With(Base(), {{"SUB/A.TXT", "new a"}, {"SUB/B.TXT", "new b"}})},
        // Devices.
        {"copy A.TXT CON", "", std::string(kA) + "        1 file(s) copied\n", Base()},
        {"copy A.TXT /A CON", "", aText + "        1 file(s) copied\n", Base()},
        {"copy A.TXT NUL", "", "        1 file(s) copied\n", Base()},
        {"copy NUL EMPTY.TXT", "", "        1 file(s) copied\n", With(Base(), {{"EMPTY.TXT", ""}})},
        {"copy CON TYPED.TXT", "line one\nline two\n\x1a\nnot read\n", "        1 file(s) copied\n",
         With(Base(), {{"TYPED.TXT", "line one\r\nline two\r\n"}})},
        {"copy CON TYPED.TXT", "cut at^\x1a" "here\n", "        1 file(s) copied\n",
         With(Base(), {{"TYPED.TXT", "cut at^"}})},
    };
    for (const CopyCase& c : cases) {
        SCOPED_TRACE(c.line);
        Reset(c.before);
        EXPECT_EQ(RunWithKeys(c.line, c.keys), c.said);
        EXPECT_EQ(Show(Listing()), Show(c.after));
    }
}

// COPYCMD and a batch file decide whether to ask, unless /Y or /-Y is typed.
TEST_F(FileCmdTest, CopyAsksAtThePromptAndNotInABatchFileUnlessTold) {
    struct {
        const char* copycmd;
        const char* line;      // typed at the prompt; "call" runs it from a batch file
        bool asks;
    } cases[] = {
        {"", "copy A.TXT B.TXT", true},       {"", "call cp", false},
        {"/Y", "copy A.TXT B.TXT", false},    {"/-Y", "call cp", true},
        {"/Y", "copy A.TXT B.TXT /-Y", true}, {"/-y", "copy A.TXT B.TXT /y", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.copycmd) + " " + c.line);
        Reset(With(Base(), {{"CP.BAT", "@copy A.TXT B.TXT\r\n"}}));
        sh.SetVar("COPYCMD", c.copycmd);
        std::string said = RunWithKeys(c.line, "y");
        EXPECT_EQ(said.find("Overwrite C:\\B.TXT (Yes/No/All)?Y\n") != std::string::npos, c.asks) << said;
        EXPECT_EQ(drives.Read('C', "B.TXT"), kA);
    }
}

// A copy keeps the source's date and time; "copy /b F +,," gives F the
// time of now and leaves its bytes.
TEST_F(FileCmdTest, CopyKeepsTheDateAndPlusCommaCommaTouches) {
    Reset(Base());
    struct timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, drives.Path('C', "A.TXT").c_str(), old, 0), 0);
    auto mtime = [&](const char* name) {
        struct stat st {};
        stat(drives.Path('C', name).c_str(), &st);
        return st.st_mtime;
    };
    Run("copy A.TXT C.TXT");
    EXPECT_EQ(mtime("C.TXT"), 1000000000);
    EXPECT_EQ(Run("copy /b A.TXT +,,"), "        1 file(s) copied\n");
    EXPECT_GT(mtime("A.TXT"), 1000000000);
    EXPECT_EQ(drives.Read('C', "A.TXT"), kA);
}

// A copy that cannot be finished leaves the old file whole and no
// temporary beside it, and `harbourne copy ...` ends with 1.
TEST_F(FileCmdTest, AFailedCopyKeepsTheOldFile) {
    Reset(With(Base(), {{"RO.TXT", "read only\r\n"}}));
    ASSERT_EQ(SetReadOnly("C:\\RO.TXT"), 0);
    EXPECT_EQ(Run("copy A.TXT RO.TXT /Y"), "Access denied - C:\\RO.TXT\n        0 file(s) copied\n");
    EXPECT_TRUE(sh.LastCommandFailed());
    EXPECT_EQ(drives.Read('C', "RO.TXT"), "read only\r\n");

    SmallDisk disk(drives.Host('D'), 64);
    if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
    drives.Write('D', "OLD.TXT", "old\r\n");
    drives.Write('C', "BIG.TXT", std::string(200 * 1024, 'x'));
    for (const char* line : {"copy BIG.TXT D:\\OLD.TXT /Y", "copy A.TXT+BIG.TXT D:\\OLD.TXT /Y"}) {
        SCOPED_TRACE(line);
        std::string said = Run(line);
        EXPECT_NE(said.find("Insufficient disk space - D:\\OLD.TXT\n        0 file(s) copied\n"), std::string::npos)
            << said;
        EXPECT_TRUE(sh.LastCommandFailed());
        EXPECT_EQ(Show(Listing('D')), Show({{"OLD.TXT", "old\r\n"}}));
    }
}
