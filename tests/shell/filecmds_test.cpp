// REN, DEL, MD and RD as MS-DOS 6.22 has them: what they say (DOSBox
// words all of it its own way) and the files they leave.
// dosbox_files_test.cpp compares their files with DOSBox's.
#include "platform/files.h"
#include "tests/shell/file_fixture.h"

namespace {

Files Base() {
    return {{"A.TXT", "a"}, {"B.TXT", "b"}, {"C.DAT", "c"}, {"SUB/", ""}, {"SUB/S.TXT", "s"}};
}

Files Changed(Files files, const Files& removed, const Files& added) {
    for (const auto& [k, v] : removed) files.erase(k);
    for (const auto& [k, v] : added) files[k] = v;
    return files;
}

struct FileCase {
    const char* line;
    const char* keys;
    const char* said;
    Files after;
};

}  // namespace

TEST_F(FileCmdTest, RenRenamesFilesByNameOrTemplate) {
    const FileCase cases[] = {
        {"ren A.TXT X.TXT", "", "", Changed(Base(), {{"A.TXT", ""}}, {{"X.TXT", "a"}})},
        {"rename a.txt x", "", "", Changed(Base(), {{"A.TXT", ""}}, {{"X", "a"}})},
        {"ren *.TXT *.BAK", "", "", Changed(Base(), {{"A.TXT", ""}, {"B.TXT", ""}}, {{"A.BAK", "a"}, {"B.BAK", "b"}})},
        {"ren ?.TXT ?1.*", "", "", Changed(Base(), {{"A.TXT", ""}, {"B.TXT", ""}}, {{"A1.TXT", "a"}, {"B1.TXT", "b"}})},
        {"ren SUB\\S.TXT T.TXT", "", "", Changed(Base(), {{"SUB/S.TXT", ""}}, {{"SUB/T.TXT", "s"}})},
        {"ren A.TXT LONGFILENAME.TEXT", "", "", Changed(Base(), {{"A.TXT", ""}}, {{"LONGFILE.TEX", "a"}})},
        {"ren A.TXT B.TXT", "", "Duplicate file name or file not found\n", Base()},
        {"ren NONE.TXT X.TXT", "", "Duplicate file name or file not found\n", Base()},
        {"ren SUB NEWSUB", "", "Duplicate file name or file not found\n", Base()},
        {"ren A.TXT SUB\\X.TXT", "", "Invalid parameter - SUB\\X.TXT\n", Base()},
        {"ren A.TXT", "", "Required parameter missing\n", Base()},
        {"ren A.TXT X Y", "", "Too many parameters - Y\n", Base()},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.line);
        Reset(Base());
        EXPECT_EQ(RunWithKeys(c.line, c.keys), c.said);
        EXPECT_EQ(Show(Listing()), Show(c.after));
    }
}

TEST_F(FileCmdTest, DelDeletesFilesAndAsksForAllOfThem) {
    const FileCase cases[] = {
        {"del A.TXT", "", "", Changed(Base(), {{"A.TXT", ""}}, {})},
        {"erase *.txt", "", "", Changed(Base(), {{"A.TXT", ""}, {"B.TXT", ""}}, {})},
        {"del *.*", "y\n", "All files in directory will be deleted!\nAre you sure (Y/N)?y\n",
         {{"SUB/", ""}, {"SUB/S.TXT", "s"}}},
        {"del *.*", "n\n", "All files in directory will be deleted!\nAre you sure (Y/N)?n\n", Base()},
        {"del SUB", "Y\n", "All files in directory will be deleted!\nAre you sure (Y/N)?Y\n",
         Changed(Base(), {{"SUB/S.TXT", ""}}, {})},
        {"del /P *.TXT", "yxn", "C:\\A.TXT,    Delete (Y/N)?Y\nC:\\B.TXT,    Delete (Y/N)?N\n",
         Changed(Base(), {{"A.TXT", ""}}, {})},
        {"del NONE.TXT", "", "File not found\n", Base()},
        {"del", "", "Required parameter missing\n", Base()},
        {"del A.TXT B.TXT", "", "Too many parameters - B.TXT\n", Base()},
        {"del A.TXT /Q", "", "Invalid switch - /Q\n", Base()},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.line);
        Reset(Base());
        EXPECT_EQ(RunWithKeys(c.line, c.keys), c.said);
        EXPECT_EQ(Show(Listing()), Show(c.after));
    }
}

TEST_F(FileCmdTest, MdAndRdMakeAndRemoveDirectories) {
    const char* notRemoved = "Invalid path, not directory,\nor directory not empty\n";
    const Files dirs = Changed(Base(), {}, {{"SUB/EMPTY/", ""}});
    const FileCase cases[] = {
        {"md NEW", "", "", Changed(dirs, {}, {{"NEW/", ""}})},
        {"mkdir SUB\\DEEPER\\", "", "", Changed(dirs, {}, {{"SUB/DEEPER/", ""}})},
        {"md LONGDIRECTORYNAME", "", "", Changed(dirs, {}, {{"LONGDIRE/", ""}})},
        {"md SUB", "", "Unable to create directory\n", dirs},
        {"md NO\\NEW", "", "Unable to create directory\n", dirs},
        {"md", "", "Required parameter missing\n", dirs},
        {"rd SUB\\EMPTY", "", "", Base()},
        {"rmdir SUB", "", notRemoved, dirs},
        {"rd A.TXT", "", notRemoved, dirs},
        {"rd NONE", "", notRemoved, dirs},
        {"rd", "", "Required parameter missing\n", dirs},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.line);
        Reset(dirs);
        EXPECT_EQ(RunWithKeys(c.line, c.keys), c.said);
        EXPECT_EQ(Show(Listing()), Show(c.after));
    }
    // Nor the directory a drive stands in, current drive or not.
    Reset(dirs);
    EXPECT_EQ(Run("d:\ncd c:\\sub\\empty\nrd C:\\SUB\\EMPTY"), notRemoved);
    EXPECT_EQ(Show(Listing()), Show(dirs));
    Run("c:");
}

// DEL of a read-only file refuses it by name and goes on with the rest.
TEST_F(FileCmdTest, DelLeavesReadOnlyFiles) {
    Reset(Base());
    ASSERT_EQ(SetReadOnly("C:\\A.TXT"), 0);
    EXPECT_EQ(Run("del *.TXT"), "Access denied - A.TXT\n");
    EXPECT_EQ(Show(Listing()), Show(Changed(Base(), {{"B.TXT", ""}}, {})));
}
