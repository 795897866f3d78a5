// A tree of programs put on the menu with DOSPILOT /I, as a user does it
// in a terminal: the /L listing first, then the import, the menu showing
// what it wrote and handing a choice off, and a second import that adds
// nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/keys.h"
#include "tests/support/pty.h"
#include "tests/support/tempdrives.h"

namespace {

namespace fs = std::filesystem;

const char kKeyHelp[] = "Cursor, letter etc. to move. <ENTER> to run. <SPACE> for info. <ESCAPE> to exit";

class ImportEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        drives_.Write('C', "MENU/DOSPILOT.CFG", "C:\\BATCH\\\r\nABCD\r\nCD\r\nCD\r\nY");
        fs::copy_file(BuiltProgram("dospilot"), drives_.Path('C', "MENU/DOSPILOT"));
        fs::permissions(drives_.Path('C', "MENU/DOSPILOT"), fs::perms::owner_all);
        drives_.MakeDir('C', "BATCH");
        for (const char* f : {"GAMES/Action/Doom/DOOM.EXE", "GAMES/Action/Doom/SETUP.EXE",
                              "GAMES/Space Trader/TRADER.EXE", "GAMES/X/B.EXE", "GAMES/X/A.EXE",
                              "GAMES/Tools/Editor/edit", "GAMES/Tools/Editor/README"})
            drives_.Write('D', f, "program");
        fs::permissions(drives_.Path('D', "GAMES/Tools/Editor/edit"), fs::perms::owner_all);
    }

    std::unique_ptr<PtyTerm> Start(const std::vector<std::string>& args) {
        std::vector<std::string> argv = {drives_.Path('C', "MENU/DOSPILOT")};
        argv.insert(argv.end(), args.begin(), args.end());
        return std::make_unique<PtyTerm>(argv, std::vector<std::string>{"HARBOURNE_DRIVES=" + drives_.DriveTable()},
                                         drives_.Host('C'));
    }

    // What a run of DOSPILOT printed, and its exit code.
    std::string Run(const std::vector<std::string>& args, int* code) {
        auto term = Start(args);
        *code = term->Wait();
        return term->RawOutput();
    }

    std::vector<std::string> BatchFiles() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(drives_.Path('C', "BATCH"))) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    TempDrives drives_{"CD"};
};

TEST_F(ImportEndToEnd, ListedImportedShownChosenAndNotImportedTwice) {
    const std::string lines =
        "  DOOM.BAT      Doom  (D:\\GAMES\\ACTION\\DOOM\\DOOM, sub-menu ACTION)\r\n"
        "  SPACETRA.BAT  Space Trader  (D:\\GAMES\\SPEFFA~1\\TRADER, main menu)\r\n"
        "  EDITOR.BAT    Editor  (D:\\GAMES\\TOOLS\\EDITOR\\EDIT, sub-menu TOOLS)\r\n"
        "  X.BAT         X  (D:\\GAMES\\X\\A, main menu)\r\n"
        "Chosen from several programs:\r\n"
        "  D:\\GAMES\\X\\  A, of 2 programs: the first in name order\r\n";
    int code = -1;
    std::string listed = Run({"/I", "d:\\games", "/l"}, &code);
    EXPECT_EQ(code, 0);
    EXPECT_NE(listed.find("nothing is written):\r\n" + lines), std::string::npos) << listed;
    EXPECT_NE(listed.find("4 batch files would be written; nothing was written.\r\n"), std::string::npos) << listed;
    EXPECT_TRUE(BatchFiles().empty());

    std::string imported = Run({"/I", "D:\\GAMES\\"}, &code);
    EXPECT_EQ(code, 0);
    EXPECT_NE(imported.find("Importing the programs under D:\\GAMES\\ into C:\\BATCH\\\r\n" + lines), std::string::npos)
        << imported;
    EXPECT_NE(imported.find("4 batch files written; the menu holds 6 entries, one for each sub-menu counted.\r\n"),
              std::string::npos)
        << imported;
    EXPECT_EQ(BatchFiles(), (std::vector<std::string>{"DOOM.BAT", "EDITOR.BAT", "SPACETRA.BAT", "X.BAT"}));

    // On the menu at once; Doom chosen in its sub-menu is handed off.
    auto menu = Start({});
    ASSERT_TRUE(menu->WaitForRow(25, kKeyHelp)) << menu->Screen();
    EXPECT_EQ(Trim(menu->Row(4)), "[  Sub-Menu ACTION  ]");
    EXPECT_EQ(Trim(menu->Row(5)), "[  Sub-Menu TOOLS  ]");
    EXPECT_EQ(Trim(menu->Row(6)), "Space Trader");
    EXPECT_EQ(Trim(menu->Row(7)), "X");
    menu->Type(kDown);
    ASSERT_TRUE(menu->WaitUntil([&] { return MenuHighlightRow(*menu) == 4; })) << menu->Screen();
    menu->Type(kEnter);
    ASSERT_TRUE(menu->WaitUntil([&] { return Trim(menu->Row(5)) == "Doom"; })) << menu->Screen();
    menu->Type(kDown);
    ASSERT_TRUE(menu->WaitUntil([&] { return MenuHighlightRow(*menu) == 5; })) << menu->Screen();
    menu->Type(kEnter);
    EXPECT_EQ(menu->Wait(), 0);
    std::string last = drives_.Read('C', "BATCH/LASTCHCE.BAT");
    EXPECT_NE(last.find("call DOOM.BAT\r\n"), std::string::npos) << last;

    std::string again = Run({"/I", "D:\\GAMES\\"}, &code);
    EXPECT_EQ(code, 0);
    EXPECT_NE(again.find("4 programs already on the menu left alone.\r\nNo batch file written; the menu is as it was.\r\n"),
              std::string::npos)
        << again;
    // The menu's own files came with its run; the import wrote nothing.
    EXPECT_EQ(BatchFiles(), (std::vector<std::string>{"DOOM.BAT", "EDITOR.BAT", "LASTCHCE.BAT", "RUNPROG.BAT",
                                                      "SPACETRA.BAT", "X.BAT"}));
}

}  // namespace
