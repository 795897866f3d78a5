// The item information screen: the body for every kind of entry, the item
// layout and its colours, the footers, the keys that close it, and the
// maintenance keys that leave it open or close it.
#include <string>

#include "menu/catalogue/store.h"
#include "menu/config/config.h"
#include "menu/display/displist.h"
#include "menu/display/infoline.h"
#include "menu/screens/iteminfo.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "tests/menu/menurun.h"

namespace {

const char kItemKeys[] = "Alt-E:Edit Batch, Alt-D:Delete Batch, Alt-X:Delete PROGRAM, any other key:Done";
const char kAnyKey[] = "Press a key to continue....";

class ItemInfoTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        snprintf(PathToBatch, sizeof PathToBatch, "C:\\BATCH\\");
        snprintf(StandardDriveList, sizeof StandardDriveList, "CD");
        snprintf(OmitAbsentPrograms, sizeof OmitAbsentPrograms, "N");
        drives->Write('C', "BATCH/FULL.BAT",
                      "@ECHO OFF\r\nREM Sub-Menu: GAMES\r\nCD \\WORK\r\nCALL RUNPROG Full_Item D: \\APPS\\FULL\\ FULL "
                      "-a -b c d\r\nPAUSE");
        drives->Write('C', "BATCH/BARE.BAT", "CALL RUNPROG Bare_Item C: \\BARE\\ BARE");
        drives->Write('C', "BATCH/NORUN.BAT", "@ECHO OFF\r\nECHO no runprog line here\r\n");
        drives->Write('C', "BATCH/EURO.BAT", "CALL RUNPROG Euro_\xe2\x82\xac C: \\EURO\\ EURO");
        StoreItem("Full_Item", "FULL.BAT", "GAMES");
        StoreItem("Flight", "FS.BAT", "GAMES,FLIGHT SIMS");
        StoreItem("Bare_Item", "BARE.BAT", "");
        StoreItem("Gone_Item", "GONE.BAT", "");
        StoreItem("No_RunProg", "NORUN.BAT", "");
        StoreItem("Euro", "EURO.BAT", "");
        SortItemList();
        TextMode(3);
        SetupInfoLine();
    }
    static void Open(const char* subMenu) {
        snprintf(CurrentSubMenu, sizeof CurrentSubMenu, "%s", subMenu);
        RefreshSubMenu();
    }
    static int IndexOf(const char* name) {
        for (int i = 0; i < NumOfDisplayedItems; i++)
            if (std::string(DisplayedItemList[i].Name) == name) return i;
        return -1;
    }
    static std::string Trim(std::string s) { return s.erase(s.find_last_not_of(' ') + 1); }
    static std::string Row(int r) { return Trim(headless::Row(r)); }
    // Opens the screen on entry i; check runs while it waits, then `keys`.
    static void ShowAndCheck(int i, const std::function<void()>& check, std::initializer_list<int> keys = {'x'}) {
        headless::Idle(1);
        headless::Action(check);
        for (int k : keys) {
            headless::Idle(1);
            headless::Key(k < 256 ? AsciiKeyCode((unsigned char)k) : k);
        }
        DisplayItemInfo(i, 0);
        EXPECT_EQ(headless::Pending(), 0u) << "every check ran and every key was read";
    }
};

TEST_F(ItemInfoTest, EveryKindOfEntryHasItsBody) {
    struct Case {
        const char* level;
        int index;                      // from the end when negative
        const char *row3, *row4;
    } cases[] = {
        {"", 0, " Selecting this item should return you to the parent process, usually DOS!", ""},
        {"", -1, " Selecting this item causes the Menu program to refresh the list of menu items",
         " by scanning all of the batch files in the path C:\\BATCH\\ for RunProg files."},
        {"", -2, " Selecting this option allows you to create a new RunProg batch file by",
         " entering the batch name and the necessary RunProg parameters."},
        {"", -3, " Selecting this option allows you to edit the current configuration of",
         " Harbourne by editting the file DOSPILOT.CFG."},
        {"", 1, " Selecting this option will take you to a Sub-Menu of the current one,", " namely GAMES."},
        {"GAMES", 1, " Selecting this option will take you back to the Main Menu.", ""},
        {"GAMES", 2, " Selecting this option will take you to a Sub-Menu of the current one,", " namely FLIGHT SIMS."},
        {"GAMES,FLIGHT SIMS", 1, " Selecting this option will take you back to the Sub-Menu,", " GAMES."},
    };
    for (const Case& c : cases) {
        Open(c.level);
        int i = c.index < 0 ? NumOfDisplayedItems + c.index : c.index;
        ShowAndCheck(i, [&] {
            EXPECT_EQ(Row(1), "Program Information") << c.row3;
            EXPECT_EQ(headless::Attr(80, 1), 0x1F);
            EXPECT_EQ(Row(3), c.row3);
            EXPECT_EQ(Row(4), c.row4) << c.row3;
            EXPECT_EQ(Row(25), kAnyKey) << c.row3;
            EXPECT_EQ(headless::Attr(80, 25), 0x1F);
        });
    }
}

TEST_F(ItemInfoTest, ARunProgItemShowsEveryWordLabelsGreyValuesWhite) {
    Open("GAMES");
    ShowAndCheck(IndexOf("Full Item"), [] {
        EXPECT_EQ(Row(3), " Batch file name     : FULL.BAT");
        EXPECT_EQ(Row(5), " Program Description : Full Item");
        EXPECT_EQ(Row(7), " Program drive       : D:");
        EXPECT_EQ(Row(9), " Program path        : \\APPS\\FULL\\");
        EXPECT_EQ(Row(11), " Program executable  : FULL");
        EXPECT_EQ(Row(13), " Arguments passed to the program by the batch file:");
        EXPECT_EQ(Row(14), " Argument #1         : -a");
        EXPECT_EQ(Row(17), " Argument #4         : d");
        EXPECT_EQ(Row(19), " Pre-execute command : CD \\WORK");
        EXPECT_EQ(Row(21), " Post-execute command: PAUSE");
        EXPECT_EQ(Row(23), " Program Sub-Menu(s) : GAMES");
        EXPECT_EQ(Row(25), kItemKeys);
        EXPECT_EQ(headless::Attr(2, 7), 0x07);
        EXPECT_EQ(headless::Attr(24, 7), 0x0F);
        EXPECT_EQ(headless::Attr(23, 23), 0x07);
        EXPECT_EQ(headless::Attr(24, 23), 0x0F);
    });
    Open("");
    ShowAndCheck(IndexOf("Bare Item"), [] {
        EXPECT_EQ(Row(13), " No arguments are passed to the executable by the batch file.");
        for (int r = 14; r <= 17; r++) EXPECT_EQ(Row(r), "") << r;
        EXPECT_EQ(Row(19), " There is no pre-execution command");
        EXPECT_EQ(Row(21), " There is no post-execution command");
        EXPECT_EQ(Row(23), " The program is displayed in the Main Menu");
    });
}

TEST_F(ItemInfoTest, AFileThatIsNoRunProgFileSaysSo) {
    Open("");
    for (const char* name : {"Gone Item", "No RunProg", "Euro"}) {
        int i = IndexOf(name);
        std::string file = std::string("C:\\BATCH\\") + DisplayedItemList[i].BatchName;
        std::string why = std::string(name) == "Euro" ? " holds a character that code page 437 lacks!"
                                                      : " is not a RunProg batch file!";
        ShowAndCheck(i, [&] {
            EXPECT_EQ(Row(3), " Batch file name     : " + std::string(DisplayedItemList[i].BatchName));
            EXPECT_EQ(Row(5), " Program Description : " + std::string(name));
            EXPECT_EQ(Row(7), "");
            EXPECT_EQ(Row(22), " " + file + why);
            EXPECT_EQ(Row(23), " No further information is available.");
            EXPECT_EQ(Row(24), "") << "the parser's message is wiped";
            EXPECT_EQ(Row(25), kItemKeys);
        });
    }
}

TEST_F(ItemInfoTest, MaintenanceKeysOnAnEntryWithoutBatchFileOnlyClose) {
    Open("GAMES");
    for (int key : {KEY_ALT_E, KEY_ALT_D, KEY_ALT_X}) {
        ShowAndCheck(1, [] { EXPECT_EQ(Row(25), kAnyKey); }, {key});
        EXPECT_EQ(headless::Pending(), 0u);
        EXPECT_EQ(Row(2), "Sub-Menu: GAMES") << "the menu is drawn again";
    }
}

TEST_F(ItemInfoTest, ANoToAltDKeepsTheScreenWithItsFirstParseAndAYesClosesIt) {
    Open("GAMES");
    int i = IndexOf("Full Item");
    CurrentChoice = (short)i;
    headless::Idle(1);
    // While the screen is open the file changes: the screen keeps what it read.
    headless::Action([&] { drives->Write('C', "BATCH/FULL.BAT", "CALL RUNPROG Other E: \\X\\ X"); });
    headless::Idle(1);
    headless::Key(KEY_ALT_D);
    headless::Idle(1);
    headless::Keys("n");
    headless::Idle(1);
    headless::Action([] {
        EXPECT_EQ(Row(7), " Program drive       : D:");
        EXPECT_EQ(Row(25), kItemKeys) << "the information screen again, not the menu";
    });
    headless::Key(KEY_ALT_D);
    headless::Idle(1);
    headless::Keys("y");
    DisplayItemInfo(i, 0);
    EXPECT_EQ(headless::Pending(), 0u);
    EXPECT_FALSE(drives->Exists('C', "BATCH/FULL.BAT"));
    EXPECT_EQ(Row(2), "Sub-Menu: GAMES");
    EXPECT_EQ(IndexOf("Full Item"), -1);
    EXPECT_EQ(headless::Row(3).find("EXIT FROM MENU") != std::string::npos, true);
}

TEST_F(ItemInfoTest, TheSaverRunsAfterAMinuteAndTheScreenWaitsOn) {
    Open("");
    int i = IndexOf("Bare Item");
    headless::Idle(61);
    headless::Action([] { EXPECT_EQ(Row(25), "") << "the saver is showing"; });
    headless::Key(AsciiKeyCode('q'));       // ends the saver, not the screen
    headless::Idle(1);
    headless::Action([] { EXPECT_EQ(Row(3), " Batch file name     : BARE.BAT"); });
    headless::Idle(1);
    headless::Key(KEY_ESCAPE);
    DisplayItemInfo(i, 0);
    EXPECT_EQ(headless::Pending(), 0u);
    EXPECT_EQ(Row(2), "Main Menu:");
}

}  // namespace
