// MOVE, ATTRIB and DELTREE as the MS-DOS 6.22 utilities work (DOSBox has
// none of them): what they say, the files they leave and their errorlevels.
#include <filesystem>

#include "platform/drives.h"
#include "platform/files.h"
#include "tests/shell/file_fixture.h"

namespace {

Files Base() { return {{"A.TXT", "a"}, {"B.TXT", "b"}, {"SUB/", ""}, {"SUB/S.TXT", "s"}}; }

Files Changed(Files files, const Files& removed, const Files& added) {
    for (const auto& [k, v] : removed) files.erase(k);
    for (const auto& [k, v] : added) files[k] = v;
    return files;
}

struct ToolCase {
    const char* line;
    const char* keys;
    std::string said;
    Files after;             // drive C:
    Files afterD;            // drive D:
    int errorlevel;
};

}  // namespace

class FileToolTest : public FileCmdTest {
protected:
    void RunCases(const std::vector<ToolCase>& cases, const Files& base) {
        for (const ToolCase& c : cases) {
            SCOPED_TRACE(c.line);
            for (const auto& e : std::filesystem::directory_iterator(drives.Host('D'))) std::filesystem::remove_all(e.path());
            Reset(base);
            sh.SetErrorLevel(9);
            EXPECT_EQ(RunWithKeys(c.line, c.keys), c.said);
            EXPECT_EQ(Show(Listing('C')), Show(c.after));
            EXPECT_EQ(Show(Listing('D')), Show(c.afterD));
            EXPECT_EQ(sh.ErrorLevel(), c.errorlevel);
        }
    }
};

TEST_F(FileToolTest, MoveAsDosMoves) {
    const Files base = Base();
    RunCases({
        {"move A.TXT SUB", "", "c:\\a.txt => c:\\sub\\a.txt [ok]\n",
         Changed(base, {{"A.TXT", ""}}, {{"SUB/A.TXT", "a"}}), {}, 0},
        {"move A.TXT,B.TXT SUB\\", "", "c:\\a.txt => c:\\sub\\a.txt [ok]\nc:\\b.txt => c:\\sub\\b.txt [ok]\n",
         Changed(base, {{"A.TXT", ""}, {"B.TXT", ""}}, {{"SUB/A.TXT", "a"}, {"SUB/B.TXT", "b"}}), {}, 0},
        {"move *.TXT D:\\", "", "c:\\a.txt => d:\\a.txt [ok]\nc:\\b.txt => d:\\b.txt [ok]\n",
         Changed(base, {{"A.TXT", ""}, {"B.TXT", ""}}, {}), {{"A.TXT", "a"}, {"B.TXT", "b"}}, 0},
        {"move A.TXT X.TXT", "", "c:\\a.txt => c:\\x.txt [ok]\n", Changed(base, {{"A.TXT", ""}}, {{"X.TXT", "a"}}), {}, 0},
        {"move A.TXT D:\\LONGFILENAME.TEXT", "", "c:\\a.txt => d:\\longfile.tex [ok]\n",
         Changed(base, {{"A.TXT", ""}}, {}), {{"LONGFILE.TEX", "a"}}, 0},
        {"move SUB NEWSUB", "", "c:\\sub => c:\\newsub [ok]\n",
         Changed(base, {{"SUB/", ""}, {"SUB/S.TXT", ""}}, {{"NEWSUB/", ""}, {"NEWSUB/S.TXT", "s"}}), {}, 0},
        // Replacing a file asks at the prompt.
        {"move A.TXT SUB\\S.TXT", "n", "Overwrite C:\\SUB\\S.TXT (Yes/No/All)?N\n", base, {}, 0},
        {"move A.TXT SUB\\S.TXT", "y", "Overwrite C:\\SUB\\S.TXT (Yes/No/All)?Y\nc:\\a.txt => c:\\sub\\s.txt [ok]\n",
         Changed(base, {{"A.TXT", ""}}, {{"SUB/S.TXT", "a"}}), {}, 0},
        {"move /Y A.TXT SUB\\S.TXT", "", "c:\\a.txt => c:\\sub\\s.txt [ok]\n",
         Changed(base, {{"A.TXT", ""}}, {{"SUB/S.TXT", "a"}}), {}, 0},
        // Refusals.
        {"move A.TXT NODIR\\", "", "c:\\a.txt => nodir\\a.txt [Path not found]\n", base, {}, 1},
        {"move *.TXT ONE.TXT", "", "Cannot move multiple files to a single file\n", base, {}, 1},
        {"move NONE.TXT SUB", "", "File not found - NONE.TXT\n", base, {}, 1},
        {"move A.TXT", "", "Required parameter missing\n", base, {}, 1},
        {"move A.TXT SUB /Q", "", "Invalid switch - /Q\n", base, {}, 1},
    }, base);
}

// A read-only file moves within its drive (a new name is no write), but
// not to another drive, where its copy would leave it behind as a second.
TEST_F(FileToolTest, MoveOfAReadOnlyFile) {
    Reset(Base());
    ASSERT_EQ(SetReadOnly("C:\\A.TXT"), 0);
    EXPECT_EQ(Run("move A.TXT D:\\"), "c:\\a.txt => d:\\a.txt [Access denied]\n");
    EXPECT_TRUE(drives.Exists('C', "A.TXT"));
    EXPECT_FALSE(drives.Exists('D', "A.TXT"));
    EXPECT_EQ(Run("move A.TXT SUB"), "c:\\a.txt => c:\\sub\\a.txt [ok]\n");
    EXPECT_EQ(drives.Read('C', "SUB/A.TXT"), "a");
}

TEST_F(FileToolTest, AttribListsAndChangesReadOnly) {
    const Files base = Changed(Base(), {}, {{"RO.TXT", "r"}});
    // Each case starts with RO.TXT read-only; a second line lists what the
    // first changed.
    const struct {
        const char* line;
        const char* said;
    } cases[] = {
        {"attrib", "A          C:\\A.TXT\nA          C:\\B.TXT\nA    R     C:\\RO.TXT\n"},
        {"attrib +r A.TXT\nattrib *.txt", "A    R     C:\\A.TXT\nA          C:\\B.TXT\nA    R     C:\\RO.TXT\n"},
        {"attrib -R ro.txt\nattrib RO.TXT", "A          C:\\RO.TXT\n"},
        {"attrib /s", "A          C:\\A.TXT\nA          C:\\B.TXT\nA    R     C:\\RO.TXT\nA          C:\\SUB\\S.TXT\n"},
        {"attrib SUB\\", "A          C:\\SUB\\S.TXT\n"},
        {"attrib +h A.TXT", "Only the read-only attribute can be changed on these drives - +H\n"},
        {"attrib +x A.TXT", "Parameter format not correct - +X\n"},
        {"attrib A.TXT B.TXT", "Too many parameters - B.TXT\n"},
        {"attrib /Q", "Invalid switch - /Q\n"},
        {"attrib NONE.TXT", "File not found - NONE.TXT\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Reset(base);
        ASSERT_EQ(SetReadOnly("C:\\RO.TXT"), 0);
        EXPECT_EQ(Run(c.line), c.said);
        EXPECT_EQ(Show(Listing()), Show(base));
    }
}

// A hidden file (its host name begins with a point) is listed, and its
// read-only attribute left alone, as DOS leaves a hidden file's.
TEST_F(FileToolTest, AttribLeavesHiddenFiles) {
    Reset({{".secret", "s"}});
    FindData fd;
    ASSERT_EQ(FindFirst("C:\\*.*", &fd, FA_HIDDEN), 0);
    std::string alias = fd.name;
    FindClose(&fd);
    EXPECT_EQ(Run("attrib"), "A   H      C:\\" + alias + "\n");
    EXPECT_EQ(Run("attrib +r *.*"), "Not resetting hidden file - C:\\" + alias + "\n");
    EXPECT_EQ(Run("attrib"), "A   H      C:\\" + alias + "\n");
}

TEST_F(FileToolTest, DeltreeDeletesWhatItIsAllowedTo) {
    Files base = Changed(Base(), {}, {{"SUB/DEEP/", ""}, {"SUB/DEEP/D.TXT", "d"},
                                      {"MENU/", ""}, {"MENU/DOSPILOT.CFG", "C:\\BATCH\\\r\nABCD\r\n"},
                                      {"BATCH/", ""}, {"BATCH/X.BAT", "x"}});
    Files noSub = Changed(base, {{"SUB/", ""}, {"SUB/S.TXT", ""}, {"SUB/DEEP/", ""}, {"SUB/DEEP/D.TXT", ""}}, {});
    const char* ask = "Delete directory \"SUB\" and all its subdirectories? [yn] ";
    RunCases({
        {"deltree /y SUB", "", "Deleting SUB...\n", noSub, {}, 0},
        {"deltree SUB", "y", std::string(ask) + "Y\nDeleting SUB...\n", noSub, {}, 0},
        {"deltree SUB", "n", std::string(ask) + "N\n", base, {}, 0},
        {"deltree A.TXT", "y", "Delete file \"A.TXT\"? [yn] Y\nDeleting A.TXT...\n", Changed(base, {{"A.TXT", ""}}, {}), {}, 0},
        {"deltree /y *.TXT", "", "Deleting A.TXT...\nDeleting B.TXT...\n", Changed(base, {{"A.TXT", ""}, {"B.TXT", ""}}, {}), {}, 0},
        {"deltree /y NONE", "", "", base, {}, 0},
        {"deltree /y C:\\", "", "Cannot delete the root directory of a drive - C:\\\n", base, {}, 1},
        {"deltree /y MENU", "", "Cannot delete a directory that holds the menu or its batch files - C:\\MENU\n", base, {}, 1},
        {"deltree /y BATCH", "", "Cannot delete a directory that holds the menu or its batch files - C:\\BATCH\n", base, {}, 1},
        {"cd SUB\\DEEP\ncd \\\nd:\ncd c:\\sub\\deep\ndeltree /y C:\\SUB\nc:", "",
         "Cannot delete a directory that holds the current directory of drive C: - C:\\SUB\n", base, {}, 1},
        {"deltree", "", "Required parameter missing\n", base, {}, 1},
        {"deltree /Q SUB", "", "Invalid switch - /Q\n", base, {}, 1},
    }, base);
}

// A link in the tree goes as a link: what it points to, on another drive
// here, stays whole.  A hidden file stays, and so does its directory.
TEST_F(FileToolTest, DeltreeNeverFollowsALinkAndSaysWhatStayed) {
    Reset(Base());
    drives.Write('D', "KEEP/K.TXT", "k");
    std::filesystem::create_directory_symlink(drives.Path('D', "KEEP"), drives.Path('C', "SUB/LINK"));
    EXPECT_EQ(Run("deltree /y SUB"), "Deleting SUB...\n");
    EXPECT_FALSE(drives.Exists('C', "SUB"));
    EXPECT_EQ(drives.Read('D', "KEEP/K.TXT"), "k");

    Reset(Changed(Base(), {}, {{"SUB/.hidden", "h"}}));
    EXPECT_EQ(Run("deltree /y SUB"),
              "Deleting SUB...\nHidden and system files stay, and the directories that hold them - C:\\SUB\n");
    EXPECT_EQ(Show(Listing()), Show({{"A.TXT", "a"}, {"B.TXT", "b"}, {"SUB/", ""}, {"SUB/.hidden", "h"}}));
    EXPECT_EQ(sh.ErrorLevel(), 1);
}
