// Text beyond ASCII as a user meets it: hand-written batch files in code
// page 437 and in UTF-8 through a refresh, descriptions typed as UTF-8 into
// the form, the glyphs read back from the terminal, and a choice in a
// sub-menu with an accented name handed off through the interpreter.
#include <gtest/gtest.h>

#include <cstdlib>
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
const char kRefused[] = "ERROR : That character is not in code page 437 and cannot be stored";

using EntryList = std::vector<std::string>;

std::string RunProgFile(const std::string& desc, const std::string& subMenu = "") {
    std::string text = "@ECHO OFF\r\n";
    if (!subMenu.empty()) text += "REM Sub-Menu: " + subMenu + "\r\n";
    return text + "CALL RUNPROG " + desc + " C: \\U\\ P    ";
}

class TextEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        drives_.Write('C', "MENU/DOSPILOT.CFG", "C:\\BATCH\\\r\nABCD\r\nCD\r\nCD\r\nY");
        drives_.Write('C', "BATCH/RUNPROG.BAT", "@ECHO OFF\r\n");
        drives_.Write('C', "U/P.EXE", "program");
        std::filesystem::copy_file(BuiltProgram("dospilot"), drives_.Path('C', "MENU/DOSPILOT"));
        std::filesystem::permissions(drives_.Path('C', "MENU/DOSPILOT"), std::filesystem::perms::owner_all);
    }

    void Start(const std::vector<std::string>& args) {
        std::vector<std::string> argv = {drives_.Path('C', "MENU/DOSPILOT")};
        argv.insert(argv.end(), args.begin(), args.end());
        term_ = std::make_unique<PtyTerm>(argv, std::vector<std::string>{"HARBOURNE_DRIVES=" + drives_.DriveTable()},
                                          drives_.Host('C'));
        ASSERT_TRUE(term_->WaitForRow(25, kMenuKeys)) << term_->Screen();
    }

    // The menu throws away keys typed before it is ready; a person pauses.
    void Press(const std::string& keys) {
        term_->Pump(0.15);
        term_->Type(keys);
    }

    bool Highlighted(int row) const { return term_->Bg(40, row) == 4 && term_->Fg(40, row) == 15; }

    bool PressUntilHighlight(const std::string& key, int row) {
        Press(key);
        term_->WaitUntil([&] { return Highlighted(row); });
        return Highlighted(row);
    }

    // Rows 3 and on of the menu, trimmed, up to the last entry.
    EntryList Entries() const {
        EntryList entries;
        for (int row = 3; row <= 23 && !Trim(term_->Row(row)).empty(); row++) entries.push_back(Trim(term_->Row(row)));
        return entries;
    }

    TempDrives drives_{"CD"};
    std::unique_ptr<PtyTerm> term_;
};

// Each description as written in the file, and as the terminal shows it.
struct Description {
    const char* file;
    std::string written;
    std::string shown;
};

const Description kDescriptions[] = {
    {"CP437.BAT", "Caf\x82_cr\x8a" "me", "Café crème"},
    {"UTF8.BAT", "Ni\xc3\xb1o_\xc3\xa0_la_plage", "Niño à la plage"},
    {"BOXES.BAT", "\xe2\x95\x94\xe2\x95\x90\xe2\x95\x97_\xc2\xbd_\xce\xb1", "╔═╗ ½ α"},
    {"BOXES437.BAT", "\xc9\xcd\xbb_\xab_\xe0_437", "╔═╗ ½ α 437"},
};

TEST_F(TextEndToEnd, ARefreshReadsCodePage437AndUtf8AlikeAndNamesWhatItLeavesOut) {
    for (const Description& d : kDescriptions) drives_.Write('C', std::string("BATCH/") + d.file, RunProgFile(d.written));
    // One sub-menu, written in either way and either case.
    drives_.Write('C', "BATCH/SUB437.BAT", RunProgFile("Jeu", "jeux vid\x82o"));
    drives_.Write('C', "BATCH/SUBUTF8.BAT", RunProgFile("Autre", "Jeux vid\xc3\xa9o"));
    drives_.Write('C', "BATCH/EURO.BAT", RunProgFile("Prix_\xe2\x82\xac"));
    Start({"/R"});
    EXPECT_EQ((EntryList{"EXIT FROM MENU", "[  Sub-Menu JEUX VIDÉO  ]", "Café crème", "Niño à la plage", "╔═╗ ½ α",
                         "╔═╗ ½ α 437", "EDIT SYSTEM CONFIGURATION", "CREATE NEW BATCH FILE",
                         "REFRESH MENU ITEM LIST"}),
              Entries())
        << term_->Screen();
    for (const Description& d : kDescriptions) EXPECT_NE(term_->Screen().find(d.shown), std::string::npos) << d.file;

    ASSERT_TRUE(PressUntilHighlight(kEnd, 11));
    Press(kEnter);
    ASSERT_TRUE(term_->WaitForRow(25, "Press any key to return to menu....")) << term_->Screen();
    EXPECT_EQ(Trim(term_->Row(13)), "The Menu Item List has been Refreshed!");
    EXPECT_EQ(Trim(term_->Row(15)), "1 batch file was left out of the menu:");
    EXPECT_EQ(Trim(term_->Row(16)), "A character that code page 437 lacks (1): EURO.BAT");
    Press("x");
    ASSERT_TRUE(term_->WaitForRow(25, kMenuKeys)) << term_->Screen();

    ASSERT_TRUE(PressUntilHighlight(kHome, 3));
    ASSERT_TRUE(PressUntilHighlight(kDown, 4));
    Press(kEnter);
    ASSERT_TRUE(term_->WaitForRow(2, "Sub-Menu: JEUX VIDÉO")) << term_->Screen();
    EXPECT_EQ((EntryList{"EXIT FROM MENU", "[  Return to the Main Menu  ]", "Autre", "Jeu", "EDIT SYSTEM CONFIGURATION",
                         "CREATE NEW BATCH FILE", "REFRESH MENU ITEM LIST"}),
              Entries())
        << term_->Screen();
    Press(kEscape);
    ASSERT_TRUE(term_->WaitForRow(2, "Main Menu:")) << term_->Screen();
    Press(kEscape);
    EXPECT_EQ(1, term_->Wait());
}

// The form takes what a UTF-8 terminal sends for an accented letter, shows
// it, and writes it to the batch file in code page 437; the sub-menu goes
// to upper case with it.  The euro sign is refused on the error row.
TEST_F(TextEndToEnd, TheFormTakesUtf8AndRefusesWhatCodePage437Lacks) {
    drives_.Write('C', "MENU/MENULIST.DAT", "");
    Start({});
    ASSERT_TRUE(PressUntilHighlight(kEnd, 6));
    ASSERT_TRUE(PressUntilHighlight(kUp, 5));
    Press(kEnter);
    ASSERT_TRUE(term_->WaitForRow(25, kFormKeys)) << term_->Screen();
    Press(std::string("creme") + kTab);
    Press("Cr\xc3\xa8me br");
    Press("\xc3\xbbl\xc3\xa9" "e");
    ASSERT_TRUE(term_->WaitForRow(4, " Program description : Crème brûlée")) << term_->Screen();
    Press("\xe2\x82\xac");
    ASSERT_TRUE(term_->WaitForRow(25, kRefused)) << term_->Screen();
    EXPECT_EQ(4, term_->Bg(80, 25));
    ASSERT_TRUE(term_->WaitForRow(25, kFormKeys, 5)) << "the form's keys back after the pause";
    EXPECT_EQ(Trim(term_->Row(4)), "Program description : Crème brûlée");
    Press(std::string(kTab) + "c" + kTab + "\\u\\" + kTab + "p" + kTab);
    Press(std::string(kTab) + kTab + kTab + kTab + kTab + kTab);
    Press("jeux vid\xc3\xa9o\r");
    ASSERT_TRUE(term_->WaitForRow(25, "Are these values correct [Y/N]? ")) << term_->Screen();
    Press("y");
    ASSERT_TRUE(term_->WaitForRow(25, kMenuKeys)) << term_->Screen();
    EXPECT_EQ("@ECHO OFF\r\nREM Sub-Menu: JEUX VID\x90O\r\nCALL RUNPROG Cr\x8a" "me_br\x96l\x82" "e C: \\U\\ P    ",
              drives_.Read('C', "BATCH/CREME.BAT"));
    EXPECT_EQ("Cr\x8a" "me br\x96l\x82" "e\r\nCREME.BAT\r\nJEUX VID\x90O\r\n", drives_.Read('C', "MENU/MENULIST.DAT"));
    EXPECT_EQ(Trim(term_->Row(4)), "[  Sub-Menu JEUX VIDÉO  ]") << term_->Screen();
    Press(kEscape);
    EXPECT_EQ(1, term_->Wait());
}

// The whole system: a program in a sub-menu named with an accent, found by
// an accented word on the find line, run through LASTCHCE.BAT and MENU.BAT;
// the menu comes back in that sub-menu on that program.
TEST(TextSystem, AChoiceInAnAccentedSubMenuComesBackThere) {
    TempDrives drives{"CD"};
    std::string cmd = std::string("BUILD_DIR='") + HARBOURNE_BIN_DIR + "' '" + HARBOURNE_SOURCE_DIR +
                      "/scripts/demo' --make-drives '" + drives.Root() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    drives.Write('C', "BATCH/CAFE.BAT", "@ECHO OFF\r\nREM Sub-Menu: Caf\xc3\xa9\r\nCALL RUNPROG Cr\xc3\xa8me C: \\DEMO\\ HELLO");
    PtyTerm t({BuiltProgram("harbourne")}, {"HARBOURNE_DRIVES=" + drives.DriveTable()}, drives.Host('C'));
    ASSERT_TRUE(t.WaitForRow(25, kMenuKeys, 20)) << t.Screen();
    ASSERT_TRUE(t.WaitFor("[  Sub-Menu CAFÉ  ]")) << t.Screen();
    t.Pump(0.3);
    t.Type("/");
    ASSERT_TRUE(t.WaitForRow(24, "Find: ")) << t.Screen();
    t.Type("CR\xc3\x88");                      // È is no letter of code page 437: nothing found
    ASSERT_TRUE(t.WaitForRow(24, "Find: CR")) << t.Screen();
    t.Type("\x08\x08" "cr\xc3\xa8");
    ASSERT_TRUE(t.WaitForRow(24, "Find: crè")) << t.Screen();
    ASSERT_TRUE(t.WaitForRow(3, "  Crème")) << t.Screen();
    EXPECT_EQ(Trim(t.Row(3).substr(40)), "CAFÉ");
    t.Type("\r");
    ASSERT_TRUE(t.WaitFor("HELLO: Hello, world, from the Harbourne demo!", 20)) << t.Screen();
    EXPECT_NE(drives.Read('C', "BATCH/LASTCHCE.BAT").find("set SM=CAF\x90\r\n"), std::string::npos);
    t.Type("x");
    ASSERT_TRUE(t.WaitForRow(2, "Sub-Menu: CAFÉ", 20)) << t.Screen();
    t.WaitUntil([&] { return t.Bg(40, 5) == 4; });
    EXPECT_EQ(Trim(t.Row(5)), "Crème");
    EXPECT_EQ(4, t.Bg(40, 5)) << "the highlight on the program";
    t.Type("\x1b");
    ASSERT_TRUE(t.WaitForRow(2, "Main Menu:")) << t.Screen();
    t.Type("\x1b");
    ASSERT_TRUE(t.WaitFor("Enter MENU to return to the menu.", 20)) << t.Screen();
    t.Pump(0.3);
    t.Type("exit 0\r");
    EXPECT_EQ(0, t.Wait(10));
}

}  // namespace
