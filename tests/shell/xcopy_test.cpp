// XCOPY as the MS-DOS 6.22 utility copies (DOSBox has none): what it
// says, the files it leaves and the errorlevel it ends with.
#include <fcntl.h>
#include <sys/stat.h>

#include "tests/shell/file_fixture.h"

namespace {

Files Base() {
    return {{"SRC/", ""},        {"SRC/A.TXT", "a"},      {"SRC/SUB/", ""}, {"SRC/SUB/B.TXT", "b"},
            {"SRC/SUB/DEEP/", ""}, {"SRC/SUB/DEEP/D.DAT", "d"}, {"SRC/EMPTY/", ""}, {"OLD.TXT", "old"}};
}

Files With(Files files, const Files& more) {
    for (const auto& [k, v] : more) files[k] = v;
    return files;
}

struct XcopyCase {
    const char* line;
    const char* keys;
    std::string said;
    Files after;
    int errorlevel;
};

const char kReading[] = "Reading source file(s)...\n";

std::string Said(const std::string& lines) { return kReading + lines; }

}  // namespace

TEST_F(FileCmdTest, XcopyAsDosCopies) {
    const XcopyCase cases[] = {
        {"xcopy SRC DEST\\", "", Said("SRC\\A.TXT\n        1 File(s) copied\n"),
         With(Base(), {{"DEST/", ""}, {"DEST/A.TXT", "a"}}), 0},
        {"xcopy SRC DEST\\ /S", "", Said("SRC\\A.TXT\nSRC\\SUB\\B.TXT\nSRC\\SUB\\DEEP\\D.DAT\n        3 File(s) copied\n"),
         With(Base(), {{"DEST/", ""}, {"DEST/A.TXT", "a"}, {"DEST/SUB/", ""}, {"DEST/SUB/B.TXT", "b"},
                       {"DEST/SUB/DEEP/", ""}, {"DEST/SUB/DEEP/D.DAT", "d"}}), 0},
        {"xcopy SRC DEST\\ /S /E", "", Said("SRC\\A.TXT\nSRC\\SUB\\B.TXT\nSRC\\SUB\\DEEP\\D.DAT\n        3 File(s) copied\n"),
         With(Base(), {{"DEST/", ""}, {"DEST/A.TXT", "a"}, {"DEST/SUB/", ""}, {"DEST/SUB/B.TXT", "b"},
                       {"DEST/SUB/DEEP/", ""}, {"DEST/SUB/DEEP/D.DAT", "d"}, {"DEST/EMPTY/", ""}}), 0},
        {"xcopy SRC\\*.TXT DEST\\ /s", "", Said("SRC\\A.TXT\nSRC\\SUB\\B.TXT\n        2 File(s) copied\n"),
         With(Base(), {{"DEST/", ""}, {"DEST/A.TXT", "a"}, {"DEST/SUB/", ""}, {"DEST/SUB/B.TXT", "b"}}), 0},
        {"xcopy SRC\\*.TXT *.BAK", "", Said("SRC\\A.TXT\n        1 File(s) copied\n"), With(Base(), {{"A.BAK", "a"}}), 0},
        // A destination that is not there: a file or a directory?
        {"xcopy SRC\\A.TXT NEW.TXT", "xf",
         "Does NEW.TXT specify a file name\nor directory name on the target\n(F = file, D = directory)?F\n" +
             Said("SRC\\A.TXT\n        1 File(s) copied\n"),
         With(Base(), {{"NEW.TXT", "a"}}), 0},
        {"xcopy SRC\\A.TXT NEW", "d",
         "Does NEW specify a file name\nor directory name on the target\n(F = file, D = directory)?D\n" +
             Said("SRC\\A.TXT\n        1 File(s) copied\n"),
         With(Base(), {{"NEW/", ""}, {"NEW/A.TXT", "a"}}), 0},
        {"xcopy SRC\\A.TXT NEW", "",
         "Does NEW specify a file name\nor directory name on the target\n(F = file, D = directory)?\n", Base(), 4},
        // Questions for each file, and before a file is replaced.
        {"xcopy SRC\\*.* C:\\ /P", "n", Said("SRC\\A.TXT (Y/N)?N\n        0 File(s) copied\n"), Base(), 0},
        {"xcopy SRC\\*.* C:\\ /P", "y", Said("SRC\\A.TXT (Y/N)?Y\n        1 File(s) copied\n"),
         With(Base(), {{"A.TXT", "a"}}), 0},
        {"xcopy OLD.TXT SRC\\A.TXT", "n", Said("Overwrite C:\\SRC\\A.TXT (Yes/No/All)?N\n        0 File(s) copied\n"),
         Base(), 0},
        {"xcopy OLD.TXT SRC\\A.TXT /Y /V", "", Said("OLD.TXT\n        1 File(s) copied\n"),
         With(Base(), {{"SRC/A.TXT", "old"}}), 0},
        // Refusals, with XCOPY's errorlevels.
        {"xcopy SRC SRC\\SUB /S", "", "Cannot perform a cyclic copy\n", Base(), 4},
        {"xcopy NONE.TXT SRC\\", "", Said("File not found - NONE.TXT\n        0 File(s) copied\n"), Base(), 1},
        {"xcopy SRC\\A.TXT SRC\\", "", Said("File cannot be copied onto itself\n        0 File(s) copied\n"), Base(), 4},
        {"xcopy SRC DEST\\ /Q", "", "Invalid switch - /Q\n", Base(), 4},
        {"xcopy SRC DEST\\ /D:13-01-94", "", "Invalid date\n", Base(), 4},
        {"xcopy", "", "Invalid number of parameters\n", Base(), 4},
        {"xcopy A B C", "", "Invalid number of parameters\n", Base(), 4},
    };
    for (const XcopyCase& c : cases) {
        SCOPED_TRACE(c.line);
        Reset(Base());
        sh.SetErrorLevel(9);
        EXPECT_EQ(RunWithKeys(c.line, c.keys), c.said);
        EXPECT_EQ(Show(Listing()), Show(c.after));
        EXPECT_EQ(sh.ErrorLevel(), c.errorlevel);
    }
}

// /D:date copies only the files changed on that day or later; the copies
// keep the dates of their sources.
TEST_F(FileCmdTest, XcopyByDateKeepsDates) {
    Reset(Base());
    struct timespec old[2] = {{700000000, 0}, {700000000, 0}};     // 1992
    ASSERT_EQ(utimensat(AT_FDCWD, drives.Path('C', "SRC/SUB/B.TXT").c_str(), old, 0), 0);
    EXPECT_EQ(Run("xcopy SRC DEST\\ /S /D:1-1-1993"), Said("SRC\\A.TXT\nSRC\\SUB\\DEEP\\D.DAT\n        2 File(s) copied\n"));
    EXPECT_FALSE(drives.Exists('C', "DEST/SUB/B.TXT"));
    Run("xcopy SRC\\SUB\\B.TXT DEST\\");
    struct stat st {};
    ASSERT_EQ(stat(drives.Path('C', "DEST/B.TXT").c_str(), &st), 0);
    EXPECT_EQ(st.st_mtime, 700000000);
}
