// DOSPILOT /I on real program trees in temporary drives: which program of
// a directory is taken, the names of the batch files, the sub-menus, a
// second import, the /L listing and the ways an import is refused or
// stopped.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "menu/maintenance/import.h"
#include "platform/drives.h"
#include "platform/files.h"
#include "tests/menu/menurun.h"
#include "tests/support/smalldisk.h"

namespace {

namespace fs = std::filesystem;

class ImportTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        snprintf(PathToBatch, sizeof PathToBatch, "C:\\BATCH\\");
        snprintf(DriveList, sizeof DriveList, "ABCD");
        snprintf(SearchDriveList, sizeof SearchDriveList, "CD");
        snprintf(StandardDriveList, sizeof StandardDriveList, "CD");
        snprintf(OmitAbsentPrograms, sizeof OmitAbsentPrograms, "Y");
    }
    // A file of the program tree on D:; a name without an extension is a
    // program of the host, which may run it.
    void File(const std::string& rel) const {
        drives->Write('D', rel, "program");
        if (fs::path(rel).extension().empty() || fs::path(rel).extension() == ".sh")
            fs::permissions(drives->Path('D', rel), fs::perms::owner_all);
    }
    int Import(const char* path, short listOnly = 0) {
        headless::ClearStdout();
        return ImportPrograms(path, listOnly);
    }
    std::string Batch(const std::string& name) const { return drives->Read('C', "BATCH/" + name); }
    std::vector<std::string> BatchFiles() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(drives->Host('C') + "/BATCH")) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    bool Said(const std::string& text) const { return headless::Stdout().find(text) != std::string::npos; }
};

std::string RunProgFile(const std::string& subMenu, const std::string& callLine) {
    return "@ECHO OFF\r\n" + (subMenu.empty() ? "" : "REM Sub-Menu: " + subMenu + "\r\n") + callLine;
}

TEST_F(ImportTest, TheProgramOfADirectory) {
    struct Case {
        const char* what;
        std::string dir;                 // under D:\T\; its last name is the directory's
        std::vector<std::string> files;
        std::string program;             // "" when the directory holds none
        std::string note;                // what the summary says of the choice, "" for nothing
    } cases[] = {
        {"the only program", "GAME", {"PLAY.EXE", "README.TXT"}, "PLAY", ""},
        {"one name, several extensions", "GO", {"START.BAT", "START.COM", "START.EXE"}, "START", ""},
        {"named like its directory", "DOOM", {"SETUP.EXE", "DOOM.EXE", "AAA.EXE"}, "DOOM", ""},
        {"the only one no installer", "KEEN", {"INSTALL.EXE", "SETUP.COM", "UNINST.EXE", "KEEN1.EXE", "CONFIG.BAT"},
         "KEEN1", "KEEN1, of 5 programs: the only one that is no installer or set-up tool"},
        {"the first in name order", "TOOLS", {"ZIP.EXE", "ARJ.COM", "SETUP.EXE", "LHA.BAT"}, "ARJ",
         "ARJ, of 4 programs: the first in name order"},
        {"installers only", "DISK1", {"SETUP.EXE", "INSTALL.EXE"}, "INSTALL",
         "INSTALL, of 2 programs: the first in name order"},
        {"a program of the host", "LINUX", {"htop", "notes.txt"}, "HTOP", ""},
        {"no programs", "DOCS", {"README.TXT", "MANUAL.DOC", "tool.sh", "DATA.EXE/inside.txt"}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& f : c.files) File("T/" + c.dir + "/" + f);
        ASSERT_EQ(Import(("D:\\T\\" + c.dir + "\\").c_str()), 0) << headless::Stdout();
        std::string file = Batch(c.dir + ".BAT");
        if (c.program.empty()) {
            EXPECT_EQ(file, "");
            EXPECT_TRUE(Said("No batch file written; the menu is as it was.")) << headless::Stdout();
        } else {
            EXPECT_EQ(file, RunProgFile("", "CALL RUNPROG " + c.dir + " D: \\T\\" + c.dir + "\\ " + c.program + "    "));
        }
        EXPECT_EQ(Said("Chosen from several programs:"), !c.note.empty()) << headless::Stdout();
        if (!c.note.empty()) {
            EXPECT_TRUE(Said("D:\\T\\" + c.dir + "\\  " + c.note)) << headless::Stdout();
        }
    }
}

// The batch file's name and description come from the directory's name as
// it stands on the host, its sub-menu from the levels between the root of
// the import and the program's directory.
TEST_F(ImportTest, NamesDescriptionsAndSubMenus) {
    drives->Write('C', "BATCH/DOOM.BAT", "@ECHO OFF\r\nrem a file of the user's own\r\n");
    drives->Write('C', "BATCH/SPACETRA.BAT", "@ECHO OFF\r\n");
    struct Case {
        std::string dir;                 // under D:\G\, the program is P.EXE
        std::string batch;
        std::string subMenu;             // as the REM Sub-Menu line has it
        std::string description;         // on the call line
    } cases[] = {
        {"P.EXE", "G", "", "G"},   // in the root of the import itself
        {"Action/Doom", "DOOM2", "ACTION", "Doom"},
        {"Action/doom", "DOOM3", "ACTION", "doom"},
        {"Space Trader", "SPACETR2", "", "Space_Trader"},
        {"Commander Keen in Goodbye Galaxy, Episode Four - Secret of the Oracle", "COMMANDE", "",
         "Commander_Keen_in_Goodbye_Galaxy_Episode_Four_-_Secret_o"},
        {"menu", "MENU2", "", "menu"},
        {"Runprog", "RUNPROG2", "", "Runprog"},
        {"Sport/Shoot, Jump & Run/Rally", "RALLY", "SPORT,SHOOT JUMP & RUN", "Rally"},
        {"L1/L2/L3/L4/L5/L6/L7/L8/L9/L10/L11/L12/Deep", "DEEP", "L1,L2,L3,L4,L5,L6,L7,L8,L9,L10", "Deep"},
        {"Caf\xc3\xa9 \xe6\x9d\xb1", "CAF", "", "Caf\x82"},
    };
    for (const Case& c : cases) File("G/" + (c.dir == "P.EXE" ? "P.EXE" : c.dir + "/P.EXE"));
    ASSERT_EQ(Import("D:\\G"), 0) << headless::Stdout();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dir);
        std::string file = Batch(c.batch + ".BAT");
        ASSERT_NE(file, "") << headless::Stdout();
        size_t call = file.find("CALL RUNPROG ");
        ASSERT_NE(call, std::string::npos) << file;
        EXPECT_EQ(file.substr(0, call), "@ECHO OFF\r\n" + (c.subMenu.empty() ? "" : "REM Sub-Menu: " + c.subMenu + "\r\n"));
        EXPECT_EQ(file.substr(call + 13, c.description.size() + 4), c.description + " D: ");
        EXPECT_EQ(file.substr(file.size() - 6), " P    ");
    }
    // The user's own file of that name is left as it was.
    EXPECT_EQ(Batch("DOOM.BAT"), "@ECHO OFF\r\nrem a file of the user's own\r\n");
    // Every file is on the menu, the sub-menus made for them.
    std::string list = drives->Read('C', "MENU/MENULIST.DAT");
    EXPECT_NE(list.find("Doom\r\nDOOM2.BAT\r\nACTION\r\n"), std::string::npos) << list;
    EXPECT_NE(list.find("Deep\r\nDEEP.BAT\r\nL1,L2,L3,L4,L5,L6,L7,L8,L9,L10\r\n"), std::string::npos) << list;
    EXPECT_TRUE(Said("10 batch files written; the menu holds")) << headless::Stdout();
}

// A drive's root has no name of its own: its program gives the batch
// file's name and description.
TEST_F(ImportTest, AProgramInADrivesRoot) {
    File("GO.EXE");
    ASSERT_EQ(Import("d:\\"), 0) << headless::Stdout();
    EXPECT_EQ(Batch("GO.BAT"), RunProgFile("", "CALL RUNPROG GO D: \\ GO    "));
}

// A drive alone is its current directory, as DOS has it.
TEST_F(ImportTest, ADriveAloneIsItsCurrentDirectory) {
    File("GAMES/DOOM/DOOM.EXE");
    File("GO.EXE");
    ASSERT_EQ(ChDir("D:\\GAMES"), 0);
    ASSERT_EQ(Import("D:", 1), 0) << headless::Stdout();
    EXPECT_TRUE(Said("The programs under D:\\GAMES\\, as an import")) << headless::Stdout();
    EXPECT_TRUE(Said("DOOM.BAT      DOOM  (D:\\GAMES\\DOOM\\DOOM, main menu)")) << headless::Stdout();
    EXPECT_FALSE(Said("GO.BAT")) << headless::Stdout();
}

// Whatever the batch directory names already, by the same drive or by X,
// is left alone: a second import of the same tree writes nothing.
TEST_F(ImportTest, ASecondImportAddsNothing) {
    File("G/DOOM/DOOM.EXE");
    File("G/KEEN/KEEN.EXE");
    File("G/NEW/NEW.EXE");
    drives->Write('C', "BATCH/MYKEEN.BAT", RunProgFile("", "call runprog Keen x: \\g\\keen\\ keen    "));
    ASSERT_EQ(Import("D:\\G\\"), 0);
    EXPECT_EQ(BatchFiles(), (std::vector<std::string>{"DOOM.BAT", "MYKEEN.BAT", "NEW.BAT"})) << headless::Stdout();
    EXPECT_TRUE(Said("1 program already on the menu left alone.")) << headless::Stdout();
    std::string list = drives->Read('C', "MENU/MENULIST.DAT");

    ASSERT_EQ(Import("d:\\g"), 0);
    EXPECT_EQ(BatchFiles(), (std::vector<std::string>{"DOOM.BAT", "MYKEEN.BAT", "NEW.BAT"}));
    EXPECT_TRUE(Said("3 programs already on the menu left alone.")) << headless::Stdout();
    EXPECT_TRUE(Said("No batch file written; the menu is as it was.")) << headless::Stdout();
    EXPECT_EQ(drives->Read('C', "MENU/MENULIST.DAT"), list);
}

// /L says what the import would write, under the names it would take,
// and writes nothing at all.
TEST_F(ImportTest, TheListingWritesNothing) {
    drives->Write('C', "BATCH/DOOM.BAT", "@ECHO OFF\r\n");
    File("G/Action/Doom/DOOM.EXE");
    File("G/Action/Doom II/DOOM2.EXE");
    File("G/X/B.EXE");
    File("G/X/A.EXE");
    ASSERT_EQ(Import("D:\\G\\", 1), 0);
    EXPECT_EQ(headless::Stdout(),
              "The programs under D:\\G\\, as an import would put them on the menu (nothing is written):\n"
              "  DOOM2.BAT     Doom  (D:\\G\\ACTION\\DOOM\\DOOM, sub-menu ACTION)\n"
              "  DOOMII.BAT    Doom II  (D:\\G\\ACTION\\DO9A00~1\\DOOM2, sub-menu ACTION)\n"
              "  X.BAT         X  (D:\\G\\X\\A, main menu)\n"
              "Chosen from several programs:\n"
              "  D:\\G\\X\\  A, of 2 programs: the first in name order\n"
              "DOSBox cannot run these DOS programs where they are: their paths go through names that are no 8.3 "
              "names (rename those directories, and import again):\n"
              "  D:\\G\\ACTION\\DO9A00~1\\  DOOMII\n"
              "3 batch files would be written; nothing was written.\n");
    EXPECT_EQ(BatchFiles(), (std::vector<std::string>{"DOOM.BAT"}));
    EXPECT_FALSE(drives->Exists('C', "MENU/MENULIST.DAT"));
}

TEST_F(ImportTest, AnImportThatCannotBeMadeChangesNothing) {
    File("G/DOOM/DOOM.EXE");
    File("G/FILE.TXT");
    struct Case {
        const char* what;
        const char* path;
        const char* batchDir;
        const char* message;
    } cases[] = {
        {"a directory that is not there", "D:\\NONE\\", "C:\\BATCH\\",
         "Not a directory on a mapped drive: D:\\NONE\\: nothing was imported.\n"},
        {"a file", "D:\\G\\FILE.TXT", "C:\\BATCH\\",
         "Not a directory on a mapped drive: D:\\G\\FILE.TXT: nothing was imported.\n"},
        {"a drive with no disk", "E:\\", "C:\\BATCH\\", "Not a directory on a mapped drive: E:\\: nothing was imported.\n"},
        {"a drive the configuration does not allow", "D:\\G\\", "C:\\BATCH\\",
         "Drive D: is not one of the drives DOSPILOT.CFG allows (ABC): nothing was imported.\n"},
        {"no batch directory", "D:\\G\\", "C:\\NOBATCH\\", "No batch directory C:\\NOBATCH\\: nothing was imported.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        snprintf(DriveList, sizeof DriveList, "%s", strcmp(c.what, "a drive the configuration does not allow") == 0 ? "ABC" : "ABCD");
        snprintf(PathToBatch, sizeof PathToBatch, "%s", c.batchDir);
        EXPECT_EQ(Import(c.path), 1);
        EXPECT_EQ(headless::Stdout(), c.message);
        EXPECT_TRUE(BatchFiles().empty());
        EXPECT_FALSE(drives->Exists('C', "MENU/MENULIST.DAT"));
    }
}

// A batch directory that cannot be written is found before anything is
// written; a disk that fills up stops the import where it fills: the files
// written before stay whole and the catalogue is as it was.
TEST_F(ImportTest, AReadOnlyBatchDirectoryAndAFullDisk) {
    SmallDisk disk(drives->Host('C') + "/BATCH", 64);
    if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
    drives->Write('C', "MENU/MENULIST.DAT", "Old\r\nOLD.BAT\r\n\r\n");
    for (int i = 0; i < 40; i++) File("G/P" + std::to_string(100 + i) + "/PROG.EXE");

    ASSERT_TRUE(disk.MakeReadOnly());
    EXPECT_EQ(Import("D:\\G\\"), 1);
    EXPECT_EQ(headless::Stdout(), "Cannot write into the batch directory C:\\BATCH\\: nothing was imported.\n");
    EXPECT_TRUE(BatchFiles().empty());

    SmallDisk small(drives->Host('C') + "/BATCH", 64);
    ASSERT_TRUE(small.Mounted()) << small.Why();
    EXPECT_EQ(Import("D:\\G\\"), 1);
    std::vector<std::string> written = BatchFiles();
    ASSERT_GT(written.size(), 0u) << headless::Stdout();
    ASSERT_LT(written.size(), 40u) << headless::Stdout();
    const std::string stop = "P" + std::to_string(100 + written.size());
    EXPECT_TRUE(Said("Stopped at D:\\G\\" + stop + "\\: the disk is full, C:\\BATCH\\" + stop + ".BAT could not be written.\n"))
        << headless::Stdout();
    EXPECT_TRUE(Said("The " + std::to_string(written.size()) + " batch files written before it stay; the menu was not rebuilt"))
        << headless::Stdout();
    for (size_t i = 0; i < written.size(); i++) {
        std::string name = "P" + std::to_string(100 + i);
        EXPECT_EQ(written[i], name + ".BAT");
        EXPECT_EQ(Batch(name + ".BAT"), RunProgFile("", "CALL RUNPROG " + name + " D: \\G\\" + name + "\\ PROG    "));
    }
    EXPECT_EQ(drives->Read('C', "MENU/MENULIST.DAT"), "Old\r\nOLD.BAT\r\n\r\n");
}

// A batch file another program makes while the import runs, under a name
// the import chose, is never replaced: the import names the files before
// it, drops the rest and says so, and the menu is not rebuilt.
TEST_F(ImportTest, ABatchFileMadeMeanwhileIsNeverReplaced) {
    drives->Write('C', "MENU/MENULIST.DAT", "Old\r\nOLD.BAT\r\n\r\n");
    for (const char* dir : {"A1", "A2", "A3"}) File(std::string("G/") + dir + "/PROG.EXE");
    SetNewFilesNamingHook([this] { drives->Write('C', "BATCH/A2.BAT", "mine"); });
    int code = Import("D:\\G\\");
    SetNewFilesNamingHook(nullptr);
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(Said("Stopped: " + std::string(strerror(EEXIST)) + ", C:\\BATCH\\A2.BAT could not be written.\n"))
        << headless::Stdout();
    EXPECT_TRUE(Said("The 1 batch file listed after it was not written either.\n")) << headless::Stdout();
    EXPECT_TRUE(Said("The 1 batch file written before it stays; the menu was not rebuilt: choose REFRESH MENU ITEM "
                     "LIST, or start MENU /R.\n"))
        << headless::Stdout();
    EXPECT_EQ(BatchFiles(), (std::vector<std::string>{"A1.BAT", "A2.BAT"}));
    EXPECT_EQ(Batch("A1.BAT"), RunProgFile("", "CALL RUNPROG A1 D: \\G\\A1\\ PROG    "));
    EXPECT_EQ(Batch("A2.BAT"), "mine");
    EXPECT_EQ(drives->Read('C', "MENU/MENULIST.DAT"), "Old\r\nOLD.BAT\r\n\r\n");
}

}  // namespace
