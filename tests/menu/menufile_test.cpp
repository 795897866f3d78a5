// MENULIST.DAT: the file as written, loading it back, damaged files.
#include <string>
#include <vector>

#include "menu/catalogue/menufile.h"
#include "menu/catalogue/store.h"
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

TEST_F(MenuFileTest, MissingOrUnwritableFileEndsTheProgram) {
    EXPECT_EQ(ExitCodeOf([] { ReadMenuFile(); }), 1);
    EXPECT_EQ(headless::Stdout(), "Cannot open C:\\MENU\\MENULIST.DAT\n");

    headless::ClearStdout();
    CopyProgramPath("Q:\\MENU\\");
    EXPECT_EQ(ExitCodeOf([] { WriteItemList(); }), 1);
    EXPECT_EQ(headless::Stdout(), "Cannot create Q:\\MENU\\MENULIST.DAT\n");
}

}  // namespace
