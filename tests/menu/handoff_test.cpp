// LASTCHCE.BAT, MENU.BAT and the position variables read at start.
#include <cstring>
#include <string>

#include "menu/driver/handoff.h"
#include "tests/menu/menurun.h"

namespace {

class HandoffTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        snprintf(PathToBatch, sizeof PathToBatch, "C:\\BATCH\\");
    }
    // A displayed list of `n` entries; entry `withBatch` names EDITOR.BAT.
    static void FakeList(int n, int withBatch) {
        NumOfDisplayedItems = (short)n;
        for (int i = 0; i < n; i++) {
            snprintf(DisplayedItemList[i].Name, sizeof DisplayedItemList[i].Name, "Entry %d", i);
            DisplayedItemList[i].BatchName[0] = '\0';
        }
        if (withBatch >= 0) snprintf(DisplayedItemList[withBatch].BatchName, 13, "EDITOR.BAT");
    }
};

TEST(AtoiTest, ConvertsLikeTheCLibraryKeptTo16Bits) {
    struct Case {
        const char* text;
        short value;
    } cases[] = {
        {"7", 7}, {"  +12x", 12}, {"\t-3", -3}, {"", 0}, {"abc", 0}, {"- 5", 0},
        {"70000", 4464}, {"32768", -32768}, {"-32769", 32767}, {"99999999999", -6145},
    };
    for (const Case& c : cases) EXPECT_EQ(Atoi(c.text), c.value) << "'" << c.text << "'";
}

TEST_F(HandoffTest, PositionIsRestoredOnlyWhenTheVariablesAgree) {
    const char* unset = nullptr;
    std::string longPath = "A," + std::string(85, 'B');
    struct Case {
        const char* what;
        const char *smd, *sm, *cc, *fc;
        short depth;
        const char* path;
        short current, first;
    } cases[] = {
        {"nothing set", unset, unset, unset, unset, 0, "", 0, 0},
        {"SMD missing: CC and FC are not read", unset, "GAMES", "7", "3", 0, "", 0, 0},
        {"main menu", "0", unset, "7", "3", 0, "", 7, 3},
        {"main menu ignores SM", "0", "GAMES", "7", "3", 0, "", 7, 3},
        {"two levels", "2", "GAMES,FLIGHT SIMS", "4", "1", 2, "GAMES,FLIGHT SIMS", 4, 1},
        {"depth disagrees with SM", "1", "GAMES,FLIGHT SIMS", "4", "1", 0, "", 0, 0},
        {"SM missing", "2", unset, "4", "1", 0, "", 0, 0},
        {"SM empty", "1", "", "4", "1", 0, "", 0, 0},
        {"CC missing", "1", "GAMES", unset, "3", 1, "GAMES", 0, 0},
        {"FC missing", "1", "GAMES", "9", unset, 1, "GAMES", 9, 0},
        {"not numeric reads as 0", "x", "GAMES", "y", "z", 0, "", 0, 0},
        {"SMD -1 without SM", "-1", unset, "4", "1", 0, "", 0, 0},
        {"negative indices", "0", unset, "-5", "-9", 0, "", 0, 0},
        {"SM too long for the path", "2", longPath.c_str(), "4", "1", 0, "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const char* values[] = {c.smd, c.sm, c.cc, c.fc};
        for (int i = 0; i < 4; i++) {
            if (values[i])
                setenv(kPositionVariables[i], values[i], 1);
            else
                unsetenv(kPositionVariables[i]);
        }
        CurrentSubMenu[0] = '\0';
        SubMenuDepth = 5;
        CurrentChoice = FirstChoice = 11;
        ReadPreviousChoices();
        EXPECT_EQ(SubMenuDepth, c.depth);
        EXPECT_STREQ(CurrentSubMenu, c.path);
        EXPECT_EQ(CurrentChoice, c.current);
        EXPECT_EQ(FirstChoice, c.first);
        if (c.depth == 2) {
            EXPECT_STREQ(SubMenu[1], "GAMES");
            EXPECT_STREQ(SubMenu[2], "FLIGHT SIMS");
        }
    }
}

TEST_F(HandoffTest, CommandBatchRecordsThePositionAndCallsTheChoice) {
    struct Case {
        const char* what;
        short depth;
        const char* path;
        short current, first;
        int choice;
        std::string file;
    } cases[] = {
        {"a program of the main menu", 0, "", 7, 3, 7,
         "@echo off\r\nset SMD=0\r\nset SM=\r\nset CC=7\r\nset FC=3\r\ncall EDITOR.BAT\r\n"},
        {"a program of a sub-menu", 2, "GAMES,FLIGHT SIMS", 7, 0, 7,
         "@echo off\r\nset SMD=2\r\nset SM=GAMES,FLIGHT SIMS\r\nset CC=7\r\nset FC=0\r\ncall EDITOR.BAT\r\n"},
        {"leaving the menu", 0, "", 0, 0, 0, "@echo off\r\nset SMD=0\r\nset SM=\r\nset CC=0\r\nset FC=0\r\n"},
        // From a hand-edited MENULIST.DAT: written as is, it would truncate C:\DISK.
        {"a path that would redirect", 1, "TOOLS > DISK|<X", 2, 0, 0,
         "@echo off\r\nset SMD=1\r\nset SM=TOOLS - DISK--X\r\nset CC=2\r\nset FC=0\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeList(12, c.choice == 0 ? -1 : c.choice);
        SubMenuDepth = c.depth;
        snprintf(CurrentSubMenu, sizeof CurrentSubMenu, "%s", c.path);
        CurrentChoice = c.current;
        FirstChoice = c.first;
        WriteCommandBatch(c.choice);
        EXPECT_EQ(drives->Read('C', "BATCH/LASTCHCE.BAT"), c.file);
    }
}

TEST_F(HandoffTest, ABatchNameThatWouldRedirectIsNeverCalledAsItIs) {
    FakeList(12, -1);
    snprintf(DisplayedItemList[4].BatchName, 13, "A>B.BAT");
    WriteCommandBatch(4);
    std::string file = drives->Read('C', "BATCH/LASTCHCE.BAT");
    EXPECT_NE(file.find("\r\ncall A-B.BAT\r\n"), std::string::npos) << file;
}

TEST_F(HandoffTest, MenuBatchIsTheLoopingDriver) {
    WriteMenuBatch();
    EXPECT_EQ(drives->Read('C', "BATCH/MENU.BAT"),
              "@echo off\r\n\r\nrem        Harbourne\r\n\r\n:start\r\ncls\r\ndospilot %1\r\n"
              "if not started goto nomenu\r\n"
              "if errorlevel==1 goto exitmenu\r\ncall lastchce.bat\r\nshift\r\ngoto start\r\n"
              ":exitmenu\r\nif errorlevel==2 if not errorlevel==3 goto end\r\ncall lastchce.bat\r\necho Enter MENU to return to the menu.\r\ngoto end\r\n"
              ":nomenu\r\necho The menu program DOSPILOT could not be started.\r\n:end\r\n");
}

TEST_F(HandoffTest, FilesThatCannotBeCreatedEndTheProgram) {
    snprintf(PathToBatch, sizeof PathToBatch, "Q:\\BATCH\\");
    FakeList(4, -1);
    EXPECT_EQ(ExitCodeOf([] { WriteCommandBatch(0); }), 1);
    EXPECT_EQ(headless::Stdout(), "Cannot create Q:\\BATCH\\LASTCHCE.BAT\n");
    headless::ClearStdout();
    EXPECT_EQ(ExitCodeOf([] { WriteMenuBatch(); }), 1);
    EXPECT_EQ(headless::Stdout(), "Cannot create Q:\\BATCH\\MENU.BAT\n");
}

}  // namespace
