// Creating a RunProg batch file as a user does it: CREATE NEW BATCH FILE in
// the real dospilot in a terminal, the form filled in with typed keys, and
// the file, MENULIST.DAT and the menu read back afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/keys.h"
#include "tests/support/pty.h"
#include "tests/support/tempdrives.h"

namespace {

const char kMenuKeys[] = "Cursor, letter etc. to move. <ENTER> to run. <SPACE> for info. <ESCAPE> to exit";
const char kFormKeys[] = "<ENTER> Accept, <TAB>/Shift<TAB> Next/Previous field, <ESCAPE> Abandon changes";
const char kCorrect[] = "Are these values correct [Y/N]? ";

const char kMenuList[] =
    "Old Game\r\nGAMES.BAT\r\n\r\n"
    "Text Editor\r\nEDITOR.BAT\r\n\r\n";

using EntryList = std::vector<std::string>;
using Fields = std::vector<std::string>;   // the twelve fields as typed

class BatchFormEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        drives_.Write('C', "MENU/DOSPILOT.CFG", "C:\\BATCH\\\r\nABCD\r\nCD\r\nCD\r\nY");
        drives_.Write('C', "MENU/MENULIST.DAT", kMenuList);
        drives_.Write('C', "BATCH/GAMES.BAT", "@ECHO OFF\r\nCALL RUNPROG Old_Game C: \\GAMES\\OLD\\ OLD    ");
        drives_.Write('C', "BATCH/EDITOR.BAT", "@ECHO OFF\r\nCALL RUNPROG Text_Editor C: \\EDIT\\ EDITOR    ");
        // A rescan would list this file; the form's updates never read it.
        drives_.Write('C', "BATCH/UNSEEN.BAT", "@ECHO OFF\r\nCALL RUNPROG Not_Scanned C: \\EDIT\\ EDITOR    ");
        drives_.Write('C', "BATCH/RUNPROG.BAT", "@ECHO OFF\r\n");
        drives_.Write('C', "GAMES/OLD/OLD.EXE", "program");
        drives_.Write('C', "GAMES/FS5/FS5.EXE", "program");
        drives_.Write('C', "EDIT/EDITOR.EXE", "program");
        drives_.Write('C', "TOOLS/NOTES.EXE", "program");
        std::filesystem::copy_file(BuiltProgram("dospilot"), drives_.Path('C', "MENU/DOSPILOT"));
        std::filesystem::permissions(drives_.Path('C', "MENU/DOSPILOT"), std::filesystem::perms::owner_all);
        term_ = std::make_unique<PtyTerm>(std::vector<std::string>{drives_.Path('C', "MENU/DOSPILOT")},
                                          std::vector<std::string>{"HARBOURNE_DRIVES=" + drives_.DriveTable()},
                                          drives_.Host('C'));
        ASSERT_TRUE(term_->WaitForRow(25, kMenuKeys)) << term_->Screen();
    }

    bool Highlighted(int row) const { return term_->Bg(40, row) == 4 && term_->Fg(40, row) == 15; }

    void Press(const std::string& key) {
        term_->Pump(0.15);
        term_->Type(key);
    }

    bool TypeUntilHighlight(const std::string& key, int row) {
        Press(key);
        term_->WaitUntil([&] { return Highlighted(row); });
        return Highlighted(row);
    }

    // Rows 3 and on of the menu, trimmed, up to the last entry.
    EntryList Entries() const {
        EntryList entries;
        for (int row = 3; row <= 23; row++) {
            std::string text = term_->Row(row);
            size_t first = text.find_first_not_of(' ');
            if (first == std::string::npos) break;
            entries.push_back(text.substr(first, text.find_last_not_of(' ') - first + 1));
        }
        return entries;
    }

    // CREATE NEW BATCH FILE, the next to last entry of the main menu.
    void OpenForm() {
        int rows = (int)Entries().size();
        ASSERT_TRUE(TypeUntilHighlight(kEnd, 2 + rows));
        ASSERT_TRUE(TypeUntilHighlight(kUp, 1 + rows));
        Press(kEnter);
        ASSERT_TRUE(term_->WaitForRow(1, "Create a new batch file")) << term_->Screen();
        ASSERT_TRUE(term_->WaitForRow(25, kFormKeys)) << term_->Screen();
    }

    // Every field typed, Tab after each, Enter in the sub-menu field; a few
    // keys at a time, since the keyboard buffer holds 15 keys, as a BIOS's.
    void TypeFields(const Fields& fields) {
        std::string keys;
        for (size_t i = 0; i < fields.size(); i++) keys += fields[i] + (i + 1 < fields.size() ? kTab : kEnter);
        for (size_t at = 0; at < keys.size(); at += 8) Press(keys.substr(at, 8));
    }

    void AcceptAndWaitForMenu() {
        ASSERT_TRUE(term_->WaitForRow(25, kCorrect)) << term_->Screen();
        Press("y");
        ASSERT_TRUE(term_->WaitForRow(25, kMenuKeys)) << term_->Screen();
        term_->Pump(0.3);
    }

    void Leave() {
        Press(kEscape);
        EXPECT_EQ(1, term_->Wait());
    }

    TempDrives drives_{"CD"};
    std::unique_ptr<PtyTerm> term_;
};

TEST_F(BatchFormEndToEnd, ANewFileInANewTwoLevelSubMenuIsOnTheMenuAtOnce) {
    OpenForm();
    TypeFields({"fs5", "Flight Sim 5", "c", "\\games\\fs5\\", "fs5", "", "", "", "", "", "", "games,flight sims"});
    AcceptAndWaitForMenu();
    EXPECT_EQ((EntryList{"EXIT FROM MENU", "[  Sub-Menu GAMES  ]", "Old Game", "Text Editor",
                         "EDIT SYSTEM CONFIGURATION", "CREATE NEW BATCH FILE", "REFRESH MENU ITEM LIST"}),
              Entries())
        << term_->Screen();
    EXPECT_TRUE(Highlighted(8)) << "the highlight stays on CREATE NEW BATCH FILE";
    EXPECT_EQ("@ECHO OFF\r\nREM Sub-Menu: GAMES,FLIGHT SIMS\r\nCALL RUNPROG Flight_Sim_5 C: \\GAMES\\FS5\\ FS5    ",
              drives_.Read('C', "BATCH/FS5.BAT"));
    EXPECT_EQ("Flight Sim 5\r\nFS5.BAT\r\nGAMES,FLIGHT SIMS\r\n"
              "Old Game\r\nGAMES.BAT\r\n\r\n"
              "Text Editor\r\nEDITOR.BAT\r\n\r\n",
              drives_.Read('C', "MENU/MENULIST.DAT"));

    ASSERT_TRUE(TypeUntilHighlight(kHome, 3));
    ASSERT_TRUE(TypeUntilHighlight(kDown, 4));
    Press(kEnter);
    ASSERT_TRUE(term_->WaitForRow(2, "Sub-Menu: GAMES")) << term_->Screen();
    EXPECT_NE(std::string::npos, term_->Row(5).find("[  Sub-Menu FLIGHT SIMS  ]")) << term_->Screen();
    ASSERT_TRUE(TypeUntilHighlight(kDown, 5));
    Press(kEnter);
    ASSERT_TRUE(term_->WaitForRow(2, "Sub-Menu: GAMES,FLIGHT SIMS")) << term_->Screen();
    EXPECT_NE(std::string::npos, term_->Row(5).find("Flight Sim 5")) << term_->Screen();
    Press(kEscape);
    ASSERT_TRUE(term_->WaitForRow(2, "Sub-Menu: GAMES ")) << term_->Screen();
    Press(kEscape);
    ASSERT_TRUE(term_->WaitForRow(2, "Main Menu:")) << term_->Screen();
    Leave();
}

TEST_F(BatchFormEndToEnd, CommandsArgumentsAndASubMenuAreWrittenLineByLine) {
    OpenForm();
    // A trailing comma names no further level and is not written.
    TypeFields({"notes", "Note Book", "c", "\\tools\\", "notes", "/s x", "", "B", "", "cd \\tools", "pause", "tools,"});
    AcceptAndWaitForMenu();
    EXPECT_EQ("@ECHO OFF\r\nREM Sub-Menu: TOOLS\r\ncd \\tools\r\nCALL RUNPROG Note_Book C: \\TOOLS\\ NOTES /s x  B \r\npause",
              drives_.Read('C', "BATCH/NOTES.BAT"));
    EXPECT_NE(std::string::npos, drives_.Read('C', "MENU/MENULIST.DAT").find("Note Book\r\nNOTES.BAT\r\nTOOLS\r\n"));
    EXPECT_NE(std::string::npos, term_->Screen().find("[  Sub-Menu TOOLS  ]")) << term_->Screen();
    Leave();
}

TEST_F(BatchFormEndToEnd, ANameThatExistsIsWarnedAboutAndReplacedByOneItem) {
    OpenForm();
    TypeFields({"games", "New Game", "c", "\\games\\fs5\\", "fs5", "", "", "", "", "", "", ""});
    ASSERT_TRUE(term_->WaitForRow(25, kCorrect)) << term_->Screen();
    EXPECT_EQ(0u, term_->Row(24).find("WARNING! C:\\BATCH\\GAMES.BAT already exists")) << term_->Screen();
    EXPECT_EQ(4, term_->Bg(1, 24));
    AcceptAndWaitForMenu();
    EXPECT_EQ((EntryList{"EXIT FROM MENU", "New Game", "Text Editor", "EDIT SYSTEM CONFIGURATION",
                         "CREATE NEW BATCH FILE", "REFRESH MENU ITEM LIST"}),
              Entries())
        << term_->Screen();
    EXPECT_EQ("New Game\r\nGAMES.BAT\r\n\r\nText Editor\r\nEDITOR.BAT\r\n\r\n", drives_.Read('C', "MENU/MENULIST.DAT"));
    EXPECT_EQ("@ECHO OFF\r\nCALL RUNPROG New_Game C: \\GAMES\\FS5\\ FS5    ", drives_.Read('C', "BATCH/GAMES.BAT"));
    Leave();
}

TEST_F(BatchFormEndToEnd, AnAbsentProgramIsWrittenButNotListedWhileAbsentOnesAreOmitted) {
    OpenForm();
    TypeFields({"lost", "Lost Program", "c", "\\lost\\", "lost", "", "", "", "", "", "", ""});
    ASSERT_TRUE(term_->WaitForRow(25, kCorrect)) << term_->Screen();
    EXPECT_EQ(0u, term_->Row(24).find("WARNING! Executable not found in specified path")) << term_->Screen();
    AcceptAndWaitForMenu();
    EXPECT_EQ("@ECHO OFF\r\nCALL RUNPROG Lost_Program C: \\LOST\\ LOST    ", drives_.Read('C', "BATCH/LOST.BAT"));
    EXPECT_EQ(kMenuList, drives_.Read('C', "MENU/MENULIST.DAT"));
    EXPECT_EQ((EntryList{"EXIT FROM MENU", "Old Game", "Text Editor", "EDIT SYSTEM CONFIGURATION",
                         "CREATE NEW BATCH FILE", "REFRESH MENU ITEM LIST"}),
              Entries())
        << term_->Screen();
    Leave();
}

TEST_F(BatchFormEndToEnd, AFailedValidationKeepsTheFormAndAbandoningWritesNothing) {
    OpenForm();
    TypeFields({"", "", "", "", "", "", "", "", "", "", "", ""});
    ASSERT_TRUE(term_->WaitForRow(25, "ERROR : You must enter a batch file name!")) << term_->Screen();
    EXPECT_EQ(4, term_->Bg(80, 25));
    ASSERT_TRUE(term_->WaitForRow(25, kFormKeys, 5)) << "back in the form after the pause";
    Press("half");
    Press(kEscape);
    ASSERT_TRUE(term_->WaitForRow(25, "Do you want to abandon changes to batch file [Y/N]? ")) << term_->Screen();
    Press("y");
    ASSERT_TRUE(term_->WaitForRow(25, kMenuKeys)) << term_->Screen();
    EXPECT_EQ(kMenuList, drives_.Read('C', "MENU/MENULIST.DAT"));
    EXPECT_FALSE(drives_.Exists('C', "BATCH/HALF.BAT"));
    Leave();
}

TEST_F(BatchFormEndToEnd, ALinuxProgramLinkedOntoADriveIsFoundAndListed) {
    // The README's recipe: a symbolic link on a drive, then the form.
    drives_.MakeDir('C', "LINUX");
    std::filesystem::create_symlink("/bin/true", drives_.Path('C', "LINUX/HTOP"));
    OpenForm();
    TypeFields({"htop", "Process Viewer", "c", "\\linux\\", "htop", "", "", "", "", "", "", "tools"});
    ASSERT_TRUE(term_->WaitForRow(25, kCorrect)) << term_->Screen();
    EXPECT_EQ(std::string::npos, term_->Screen().find("WARNING!")) << term_->Screen();
    AcceptAndWaitForMenu();
    EXPECT_EQ("@ECHO OFF\r\nREM Sub-Menu: TOOLS\r\nCALL RUNPROG Process_Viewer C: \\LINUX\\ HTOP    ",
              drives_.Read('C', "BATCH/HTOP.BAT"));
    EXPECT_NE(std::string::npos, drives_.Read('C', "MENU/MENULIST.DAT").find("Process Viewer\r\nHTOP.BAT\r\nTOOLS\r\n"));
    Leave();
}

// A new user on an empty drive: the interpreter sets the system up, the
// form adds a program, and the menu runs it through the files it wrote.
TEST(BatchFormFirstStart, ANewUserAddsAProgramWithTheFormAndRunsIt) {
    TempDrives drives{"CD"};
    // The program on D:, so that C: is empty and gets set up.
    drives.Write('D', "TOOLS/HELLO", "#!/bin/sh\necho hello from the form\n");
    std::filesystem::permissions(drives.Path('D', "TOOLS/HELLO"), std::filesystem::perms::owner_all);
    PtyTerm t({BuiltProgram("harbourne")}, {"HARBOURNE_DRIVES=" + drives.DriveTable()}, drives.Host('C'));
    ASSERT_TRUE(t.WaitFor("Type MENU /R to build the menu and start it.")) << t.Screen();
    t.Pump(0.3);
    t.Type("menu /r\r");
    ASSERT_TRUE(t.WaitForRow(25, kMenuKeys, 20)) << t.Screen();
    ASSERT_NE(std::string::npos, t.Row(5).find("CREATE NEW BATCH FILE")) << t.Screen();
    auto press = [&t](const std::string& keys) {
        t.Pump(0.15);
        t.Type(keys);
    };
    press(kDown);
    press(kDown);
    t.WaitUntil([&] { return t.Bg(40, 5) == 4; });
    press(kEnter);
    ASSERT_TRUE(t.WaitForRow(25, kFormKeys)) << t.Screen();
    std::string keys = std::string("hello\tHello\td\t\\tools\\\thello\t\t\t\t\t\tpause\t\r");
    for (size_t at = 0; at < keys.size(); at += 8) press(keys.substr(at, 8));
    ASSERT_TRUE(t.WaitForRow(25, kCorrect)) << t.Screen();
    press("y");
    ASSERT_TRUE(t.WaitForRow(25, kMenuKeys)) << t.Screen();
    ASSERT_TRUE(t.WaitForRow(4, "Hello")) << t.Screen();
    EXPECT_EQ(4, t.Bg(40, 6)) << "the highlight stays on CREATE NEW BATCH FILE";
    press(kHome);
    t.WaitUntil([&] { return t.Bg(40, 3) == 4; });
    press(kDown);
    t.WaitUntil([&] { return t.Bg(40, 4) == 4; });
    press(kEnter);
    ASSERT_TRUE(t.WaitFor("hello from the form", 20)) << t.Screen();
    ASSERT_TRUE(t.WaitFor("Press any key to continue")) << t.Screen();
    press("x");
    ASSERT_TRUE(t.WaitForRow(25, kMenuKeys, 20)) << t.Screen();
    press(kEscape);
    ASSERT_TRUE(t.WaitFor("Enter MENU to return to the menu.", 20)) << t.Screen();
    t.Pump(0.3);
    t.Type("exit 0\r");
    t.Wait(10);
    EXPECT_EQ("@ECHO OFF\r\nCALL RUNPROG Hello D: \\TOOLS\\ HELLO    \r\npause", drives.Read('C', "BATCH/HELLO.BAT"));
}

}  // namespace
