// Editing the batch file of a displayed entry (Alt-E on the information
// screen): the form filled from the entry and its parsed file, renaming,
// moving between sub-menus with the climb, and the order of the writes.
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "menu/catalogue/menufile.h"
#include "menu/catalogue/parser.h"
#include "menu/catalogue/store.h"
#include "menu/display/displist.h"
#include "menu/maintenance/batchform.h"
#include "menu/maintenance/maintenance.h"
#include "platform/console.h"
#include "platform/files.h"
#include "tests/menu/menurun.h"
#include "tests/support/smalldisk.h"

namespace {

enum { KEY_DEL = 0x5300, KEY_END = 0x4F00, KEY_HOME = 0x4700, KEY_BACKSPACE = 0x0E08, KEY_ESCAPE = 0x011B };

const char kGamesFile[] =
    "@ECHO OFF\r\nREM Sub-Menu: GAMES\r\nCD \\GAMES\r\nCALL RUNPROG Game_Two C: \\GAMES\\UW2\\ UW2 /a   \r\npause";
const char kFsFile[] = "@ECHO OFF\r\nREM Sub-Menu: GAMES,FLIGHT SIMS\r\nCALL RUNPROG Flight_Sim C: \\GAMES\\FS\\ FS    ";
const char kFourArguments[] = "@ECHO OFF\r\nCALL RUNPROG Four C: \\GAMES\\FS\\ FS A B C D";

const char kGamesItem[] = "Game Two\r\nGAMES.BAT\r\nGAMES\r\n";
const char kFsItem[] = "Flight Sim\r\nFS.BAT\r\nGAMES,FLIGHT SIMS\r\n";
const char kEditorItem[] = "Text Editor\r\nEDIT.BAT\r\n\r\n";

class EditViewedTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        SetDefaultConfig();
        DeriveDriveCharSet();
        TextMode(3);
        drives->Write('C', "GAMES/UW2/UW2.EXE", "program");
        drives->Write('C', "GAMES/FS/FS.EXE", "program");
        drives->Write('C', "EDIT/EDIT.EXE", "program");
        drives->Write('C', "BATCH/GAMES.BAT", kGamesFile);
        drives->Write('C', "BATCH/FS.BAT", kFsFile);
        drives->Write('C', "BATCH/EDIT.BAT", "@ECHO OFF\r\nCALL RUNPROG Text_Editor C: \\EDIT\\ EDIT    ");
        drives->Write('C', "BATCH/FOUR.BAT", kFourArguments);
    }
    void Catalogue(const std::string& menuList) {
        drives->Write('C', "MENU/MENULIST.DAT", menuList);
        ReadMenuFile();
    }
    // The level opened, the entry of batchName highlighted and its file
    // parsed, as the information screen leaves them for Alt-E.
    int Open(const char* level, const char* batchName) {
        snprintf(CurrentSubMenu, sizeof CurrentSubMenu, "%s", level);
        RefreshSubMenu();
        for (int i = 0; i < NumOfDisplayedItems; i++) {
            if (strcmp(DisplayedItemList[i].BatchName, batchName) != 0) continue;
            CurrentChoice = (short)i;
            return i;
        }
        ADD_FAILURE() << batchName << " is not shown in '" << level << "'";
        return 0;
    }
    short Edit(int index) {
        char name[LINE_BUF];
        snprintf(name, sizeof name, "%s%s", PathToBatch, DisplayedItemList[index].BatchName);
        return EditViewedBatch(ParseBatch(name), index);
    }
    // Enter through fields 0 to 10, Enter in the sub-menu field, then "y".
    static void AcceptRest(int fromField) {
        for (int n = fromField; n < NUM_BATCH_FIELDS; n++) headless::Keys("\n");
        headless::Keys("y");
    }
    static void ClearField(int length) {
        headless::Key(KEY_END);
        for (int i = 0; i < length; i++) headless::Key(KEY_BACKSPACE);
    }
    static std::vector<std::string> BatchNames() {
        std::vector<std::string> names;
        for (int i = 0; i < NumOfItems; i++)
            if (ItemList[i].BatchName[0]) names.push_back(ItemList[i].BatchName);
        return names;
    }
    static std::string Trimmed(std::string row) {
        while (!row.empty() && row.back() == ' ') row.pop_back();
        return row;
    }
};

TEST_F(EditViewedTest, TheFormShowsTheEntryAndTheWordsOfItsFile) {
    Catalogue(std::string(kGamesItem) + kEditorItem);
    // An earlier parse with four arguments leaves words behind that the
    // one-argument file must not show.
    ParseBatch("C:\\BATCH\\FOUR.BAT");
    int index = Open("GAMES", "GAMES.BAT");
    std::vector<std::string> rows;
    headless::Action([&] {
        for (int r = 1; r <= 22; r++) rows.push_back(Trimmed(headless::Row(r)));
    });
    headless::Key(KEY_ESCAPE);
    headless::Keys("y");
    EXPECT_EQ(0, Edit(index));
    ASSERT_EQ(22u, rows.size());
    EXPECT_EQ("Edit/Rename an existing batch file", rows[0]);
    EXPECT_EQ(0x1F, headless::Attr(80, 1) & 0xFF) << "the title row is white on blue to its end";
    EXPECT_EQ(" Batch file name     : GAMES", rows[1]);
    EXPECT_EQ(" Program description : Game Two", rows[3]);
    EXPECT_EQ(" Program drive       : C", rows[5]);
    EXPECT_EQ(" Program path        : \\GAMES\\UW2\\", rows[7]);
    EXPECT_EQ(" Program executable  : UW2", rows[9]);
    EXPECT_EQ(" Argument #1         : /a", rows[12]);
    EXPECT_EQ(" Argument #2         :", rows[13]);
    EXPECT_EQ(" Argument #4         :", rows[15]);
    EXPECT_EQ(" Pre-execute command : CD \\GAMES", rows[17]);
    EXPECT_EQ(" Post-execute command: pause", rows[19]);
    EXPECT_EQ(" Program Sub-Menu(s) : GAMES", rows[21]);
    // Abandoned: nothing written, nothing changed.
    EXPECT_EQ(kGamesFile, drives->Read('C', "BATCH/GAMES.BAT"));
    EXPECT_EQ(std::string(kGamesItem) + kEditorItem, drives->Read('C', "MENU/MENULIST.DAT"));
    EXPECT_EQ((std::vector<std::string>{"GAMES.BAT", "EDIT.BAT"}), BatchNames());
}

TEST_F(EditViewedTest, RenamingGamesToPlayDeletesTheOldFileAndKeepsOneItem) {
    struct Case {
        const char* what;
        bool programThere;
        std::vector<std::string> items;
        const char* level;
    } cases[] = {
        {"program found", true, {"PLAY.BAT", "EDIT.BAT"}, "GAMES"},
        {"program gone while absent ones are omitted", false, {"EDIT.BAT"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        drives->Write('C', "BATCH/GAMES.BAT", kGamesFile);
        if (!c.programThere) std::filesystem::remove(drives->Path('C', "GAMES/UW2/UW2.EXE"));
        Catalogue(std::string(kGamesItem) + kEditorItem);
        int index = Open("GAMES", "GAMES.BAT");
        for (int i = 0; i < 5; i++) headless::Key(KEY_DEL);
        headless::Keys("play");
        AcceptRest(0);
        EXPECT_EQ(1, Edit(index));
        EXPECT_FALSE(drives->Exists('C', "BATCH/GAMES.BAT"));
        EXPECT_EQ(kGamesFile, drives->Read('C', "BATCH/PLAY.BAT"));
        EXPECT_EQ(c.items, BatchNames());
        std::string list = drives->Read('C', "MENU/MENULIST.DAT");
        EXPECT_EQ(c.programThere, list.find("Game Two\r\nPLAY.BAT\r\nGAMES\r\n") != std::string::npos) << list;
        EXPECT_EQ(std::string::npos, list.find("GAMES.BAT"));
        EXPECT_STREQ(c.level, CurrentSubMenu);
    }
}

TEST_F(EditViewedTest, EditingWithoutRenamingRewritesTheSameFileAndKeepsTheHighlight) {
    Catalogue(std::string(kGamesItem) + kEditorItem);
    int index = Open("GAMES", "GAMES.BAT");
    headless::Keys("\n");
    headless::Key(KEY_END);
    headless::Keys(" II");
    AcceptRest(1);
    EXPECT_EQ(1, Edit(index));
    EXPECT_EQ("@ECHO OFF\r\nREM Sub-Menu: GAMES\r\nCD \\GAMES\r\nCALL RUNPROG Game_Two_II C: \\GAMES\\UW2\\ UW2 /a   \r\npause",
              drives->Read('C', "BATCH/GAMES.BAT"));
    EXPECT_EQ(std::string("Game Two II\r\nGAMES.BAT\r\nGAMES\r\n") + kEditorItem, drives->Read('C', "MENU/MENULIST.DAT"));
    EXPECT_STREQ("GAMES", CurrentSubMenu);
    EXPECT_EQ(index, CurrentChoice);
    EXPECT_STREQ("Game Two II", DisplayedItemList[index].Name);
}

TEST_F(EditViewedTest, MovingTheLastItemOfASubMenuClimbsToTheNearestLevelWithEntries) {
    struct Case {
        const char* what;
        std::string menuList;
        const char* lands;
        std::vector<std::string> shown;
    } cases[] = {
        {"GAMES holds nothing else: both sub-menu entries go, the menu is the main menu",
         std::string(kFsItem) + kEditorItem, "",
         {"EXIT FROM MENU", "Flight Sim", "Text Editor", "EDIT SYSTEM CONFIGURATION", "CREATE NEW BATCH FILE",
          "REFRESH MENU ITEM LIST"}},
        {"GAMES keeps an item: the menu is GAMES",
         std::string(kFsItem) + kGamesItem + kEditorItem, "GAMES",
         {"EXIT FROM MENU", "[  Return to the Main Menu  ]", "Game Two", "EDIT SYSTEM CONFIGURATION",
          "CREATE NEW BATCH FILE", "REFRESH MENU ITEM LIST"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        drives->Write('C', "BATCH/FS.BAT", kFsFile);
        Catalogue(c.menuList);
        int index = Open("GAMES,FLIGHT SIMS", "FS.BAT");
        for (int n = 0; n < BF_SUBMENU; n++) headless::Keys("\n");
        ClearField(17);
        AcceptRest(BF_SUBMENU);
        EXPECT_EQ(1, Edit(index));
        EXPECT_EQ("@ECHO OFF\r\nCALL RUNPROG Flight_Sim C: \\GAMES\\FS\\ FS    ", drives->Read('C', "BATCH/FS.BAT"));
        EXPECT_STREQ(c.lands, CurrentSubMenu);
        std::vector<std::string> shown;
        for (int i = 0; i < NumOfDisplayedItems; i++) shown.push_back(DisplayedItemList[i].Name);
        EXPECT_EQ(c.shown, shown);
        for (int i = 0; i < NumOfItems; i++)
            EXPECT_STRNE("[  Sub-Menu FLIGHT SIMS  ]", ItemList[i].Description) << "no way into the emptied level";
    }
}

TEST_F(EditViewedTest, ARenameThatCannotWriteTheNewFileKeepsTheOldOneAndTheCatalogue) {
    // The new name belongs to a read-only file, which cannot be replaced.
    drives->Write('C', "BATCH/PLAY.BAT", "read-only");
    ASSERT_EQ(0, SetReadOnly("C:\\BATCH\\PLAY.BAT"));
    Catalogue(std::string(kGamesItem) + kEditorItem);
    int index = Open("GAMES", "GAMES.BAT");
    for (int i = 0; i < 5; i++) headless::Key(KEY_DEL);
    headless::Keys("PLAY");
    AcceptRest(0);
    EXPECT_EQ(1, ExitCodeOf([&] { Edit(index); }));
    // Written at the cursor, behind the row-25 text, so it runs on.
    std::string screen;
    for (int r = 1; r <= 25; r++) screen += headless::Row(r);
    EXPECT_NE(std::string::npos, screen.find("Cannot create C:\\BATCH\\PLAY.BAT")) << ScreenText();
    EXPECT_EQ(kGamesFile, drives->Read('C', "BATCH/GAMES.BAT"));
    EXPECT_EQ(std::string(kGamesItem) + kEditorItem, drives->Read('C', "MENU/MENULIST.DAT"));
    EXPECT_EQ("read-only", drives->Read('C', "BATCH/PLAY.BAT"));
}

// The batch directory on D: and MENULIST.DAT on C:, each on a disk of its
// own that can be full while the other is not.
TEST_F(EditViewedTest, ARenameOnAFullDiskKeepsTheOldFileAndACatalogueThatNamesAFileThere) {
    struct Case {
        const char* what;
        char fullDrive;
        const char* message;
        bool newFileWritten;
    } cases[] = {
        {"no room for the new batch file", 'D', "Cannot create D:\\BATCH\\PLAY.BAT", false},
        {"no room for MENULIST.DAT", 'C', "Cannot create C:\\MENU\\MENULIST.DAT", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SmallDisk onC(drives->Host('C'), 256), onD(drives->Host('D'), 256);
        if (!onC.Mounted()) GTEST_SKIP() << onC.Why();
        snprintf(PathToBatch, sizeof PathToBatch, "D:\\BATCH\\");
        drives->Write('C', "GAMES/UW2/UW2.EXE", "program");
        drives->Write('C', "EDIT/EDIT.EXE", "program");
        drives->Write('D', "BATCH/GAMES.BAT", kGamesFile);
        drives->Write('D', "BATCH/EDIT.BAT", "@ECHO OFF\r\nCALL RUNPROG Text_Editor C: \\EDIT\\ EDIT    ");
        Catalogue(std::string(kGamesItem) + kEditorItem);
        int index = Open("GAMES", "GAMES.BAT");
        (c.fullDrive == 'C' ? onC : onD).Fill();
        headless::ClearStdout();
        for (int i = 0; i < 5; i++) headless::Key(KEY_DEL);
        headless::Keys("PLAY");
        AcceptRest(0);
        EXPECT_EQ(1, ExitCodeOf([&] { Edit(index); }));
        std::string screen;
        for (int r = 1; r <= 25; r++) screen += headless::Row(r);
        EXPECT_NE(std::string::npos, screen.find(c.message)) << ScreenText();
        EXPECT_EQ(kGamesFile, drives->Read('D', "BATCH/GAMES.BAT")) << "the old file survives";
        EXPECT_EQ(std::string(kGamesItem) + kEditorItem, drives->Read('C', "MENU/MENULIST.DAT"));
        EXPECT_EQ(c.newFileWritten, drives->Exists('D', "BATCH/PLAY.BAT"));
        ClrScr();
    }
}

TEST_F(EditViewedTest, AHandWrittenFileKeepsEveryLineTheFormHasNoFieldFor) {
    using Edits = std::map<int, std::string>;
    const std::string longLine = "echo " + std::string(200, 'x');
    struct Case {
        const char* what;
        std::string file;
        const char* level;
        Edits edits;
        std::string after;   // "": not rewritten, with the error row
    } cases[] = {
        {"set, pause and echo lines stay where they were",
         "@echo off\r\nset TMP=C:\\TEMP\r\nrem sub-menu: GAMES\r\ncd \\games\r\n"
         "call runprog Old_Name c: \\games\\uw2\\ uw2 /a\r\npause\r\necho done\r\n",
         "GAMES", {{BF_DESCRIPTION, "New Name"}},
         "@echo off\r\nset TMP=C:\\TEMP\r\nrem sub-menu: GAMES\r\ncd \\games\r\n"
         "call runprog New_Name c: \\games\\uw2\\ uw2 /a   \r\npause\r\necho done\r\n"},
        {"the words beyond the fourth argument stay on the line",
         "@ECHO OFF\r\nCALL RUNPROG Old_Name C: \\GAMES\\FS\\ FS A B C D E F", "", {{BF_ARG1, "Z"}},
         "@ECHO OFF\r\nCALL RUNPROG Old_Name C: \\GAMES\\FS\\ FS Z B C D E F"},
        {"a changed pre-execute command takes the place of the old one",
         "@ECHO OFF\r\nset X=1\r\ncd \\games\r\nCALL RUNPROG Old_Name C: \\UTIL\\ ED\r\n", "", {{BF_PRE, "cd \\util"}},
         "@ECHO OFF\r\nset X=1\r\ncd \\util\r\nCALL RUNPROG Old_Name C: \\UTIL\\ ED\r\n"},
        {"a cleared pre-execute command takes only its own line",
         "@ECHO OFF\r\nset X=1\r\ncd \\games\r\nCALL RUNPROG Old_Name C: \\UTIL\\ ED\r\n", "", {{BF_PRE, ""}},
         "@ECHO OFF\r\nset X=1\r\nCALL RUNPROG Old_Name C: \\UTIL\\ ED\r\n"},
        {"a new post-execute command goes right after the call",
         "@ECHO OFF\r\nCALL RUNPROG Old_Name C: \\UTIL\\ ED\r\n\r\necho later\r\n", "", {{BF_POST, "pause"}},
         "@ECHO OFF\r\nCALL RUNPROG Old_Name C: \\UTIL\\ ED\r\npause\r\n\r\necho later\r\n"},
        {"a new sub-menu line goes after @ECHO OFF",
         "@echo off\r\nset A=1\r\nCALL RUNPROG Old_Name C: \\UTIL\\ ED", "", {{BF_SUBMENU, "tools"}},
         "@echo off\r\nREM Sub-Menu: TOOLS\r\nset A=1\r\nCALL RUNPROG Old_Name C: \\UTIL\\ ED"},
        {"an emptied sub-menu line that an earlier one would replace names the main menu",
         "REM Sub-Menu: OLD\r\nREM Sub-Menu: GAMES\r\nCALL RUNPROG Old_Name C: \\UTIL\\ ED", "GAMES", {{BF_SUBMENU, ""}},
         "REM Sub-Menu: OLD\r\nREM Sub-Menu: \r\nCALL RUNPROG Old_Name C: \\UTIL\\ ED"},
        {"nothing changed: the file as it was, in its own case and spacing",
         "@echo off\r\nset A=1\r\ncall  runprog Old_Name c: \\util\\ ed /x\r\npause", "", {},
         "@echo off\r\nset A=1\r\ncall  runprog Old_Name c: \\util\\ ed /x\r\npause"},
        {"a line in UTF-8 that the form leaves alone keeps its bytes",
         "@ECHO OFF\r\necho Caf\xC3\xA9 au lait\r\nCALL RUNPROG Old_Name C: \\UTIL\\ ED\r\n", "",
         {{BF_DESCRIPTION, "New Name"}},
         "@ECHO OFF\r\necho Caf\xC3\xA9 au lait\r\nCALL RUNPROG New_Name C: \\UTIL\\ ED    \r\n"},
        {"a line the parser reads in pieces", "@ECHO OFF\r\n" + longLine + "\r\nCALL RUNPROG Old_Name C: \\UTIL\\ ED\r\n",
         "", {{BF_DESCRIPTION, "New Name"}}, ""},
        {"a tab among the words of the call line", "@ECHO OFF\r\nCALL RUNPROG Old_Name C: \\UTIL\\ ED\t/x\r\n", "",
         {{BF_DESCRIPTION, "New Name"}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        drives->Write('C', "BATCH/HAND.BAT", c.file);
        Catalogue(std::string("Old Name\r\nHAND.BAT\r\n") + c.level + "\r\n");
        int index = Open(c.level, "HAND.BAT");
        if (!c.after.empty()) {
            for (int n = 0; n < NUM_BATCH_FIELDS; n++) {
                auto edit = c.edits.find(n);
                if (edit != c.edits.end()) {
                    ClearField(60);
                    headless::Keys(edit->second.c_str());
                }
                headless::Keys("\n");
            }
            headless::Keys("y");
        }
        EXPECT_EQ(c.after.empty() ? 0 : 1, Edit(index));
        if (c.after.empty()) {
            EXPECT_EQ("ERROR : The batch file holds lines the form cannot keep: edit it by hand!",
                      Trimmed(headless::Row(25)));
            EXPECT_EQ(c.file, drives->Read('C', "BATCH/HAND.BAT"));
        } else {
            EXPECT_EQ(c.after, drives->Read('C', "BATCH/HAND.BAT"));
        }
        EXPECT_EQ(0u, headless::Pending());
        ClrScr();
    }
}

TEST_F(EditViewedTest, AFileThatWasNotReadIsNotEdited) {
    Catalogue(std::string(kGamesItem) + kEditorItem);
    int index = Open("GAMES", "GAMES.BAT");
    int beeps = headless::Beeps();
    EXPECT_EQ(0, EditViewedBatch(0, index));
    EXPECT_EQ("ERROR : The batch file could not be read and cannot be editted!", Trimmed(headless::Row(25)));
    EXPECT_EQ(0x4F, headless::Attr(80, 25));
    EXPECT_EQ(beeps + 1, headless::Beeps());
    EXPECT_EQ(kGamesFile, drives->Read('C', "BATCH/GAMES.BAT"));
    EXPECT_EQ(std::string(kGamesItem) + kEditorItem, drives->Read('C', "MENU/MENULIST.DAT"));
    EXPECT_EQ(6, NumOfDisplayedItems);
}

TEST_F(EditViewedTest, ANameWithoutExtensionFromAHandEditedListIsTakenWholeAndDeletedAsNamed) {
    // Only a hand-edited MENULIST.DAT names a file without ".BAT".
    drives->Write('C', "BATCH/AB", "@ECHO OFF\r\nCALL RUNPROG Short C: \\EDIT\\ EDIT    ");
    Catalogue("Short\r\nAB\r\n\r\n");
    int index = Open("", "AB");
    std::string nameRow;
    headless::Action([&] { nameRow = Trimmed(headless::Row(2)); });
    headless::Key(KEY_END);
    headless::Keys("C");
    AcceptRest(0);
    EXPECT_EQ(1, Edit(index));
    EXPECT_EQ(" Batch file name     : AB", nameRow);
    EXPECT_FALSE(drives->Exists('C', "BATCH/AB"));
    EXPECT_EQ("@ECHO OFF\r\nCALL RUNPROG Short C: \\EDIT\\ EDIT    ", drives->Read('C', "BATCH/ABC.BAT"));
    EXPECT_EQ((std::vector<std::string>{"ABC.BAT"}), BatchNames());
}

}  // namespace
