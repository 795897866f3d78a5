// Another session's change of MENULIST.DAT, taken into the menu shown: the
// catalogue read again and the highlight kept on its entry by name.
#include <cstring>
#include <filesystem>
#include <string>

#include "menu/catalogue/menufile.h"
#include "menu/display/displist.h"
#include "tests/menu/menurun.h"

namespace {

const char kTwo[] = "Text Editor\r\nEDITOR.BAT\r\n\r\nZork\r\nZORK.BAT\r\n\r\n";

class FollowTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        drives->Write('C', "MENU/MENULIST.DAT", kTwo);
        ReadMenuFile();
        RefreshSubMenu();
    }
    // Replaced whole, as every writer of the system replaces it.
    void Replace(const std::string& bytes) {
        drives->Write('C', "MENU/MENULIST.NEW", bytes);
        std::filesystem::rename(drives->Path('C', "MENU/MENULIST.NEW"), drives->Path('C', "MENU/MENULIST.DAT"));
    }
    static std::string Highlighted() { return DisplayedItemList[CurrentChoice].Name; }
};

TEST_F(FollowTest, ANewCatalogueOnDiskIsShownWithTheHighlightOnTheSameEntry) {
    CurrentChoice = 2;                                  // Zork
    FirstChoice = 1;
    EXPECT_EQ(0, FollowMenuFile()) << "nothing changed yet";
    Replace(std::string("Adventure\r\nADV.BAT\r\n\r\nBasic\r\nBAS.BAT\r\n\r\n") + kTwo);
    EXPECT_EQ(1, FollowMenuFile());
    EXPECT_EQ("Zork", Highlighted());
    EXPECT_EQ(4, CurrentChoice);
    EXPECT_EQ(3, FirstChoice) << "on the same row of the screen";
    EXPECT_EQ(0, FollowMenuFile()) << "read once";
}

TEST_F(FollowTest, AnEntryThatIsGoneLeavesTheHighlightInPlaceAndAMissingFileChangesNothing) {
    CurrentChoice = 2;                                  // Zork
    Replace("Text Editor\r\nEDITOR.BAT\r\n\r\n");
    EXPECT_EQ(1, FollowMenuFile());
    EXPECT_EQ(2, CurrentChoice);
    EXPECT_EQ("EDIT SYSTEM CONFIGURATION", Highlighted());
    std::filesystem::remove(drives->Path('C', "MENU/MENULIST.DAT"));
    EXPECT_EQ(0, FollowMenuFile());
    EXPECT_EQ(5, NumOfDisplayedItems);
}

}  // namespace
