// Two sessions on one set of drives, as two terminal windows that each
// start harbourne: a choice runs only in the session that made it, each
// session comes back at its own place, and neither loses the other's
// changes of the catalogue.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/keys.h"
#include "tests/support/pty.h"
#include "tests/support/tempdrives.h"
#include "tests/support/texts.h"

namespace fs = std::filesystem;

namespace {

const char kKeyHelp[] = "Cursor, letter etc. to move. <ENTER> to run. <SPACE> for info. <ESCAPE> to exit";
const char kFormKeys[] = "<ENTER> Accept, <TAB>/Shift<TAB> Next/Previous field, <ESCAPE> Abandon changes";
const char kLeft[] = "Enter MENU to return to the menu.";

// Main menu: 0 EXIT, 1 Quick, 2 Run Counter, 3 Zeta, then the three tail
// entries.  Quick and Zeta record the session they ran in and end; Run
// Counter records it and waits for a key.
const char kMenuList[] =
    "Quick\r\nQUICK.BAT\r\n\r\n"
    "Run Counter\r\nCOUNT.BAT\r\n\r\n"
    "Zeta\r\nZETA.BAT\r\n\r\n";

class TwoSessions : public ::testing::Test {
protected:
    TempDrives drives{"C"};

    void SetUp() override {
        fs::create_directories(drives.Path('C', "MENU"));
        fs::create_symlink(BuiltProgram("dospilot"), drives.Path('C', "MENU/DOSPILOT"));
        fs::create_symlink(BuiltProgram("savedir"), drives.Path('C', "MENU/SAVEDIR"));
        drives.Write('C', "MENU/DOSPILOT.CFG", "C:\\BATCH\\\r\nABCD\r\nCD\r\nCD\r\nN");
        drives.Write('C', "MENU/MENULIST.DAT", kMenuList);
        drives.Write('C', "BATCH/MENU.BAT", Crlf(SourceFile("demo/C/BATCH/MENU.BAT")));
        drives.Write('C', "BATCH/EXECUTE.BAT", Crlf(SourceFile("shell/EXECUTE.BAT")));
        drives.Write('C', "BATCH/QUICK.BAT", "@ECHO OFF\r\nCALL RUNPROG Quick C: \\TOOLS\\ RECORD quick");
        drives.Write('C', "BATCH/ZETA.BAT", "@ECHO OFF\r\nCALL RUNPROG Zeta C: \\TOOLS\\ RECORD zeta");
        drives.Write('C', "BATCH/COUNT.BAT", "@ECHO OFF\r\nCALL RUNPROG Run_Counter C: \\TOOLS\\ COUNT");
        Script("TOOLS/RECORD", "echo \"$TAG $1\" >> '" + RunsFile() + "'");
        Script("TOOLS/COUNT", "echo \"$TAG count\" >> '" + RunsFile() +
                                  "'\necho Counted.\nsaved=$(stty -g)\nstty -icanon -echo min 1\n"
                                  "dd bs=1 count=1 >/dev/null 2>&1\nstty \"$saved\"");
        drives.Write('C', "AUTOEXEC.BAT", "@echo off\r\npath C:\\MENU;C:\\BATCH\r\nmenu\r\n");
    }

    void Script(const std::string& rel, const std::string& body) {
        drives.Write('C', rel, "#!/bin/sh\n" + body + "\n");
        fs::permissions(drives.Path('C', rel), fs::perms::owner_all, fs::perm_options::add);
    }

    // A session: harbourne in a terminal of its own; its programs record it
    // as `tag`.
    std::unique_ptr<PtyTerm> Start(const std::string& tag) {
        auto t = std::make_unique<PtyTerm>(std::vector<std::string>{BuiltProgram("harbourne")},
                                           std::vector<std::string>{"HARBOURNE_DRIVES=" + drives.DriveTable(),
                                                                    "TAG=" + tag},
                                           drives.Host('C'));
        EXPECT_TRUE(t->WaitForRow(25, kKeyHelp, 20)) << t->Screen();
        return t;
    }

    // Outside the drive, so that recording needs no room on it.
    std::string RunsFile() const { return drives.Root() + "/RUNS.TXT"; }

    std::multiset<std::string> Runs() const {
        std::ifstream in(RunsFile());
        std::multiset<std::string> runs;
        for (std::string line; std::getline(in, line);) runs.insert(line);
        return runs;
    }

    static bool Highlighted(const PtyTerm& t, int row) { return t.Bg(40, row) == 4 && t.Fg(40, row) == 15; }

    // The highlight moved to `row` one step at a time, each seen first.
    static bool MoveTo(PtyTerm& t, int row) {
        if (!t.WaitUntil([&] { return MenuHighlightRow(t) != 0; })) return false;
        while (MenuHighlightRow(t) != row) {
            int before = MenuHighlightRow(t);
            t.Type(before < row ? kDown : kUp);
            if (!t.WaitUntil([&] { return MenuHighlightRow(t) != before; })) return false;
        }
        return true;
    }

    // The menu back after a program: its key help and a highlight.
    static bool MenuBack(PtyTerm& t, size_t mark) {
        return t.WaitForSent(mark, "Cursor, letter etc.", 30) &&
               t.WaitUntil([&] { return t.Row(25).find(kKeyHelp) == 0 && MenuHighlightRow(t) != 0; });
    }
};

TEST_F(TwoSessions, AChoiceRunsOnlyInItsSessionAndEachComesBackAtItsOwnPlace) {
    auto a = Start("A");
    auto b = Start("B");
    // Two choices at nearly the same moment: Zeta in A, Quick in B.
    ASSERT_TRUE(MoveTo(*a, 6)) << a->Screen();
    ASSERT_TRUE(MoveTo(*b, 4)) << b->Screen();
    size_t markA = a->Sent(), markB = b->Sent();
    a->Type(kEnter);
    b->Type(kEnter);
    ASSERT_TRUE(MenuBack(*a, markA)) << a->Screen();
    ASSERT_TRUE(MenuBack(*b, markB)) << b->Screen();
    EXPECT_TRUE(Highlighted(*a, 6)) << a->Screen();
    EXPECT_TRUE(Highlighted(*b, 4)) << b->Screen();
    EXPECT_EQ(Runs(), (std::multiset<std::string>{"A zeta", "B quick"}));

    // A's choice runs and waits; B, where nothing was chosen, is stopped
    // with Ctrl-C and N: its exit branch starts nothing of A's.
    ASSERT_TRUE(MoveTo(*a, 5)) << a->Screen();
    a->Type(kEnter);
    ASSERT_TRUE(a->WaitFor("Counted.", 20)) << a->Screen();
    b->Type("\003");
    ASSERT_TRUE(b->WaitFor("Terminate batch job (Y/N)?", 20)) << b->Screen();
    b->Type("n");
    ASSERT_TRUE(b->WaitFor(kLeft, 20)) << b->Screen();
    b->Pump(0.5);
    EXPECT_EQ(Runs(), (std::multiset<std::string>{"A zeta", "B quick", "A count"}));
    b->Type("echo pos [%CC%]\r");
    EXPECT_TRUE(b->WaitFor("pos [1]")) << "B keeps its own place\n" << b->Screen();

    // A comes back on Run Counter; B's MENU opens on Quick.
    size_t mark = a->Sent();
    a->Type("x");
    ASSERT_TRUE(MenuBack(*a, mark)) << a->Screen();
    EXPECT_TRUE(Highlighted(*a, 5)) << a->Screen();
    b->Type("cls\rmenu\r");
    ASSERT_TRUE(b->WaitUntil([&] { return b->Row(25).find(kKeyHelp) == 0 && MenuHighlightRow(*b) != 0; }))
        << b->Screen();
    EXPECT_TRUE(Highlighted(*b, 4)) << b->Screen();
    EXPECT_EQ(Runs().size(), 3u);
}

// The batch form filled in and accepted: name, description, drive C:,
// \TOOLS\, RECORD with the name as its argument, in the main menu.
void AddItem(PtyTerm& t, const std::string& name, std::string* failed) {
    auto fail = [&](const std::string& why) { *failed = why + "\n" + t.Screen(); };
    if (!t.WaitUntil([&] { return MenuHighlightRow(t) != 0; })) return fail("no menu");
    t.Type(kEnd);
    if (!t.WaitUntil([&] { return t.Row(MenuHighlightRow(t)).find("REFRESH MENU ITEM LIST") != std::string::npos; }))
        return fail("no End");
    t.Type(kUp);
    if (!t.WaitUntil([&] { return t.Row(MenuHighlightRow(t)).find("CREATE NEW BATCH FILE") != std::string::npos; }))
        return fail("no Up");
    t.Type(kEnter);
    if (!t.WaitForRow(25, kFormKeys)) return fail("no form");
    std::string fields[] = {name, "Rec " + name, "c", "\\tools\\", "record", name, "", "", "", "", "", ""};
    for (size_t i = 0; i < 12; ++i) {
        t.Type(fields[i] + (i < 11 ? kTab : kEnter));
        t.Pump(0.05);
    }
    if (!t.WaitForRow(25, "Are these values correct [Y/N]? ")) return fail("no question");
    t.Type("y");
    if (!t.WaitForRow(25, kKeyHelp)) return fail("no menu after the form");
}

// The find line narrowed to one program, and Enter on it.
void ChooseByName(PtyTerm& t, const std::string& name, std::string* failed) {
    auto fail = [&](const std::string& why) { *failed = why + "\n" + t.Screen(); };
    if (!t.WaitUntil([&] { return MenuHighlightRow(t) != 0; })) return fail("no menu");
    t.Type("/");
    if (!t.WaitForRow(24, "Find:")) return fail("no find line");
    t.Type(name);
    if (!t.WaitUntil([&] { return t.Row(3).find("Rec " + name) != std::string::npos && t.Row(4).find("Rec ") == std::string::npos; }))
        return fail("no single result");
    size_t mark = t.Sent();
    t.Type(kEnter);
    if (!t.WaitForSent(mark, "Cursor, letter etc.", 30) ||
        !t.WaitUntil([&] { return t.Row(25).find(kKeyHelp) == 0 && MenuHighlightRow(t) != 0; }))
        return fail("no menu after the program");
}

TEST_F(TwoSessions, TwoFormsAcceptedOneAfterTheOtherBothStayAndEachMenuShowsBoth) {
    auto a = Start("A");
    auto b = Start("B");
    // Both have read the catalogue before either form is accepted.
    std::string failed;
    AddItem(*a, "A1", &failed);
    ASSERT_EQ(failed, "");
    AddItem(*b, "B1", &failed);
    ASSERT_EQ(failed, "");
    std::string list = drives.Read('C', "MENU/MENULIST.DAT");
    EXPECT_NE(list.find("Rec A1\r\nA1.BAT\r\n"), std::string::npos) << list;
    EXPECT_NE(list.find("Rec B1\r\nB1.BAT\r\n"), std::string::npos) << list;
    // A, idle in its menu, shows B's item without a key pressed.
    EXPECT_TRUE(a->WaitUntil([&] { return a->Screen().find("Rec B1") != std::string::npos; })) << a->Screen();
    EXPECT_NE(b->Screen().find("Rec A1"), std::string::npos) << b->Screen();
}

TEST_F(TwoSessions, BothChoosingAndAddingAtOnceLoseNothingAndCrossNothing) {
    const int kRounds = 4;
    auto a = Start("A");
    auto b = Start("B");
    std::string failedA, failedB;
    auto work = [kRounds](PtyTerm* t, const std::string& tag, std::string* failed) {
        for (int i = 1; i <= kRounds && failed->empty(); ++i) {
            std::string name = tag + std::to_string(i);
            AddItem(*t, name, failed);
            if (failed->empty()) ChooseByName(*t, name, failed);
        }
    };
    std::thread ta(work, a.get(), "A", &failedA), tb(work, b.get(), "B", &failedB);
    ta.join();
    tb.join();
    ASSERT_EQ(failedA, "");
    ASSERT_EQ(failedB, "");

    // Every run was in the session that chose it, once.
    std::multiset<std::string> expected;
    for (int i = 1; i <= kRounds; ++i) {
        expected.insert("A A" + std::to_string(i));
        expected.insert("B B" + std::to_string(i));
    }
    EXPECT_EQ(Runs(), expected);

    // MENULIST.DAT is what a rebuild from the batch directory makes of it.
    std::string before = drives.Read('C', "MENU/MENULIST.DAT");
    for (int i = 1; i <= kRounds; ++i)
        for (const char* tag : {"A", "B"})
            EXPECT_NE(before.find("Rec " + std::string(tag) + std::to_string(i) + "\r\n"), std::string::npos) << before;
    PtyTerm rebuild({drives.Path('C', "MENU/DOSPILOT"), "/R"}, {"HARBOURNE_DRIVES=" + drives.DriveTable()},
                    drives.Host('C'));
    ASSERT_TRUE(rebuild.WaitForRow(25, kKeyHelp, 30)) << rebuild.Screen();
    rebuild.Type(kEscape);
    EXPECT_EQ(rebuild.Wait(), 1);
    EXPECT_EQ(drives.Read('C', "MENU/MENULIST.DAT"), before);
}

}  // namespace
