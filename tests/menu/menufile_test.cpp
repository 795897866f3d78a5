// MENULIST.DAT: the file as written, loading it back, damaged files.
#include <string>
#include <vector>

#include "menu/catalogue/menufile.h"
#include "menu/catalogue/store.h"
#include "menu/display/displist.h"
#include "tests/menu/menurun.h"

namespace {

class MenuFileTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        snprintf(PathToBatch, sizeof PathToBatch, "C:\\BATCH\\");
        NewItemList();
    }
    void WriteList(const std::string& bytes) { drives->Write('C', "MENU/MENULIST.DAT", bytes); }
    static std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        for (int i = 0; i < NumOfItems; i++)
            rows.push_back(std::string(ItemList[i].Description) + "|" + ItemList[i].BatchName + "|" +
                           ItemList[i].SubMenuPath);
        return rows;
    }
};

TEST_F(MenuFileTest, WritesThreeLinesPerItemAndLeavesOutSubMenuEntries) {
    StoreItem("Text_Editor_5.1", "editor.bat", "");
    StoreItem("Flight_Sim", "FS.BAT", "games,flight sims");
    SortItemList();
    WriteItemList();
    EXPECT_EQ(drives->Read('C', "MENU/MENULIST.DAT"),
              "Flight Sim\r\nFS.BAT\r\nGAMES,FLIGHT SIMS\r\nText Editor 5.1\r\nEDITOR.BAT\r\n\r\n");
}

TEST_F(MenuFileTest, LoadingRecreatesTheSameSortedStore) {
    StoreItem("Zork", "ZORK.BAT", "");
    StoreItem("Flight_Sim", "FS.BAT", "GAMES,FLIGHT SIMS");
    StoreItem("Chess", "CHESS.BAT", "GAMES");
    StoreItem("my_Tool", "TOOL.BAT", "UTILS");
    SortItemList();
    std::vector<std::string> before = Rows();
    WriteItemList();
    NewItemList();
    ReadMenuFile();
    EXPECT_EQ(Rows(), before);
    EXPECT_EQ(NumOfItems, 7);
}

TEST_F(MenuFileTest, EmptyStoreAndEmptyFile) {
    WriteItemList();
    EXPECT_EQ(drives->Read('C', "MENU/MENULIST.DAT"), "");
    StoreItem("Stale", "STALE.BAT", "");
    ReadMenuFile();
    EXPECT_EQ(NumOfItems, 0);
}

TEST_F(MenuFileTest, DamagedFilesLoseOnlyWhatIsBroken) {
    std::string long100(100, 'L');
    struct Case {
        const char* what;
        std::string file;
        std::vector<std::string> rows;
    } cases[] = {
        {"an extra empty line at the end", "Ed\r\nED.BAT\r\n\r\n\r\n", {"Ed|ED.BAT|"}},
        {"the file ends after the batch name", "Ed\r\nED.BAT\r\n\r\nHalf\r\nHALF.BAT\r\n", {"Ed|ED.BAT|"}},
        {"the file ends after a description", "Ed\r\nED.BAT\r\n\r\nHalf", {"Ed|ED.BAT|"}},
        {"a record without a batch name", "None\r\n\r\n\r\nEd\r\nED.BAT\r\n\r\n", {"Ed|ED.BAT|"}},
        {"lines ended by a line feed alone", "Ed\nED.BAT\nGAMES\n", {"[  Sub-Menu GAMES  ]||", "Ed|ED.BAT|GAMES"}},
        {"a CR not before a line feed stays", "E\rd\r\nED.BAT\r\n\r\n", {"E\rd|ED.BAT|"}},
        {"a Ctrl-Z ends the file", "Ed\r\nED.BAT\r\n\r\n\x1aLost\r\nLOST.BAT\r\n\r\n", {"Ed|ED.BAT|"}},
        {"a Ctrl-Z within the last line", "Ed\r\nED.BAT\r\nUT\x1aILS\r\n", {"[  Sub-Menu UT  ]||", "Ed|ED.BAT|UT"}},
        {"a NUL ends a text", std::string("E\0d\r\nED.BAT\r\n\r\n", 15), {"E|ED.BAT|"}},
        {"long lines are cut and later records stay in step",
         long100 + "\r\nVERYLONGBATCHNAME.BAT\r\n" + long100 + "\r\nEd\r\nED.BAT\r\n\r\n",
         {"[  Sub-Menu " + std::string(56, 'L') + "  ]||",
          "Ed|ED.BAT|",
          std::string(56, 'L') + "|VERYLONGBATC|" + std::string(56, 'L')}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteList(c.file);
        ReadMenuFile();
        EXPECT_EQ(Rows(), c.rows);
    }
}

// A catalogue of many read blocks: records of every length, so that line
// ends (and the CR and LF of one line end) fall on every side of a block's
// edge, and a line longer than a whole block among them.  The store loaded
// must be the one that storing the same texts makes.
TEST_F(MenuFileTest, ALargeFileReadsEveryRecordAcrossItsBlocks) {
    std::string file;
    std::vector<std::string> desc, batch, path;
    for (int i = 0; i < 20000; i++) {
        desc.push_back("Program " + std::string(size_t(i % 47), char('a' + i % 26)) + std::to_string(i));
        batch.push_back("P" + std::to_string(i) + ".BAT");
        path.push_back(i % 3 == 0 ? "" : "LEVEL" + std::to_string(i % 7) + (i % 2 ? ",INNER" : ""));
        if (i == 12500) desc.back() = std::string(70000, 'D');
    }
    for (size_t i = 0; i < desc.size(); i++) file += desc[i] + "\r\n" + batch[i] + "\r\n" + path[i] + "\r\n";
    ASSERT_GT(file.size(), 16u * 65536u);
    for (size_t i = 0; i < desc.size(); i++) StoreItem(desc[i].c_str(), batch[i].c_str(), path[i].c_str());
    SortItemList();
    std::vector<std::string> expected = Rows();
    WriteList(file);
    ReadMenuFile();
    EXPECT_EQ(Rows(), expected);
}

// At the start the catalogue is sorted after the first frame: until then
// each level shown is put in order on its own.  Every level must show
// exactly what the whole sort shows, equal descriptions within a level and
// across levels and underscores included, and the store once sorted must
// be the one the whole sort makes; for a file out of order and for the
// file the menu writes.
TEST_F(MenuFileTest, AtTheStartEachLevelShowsWhatTheWholeSortShows) {
    const std::string outOfOrder =
        "Zork\r\nZ1.BAT\r\nGAMES\r\n" "chess\r\nC1.BAT\r\nGAMES,BOARD\r\n" "Editor\r\nE1.BAT\r\n\r\n"
        "Chess\r\nC2.BAT\r\nGAMES,BOARD\r\n" "Zork\r\nZ2.BAT\r\n\r\n" "Apple_Pie\r\nA1.BAT\r\nGAMES\r\n"
        "CHESS\r\nC3.BAT\r\nGAMES\r\n" "Basic\r\nB1.BAT\r\nTOOLS\r\n" "abc\r\nA2.BAT\r\n\r\n";
    auto levels = [] {
        std::vector<std::string> shown;
        for (const char* level : {"", "GAMES", "GAMES,BOARD", "TOOLS"}) {
            snprintf(CurrentSubMenu, sizeof CurrentSubMenu, "%s", level);
            RefreshSubMenu();
            std::string names;
            for (int i = 0; i < NumOfDisplayedItems; i++)
                names += std::string(DisplayedItemList[i].Name) + "/" + DisplayedItemList[i].BatchName + "|";
            shown.push_back(names);
        }
        return shown;
    };
    WriteList(outOfOrder);
    ReadMenuFile();
    std::vector<std::string> sortedRows = Rows(), sortedLevels = levels();

    ReadMenuFileToShow();
    EXPECT_EQ(SortIsPending(), 1);
    EXPECT_EQ(levels(), sortedLevels);
    FinishSort();
    EXPECT_EQ(SortIsPending(), 0);
    EXPECT_EQ(Rows(), sortedRows);
    EXPECT_EQ(levels(), sortedLevels);

    WriteItemList();   // the menu writes it in order
    ReadMenuFileToShow();
    EXPECT_EQ(levels(), sortedLevels);
    FinishSort();
    EXPECT_EQ(Rows(), sortedRows);
}

TEST_F(MenuFileTest, MissingOrUnwritableFileEndsTheProgram) {
    EXPECT_EQ(ExitCodeOf([] { ReadMenuFile(); }), 1);
    EXPECT_EQ(headless::Stdout(), "Cannot open C:\\MENU\\MENULIST.DAT\n");

    headless::ClearStdout();
    CopyProgramPath("Q:\\MENU\\");
    EXPECT_EQ(ExitCodeOf([] { WriteItemList(); }), 1);
    EXPECT_EQ(headless::Stdout(), "Cannot create Q:\\MENU\\MENULIST.DAT\n");
}

}  // namespace
