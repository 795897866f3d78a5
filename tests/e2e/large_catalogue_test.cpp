// A collection of 30,000 programs, rebuilt from its RunProg batch files
// with REFRESH MENU ITEM LIST in a real terminal, and walked down to its
// tenth level of sub-menus.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "tests/support/keys.h"
#include "tests/support/pty.h"
#include "tests/support/tempdrives.h"

namespace {

const char kKeyHelp[] = "Cursor, letter etc. to move. <ENTER> to run. <SPACE> for info. <ESCAPE> to exit";
const int kPrograms = 30000;

// Program i lies i % 11 levels deep: L1, L2, ... up to L10
// (the ten names and their commas within the 56 characters of a path).
int DepthOf(int i) { return i % 11; }

std::string SubMenuOf(int depth) {
    std::string path;
    for (int level = 1; level <= depth; level++) path += (level > 1 ? ",L" : "L") + std::to_string(level);
    return path;
}

class LargeCatalogueEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        drives_.Write('C', "MENU/DOSPILOT.CFG", "C:\\BATCH\\\r\nABCD\r\nCD\r\nCD\r\nY");
        drives_.Write('C', "MENU/MENULIST.DAT", "");
        std::filesystem::copy_file(BuiltProgram("dospilot"), drives_.Path('C', "MENU/DOSPILOT"));
        std::filesystem::permissions(drives_.Path('C', "MENU/DOSPILOT"), std::filesystem::perms::owner_all);
        drives_.Write('D', "APPS/PROG.EXE", "program");
        drives_.MakeDir('C', "BATCH");
        for (int i = 0; i < kPrograms; i++) {
            char name[16], desc[24];
            snprintf(name, sizeof name, "P%05d.BAT", i);
            snprintf(desc, sizeof desc, "Program_%05d", i);
            std::string text = "@ECHO OFF\r\n";
            if (DepthOf(i) > 0) text += "REM Sub-Menu: " + SubMenuOf(DepthOf(i)) + "\r\n";
            text += std::string("CALL RUNPROG ") + desc + " X: \\APPS\\ PROG    ";
            std::ofstream(drives_.Path('C', std::string("BATCH/") + name), std::ios::binary) << text;
        }
    }

    TempDrives drives_{"CD"};
    std::unique_ptr<PtyTerm> term_;
};

TEST_F(LargeCatalogueEndToEnd, ThirtyThousandProgramsAreRebuiltAndShownToTheTenthLevel) {
    term_ = std::make_unique<PtyTerm>(std::vector<std::string>{drives_.Path('C', "MENU/DOSPILOT")},
                                      std::vector<std::string>{"HARBOURNE_DRIVES=" + drives_.DriveTable()},
                                      drives_.Host('C'));
    ASSERT_TRUE(term_->WaitForRow(25, kKeyHelp)) << term_->Screen();
    term_->Type(kEnd);
    ASSERT_TRUE(term_->WaitUntil([&] { return MenuHighlightRow(*term_) == 6; })) << term_->Screen();
    term_->Type(kEnter);
    ASSERT_TRUE(term_->WaitForRow(25, "Press any key to return to menu....", 60)) << term_->Screen();
    // Every program and the ten sub-menu entries, one store.
    EXPECT_EQ("Sorting 30010 Menu Items....", Trim(term_->Row(5)));
    EXPECT_EQ("The Menu Item List has been Refreshed!", Trim(term_->Row(13)));
    EXPECT_EQ("", Trim(term_->Row(15))) << "nothing was left out";

    // The highlight is on REFRESH MENU ITEM LIST, the last of the main
    // menu's entries: its programs are every eleventh.
    term_->Type(" ");
    ASSERT_TRUE(term_->WaitForRow(25, kKeyHelp)) << term_->Screen();
    int mainPrograms = 0, last = -1;
    for (int i = 0; i < kPrograms; i++)
        if (DepthOf(i) == 0) mainPrograms++, last = i;
    char lastName[24];
    snprintf(lastName, sizeof lastName, "Program %05d", last);
    ASSERT_TRUE(term_->WaitUntil([&] { return Trim(term_->Row(23)) == "REFRESH MENU ITEM LIST"; }))
        << term_->Screen();
    EXPECT_EQ(lastName, Trim(term_->Row(20))) << term_->Screen();
    EXPECT_GT(mainPrograms, 21) << "the main menu fills more than a screen";

    // Down the chain: in every sub-menu the entry after the return entry
    // leads one level deeper.
    term_->Type(kHome);
    ASSERT_TRUE(term_->WaitUntil([&] { return MenuHighlightRow(*term_) == 3; })) << term_->Screen();
    EXPECT_EQ("[  Sub-Menu L1  ]", Trim(term_->Row(4)));
    term_->Type(kDown);
    ASSERT_TRUE(term_->WaitUntil([&] { return MenuHighlightRow(*term_) == 4; })) << term_->Screen();
    term_->Type(kEnter);
    for (int level = 1; level <= 10; level++) {
        const std::string heading = "Sub-Menu: " + SubMenuOf(level);
        ASSERT_TRUE(term_->WaitUntil([&] { return Trim(term_->Row(2)) == heading; })) << term_->Screen();
        if (level == 10) break;
        ASSERT_TRUE(term_->WaitUntil([&] { return MenuHighlightRow(*term_) == 4; })) << term_->Screen();
        EXPECT_EQ("[  Sub-Menu L" + std::to_string(level + 1) + "  ]", Trim(term_->Row(5)));
        term_->Type(kDown);
        ASSERT_TRUE(term_->WaitUntil([&] { return MenuHighlightRow(*term_) == 5; })) << term_->Screen();
        term_->Type(kEnter);
    }
    // The tenth level holds its programs only, the first of them first.
    ASSERT_TRUE(term_->WaitUntil([&] { return Trim(term_->Row(5)) == "Program 00010"; })) << term_->Screen();
    term_->Type(kEnd);
    int deepest = -1;
    for (int i = 0; i < kPrograms; i++)
        if (DepthOf(i) == 10) deepest = i;
    char deepestName[24];
    snprintf(deepestName, sizeof deepestName, "Program %05d", deepest);
    ASSERT_TRUE(term_->WaitUntil([&] { return Trim(term_->Row(20)) == deepestName; })) << term_->Screen();

    std::string list = drives_.Read('C', "MENU/MENULIST.DAT");
    size_t lines = 0;
    for (char c : list) lines += c == '\n';
    EXPECT_EQ(3u * kPrograms, lines);
    // EXIT FROM MENU at the top of every level.
    term_->Type(kHome);
    ASSERT_TRUE(term_->WaitUntil([&] { return MenuHighlightRow(*term_) == 3; })) << term_->Screen();
    term_->Type(kEnter);
    EXPECT_EQ(1, term_->Wait());
}

}  // namespace
