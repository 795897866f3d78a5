// The configuration form as a user meets it: the real dospilot in a
// terminal, on temporary drives, on a first start without DOSPILOT.CFG and
// from the menu's EDIT SYSTEM CONFIGURATION entry.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/keys.h"
#include "tests/support/pty.h"
#include "tests/support/tempdrives.h"

namespace fs = std::filesystem;

namespace {

const char kDel[] = "\x1b[3~";
const char kMenuKeys[] = "Cursor, letter etc. to move. <ENTER> to run. <SPACE> for info. <ESCAPE> to exit";
const char kFormKeys[] = "<ENTER> Accept, <TAB>/Shift<TAB> Next/Previous field, <ESCAPE> Abandon changes";
const char kCorrect[] = "Are these values correct [Y/N]? ";
const char kAbandon[] = "Do you want to abandon changes to the configuration file [Y/N]? ";
const char kDefaultFile[] = "C:\\BATCH\\\r\nABCD\r\nCD\r\nCD\r\nY";
const char kMenuList[] = "Text Editor\r\nEDITOR.BAT\r\n\r\n";

const char kRunProgDC[] =
    "@echo off\r\n"
    "\r\n"
    "rem        Harbourne\r\n"
    "\r\n"
    "rem   RunProg BATCH subroutine\r\n"
    "rem   FORMAT: (from Batch file)\r\n"
    "rem       CALL RUNPROG description driveletter: path filename [options....]\r\n"
    "rem   driveletter can be X, as defined in the Menu configuration file\r\n"
    "rem   filename must have no file extension\r\n"
    "\r\n"
    "if \"%2\"==\"X:\" goto CheckD\r\n"
    "rem   Look for the program on a specific drive only\r\n"
    "if not exist %2%3%4.* goto NotHere\r\n"
    "call execute %2 %3 %4 %5 %6 %7 %8\r\n"
    "goto RPEnd\r\n"
    "\r\n"
    ":CheckD\r\n"
    "if not exist D:%3%4.* goto CheckC\r\n"
    "call execute D: %3 %4 %5 %6 %7 %8\r\n"
    "goto RPEnd\r\n"
    "\r\n"
    ":CheckC\r\n"
    "if not exist C:%3%4.* goto NotHere\r\n"
    "call execute C: %3 %4 %5 %6 %7 %8\r\n"
    "goto RPEnd\r\n"
    "\r\n"
    ":NotHere\r\n"
    "echo Sorry! %1 is not available\r\n"
    "pause\r\n"
    "\r\n"
    ":RPEnd\r\n";

std::string Padded(const std::string& s) { return s + std::string(80 - s.size(), ' '); }

class CfgFormEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        drives_.Write('C', "MENU/MENULIST.DAT", kMenuList);
        drives_.MakeDir('C', "BATCH");
        fs::copy_file(BuiltProgram("dospilot"), drives_.Path('C', "MENU/DOSPILOT"));
        fs::permissions(drives_.Path('C', "MENU/DOSPILOT"), fs::perms::owner_all);
    }
    // The installed program, or a command line that starts it.
    void Start(std::vector<std::string> argv = {}) {
        if (argv.empty()) argv = {drives_.Path('C', "MENU/DOSPILOT")};
        term_ = std::make_unique<PtyTerm>(argv, std::vector<std::string>{"HARBOURNE_DRIVES=" + drives_.DriveTable()},
                                          drives_.Host('C'));
    }
    // A lone Escape is only told from the start of a key sequence by the
    // pause after it, so it gets a pause on each side.
    void Press(const std::vector<std::string>& keys) {
        for (const std::string& k : keys) {
            bool escape = k == kEscape;
            if (escape) term_->Pump(0.15);
            term_->Type(k);
            if (escape) term_->Pump(0.15);
        }
    }
    // The row of the highlighted menu entry (white on red), or 0.
    int HighlightedRow() const {
        for (int row = 3; row <= 23; row++)
            if (term_->Bg(40, row) == 4 && term_->Fg(40, row) == 15) return row;
        return 0;
    }
    // Types key until the highlight stands on text.  A fresh menu throws
    // away keys typed before it was ready, so a key that changes nothing
    // when repeated (End) is typed again until the menu has taken it.
    bool HighlightAfter(const char* key, const std::string& text, int tries) {
        for (int t = 0; t < tries; t++) {
            term_->Pump(0.15);
            term_->Type(key);
            for (int i = 0; i < 20; i++) {
                if (term_->Row(HighlightedRow()).find(text) != std::string::npos) return true;
                term_->Pump(0.05);
            }
        }
        return false;
    }
    // From the menu: End, two up to EDIT SYSTEM CONFIGURATION, Enter.
    void OpenFormFromMenu() {
        ASSERT_TRUE(term_->WaitForRow(25, kMenuKeys)) << term_->Screen();
        ASSERT_TRUE(HighlightAfter(kEnd, "REFRESH MENU ITEM LIST", 20)) << term_->Screen();
        ASSERT_TRUE(HighlightAfter(kUp, "CREATE NEW BATCH FILE", 1)) << term_->Screen();
        ASSERT_TRUE(HighlightAfter(kUp, "EDIT SYSTEM CONFIGURATION", 1)) << term_->Screen();
        Press({kEnter});
        ASSERT_TRUE(term_->WaitForRow(1, "Edit the current system configuration")) << term_->Screen();
        ASSERT_TRUE(term_->WaitForRow(25, kFormKeys)) << term_->Screen();
    }
    // Enter on the last field, Y to the question: back in the menu.
    void AcceptFromLastField() {
        Press({kEnter});
        ASSERT_TRUE(term_->WaitForRow(25, kCorrect)) << term_->Screen();
        Press({"y"});
        ASSERT_TRUE(term_->WaitForRow(25, kMenuKeys)) << term_->Screen();
    }
    // Escape until the menu has taken it (see HighlightAfter) and ended.
    void LeaveMenu() {
        int code = -1;
        for (int t = 0; t < 20 && code == -1; t++) {
            Press({kEscape});
            code = term_->Wait(0.5);
        }
        EXPECT_EQ(code, 1) << term_->Screen();
    }
    std::string Read(const std::string& rel) const { return drives_.Read('C', rel); }

    TempDrives drives_{"CD"};
    std::unique_ptr<PtyTerm> term_;
};

TEST_F(CfgFormEndToEnd, AFirstStartAcceptingTheDefaultsWritesTheFiveLineFile) {
    Start();
    ASSERT_TRUE(term_->WaitForRow(1, "Create a new system configuration file, based on default values"))
        << term_->Screen();
    ASSERT_TRUE(term_->WaitForRow(25, kFormKeys)) << term_->Screen();
    EXPECT_EQ(term_->Row(3), Padded(" Batch file path     : C:\\BATCH\\"));
    EXPECT_EQ(term_->Row(15), Padded(" Omit absent programs: Y"));
    EXPECT_EQ(term_->Row(24), Padded("NOTES:  The Path must begin AND END with \\, e.g C:\\BATCH\\"));
    EXPECT_EQ(term_->CursorCol(), 24);   // on the first character
    EXPECT_EQ(term_->CursorRow(), 3);
    Press({kEnter, kEnter, kEnter, kEnter});
    AcceptFromLastField();
    EXPECT_EQ(Read("MENU/DOSPILOT.CFG"), kDefaultFile);
    EXPECT_TRUE(drives_.Exists('C', "BATCH/RUNPROG.BAT"));
    LeaveMenu();
}

TEST_F(CfgFormEndToEnd, AFirstStartWithTheFormAbandonedEndsLeavingNoFile) {
    Start();
    ASSERT_TRUE(term_->WaitForRow(25, kFormKeys)) << term_->Screen();
    Press({kEscape});
    ASSERT_TRUE(term_->WaitForRow(25, kAbandon)) << term_->Screen();
    Press({"y"});
    EXPECT_TRUE(term_->WaitFor("Error: Unable to function without a valid configuration file.")) << term_->Screen();
    EXPECT_EQ(term_->Wait(10), 1);
    EXPECT_FALSE(drives_.Exists('C', "MENU/DOSPILOT.CFG"));
    EXPECT_FALSE(drives_.Exists('C', "BATCH/RUNPROG.BAT"));
    EXPECT_FALSE(drives_.Exists('C', "BATCH/LASTCHCE.BAT"));
}

TEST_F(CfgFormEndToEnd, TheXListDCGivesTheNewRunProg) {
    drives_.Write('C', "MENU/DOSPILOT.CFG", kDefaultFile);
    Start();
    OpenFormFromMenu();
    Press({kTab, kTab, kTab, kDel, kDel, "d", "c", kEnter});
    AcceptFromLastField();
    EXPECT_EQ(Read("MENU/DOSPILOT.CFG"), "C:\\BATCH\\\r\nABCD\r\nCD\r\nDC\r\nY");
    EXPECT_EQ(Read("BATCH/RUNPROG.BAT"), kRunProgDC);
    // Back on the entry it came from.
    term_->Pump(0.2);
    EXPECT_NE(term_->Row(HighlightedRow()).find("EDIT SYSTEM CONFIGURATION"), std::string::npos) << term_->Screen();
    LeaveMenu();
}

// The flag changed: the catalogue is rebuilt at once, with no closing
// message to wait on.
TEST_F(CfgFormEndToEnd, FlippingTheFlagRefreshesQuietly) {
    drives_.Write('C', "MENU/DOSPILOT.CFG", "C:\\BATCH\\\r\nABCD\r\nCD\r\nCD\r\nN");
    drives_.Write('C', "BATCH/HERE.BAT", "@ECHO OFF\r\nCALL RUNPROG Here_It_Is C: \\TOOLS\\ HERE    ");
    drives_.Write('C', "BATCH/GONE.BAT", "@ECHO OFF\r\nCALL RUNPROG Gone_Away C: \\TOOLS\\ GONE    ");
    drives_.Write('C', "TOOLS/HERE.EXE", "");
    drives_.Write('C', "MENU/MENULIST.DAT", "Gone Away\r\nGONE.BAT\r\n\r\nHere It Is\r\nHERE.BAT\r\n\r\n");
    Start();
    OpenFormFromMenu();
    Press({kTab, kTab, kTab, kTab, kDel, "y"});
    AcceptFromLastField();
    EXPECT_EQ(Read("MENU/MENULIST.DAT"), "Here It Is\r\nHERE.BAT\r\n\r\n");
    EXPECT_EQ(term_->Screen().find("Gone Away"), std::string::npos) << term_->Screen();
    EXPECT_NE(term_->Screen().find("Here It Is"), std::string::npos) << term_->Screen();
    LeaveMenu();
}

// Each check in turn, each shown on row 25; then the form is abandoned
// and nothing has changed.
TEST_F(CfgFormEndToEnd, EachCheckShowsItsMessageAndAbandoningChangesNothing) {
    drives_.Write('C', "MENU/DOSPILOT.CFG", kDefaultFile);
    drives_.Write('C', "BATCH/RUNPROG.BAT", "@echo off\r\nrem the user's own\r\n");
    struct Step {
        std::vector<std::string> keys;   // from field 0 up to field 4
        const char* message;
    };
    const std::string E = kEnter, D = kDel;
    const std::vector<Step> steps = {
        {{D, D, D, D, D, D, D, D, D, E, E, E, E, E}, "You must enter a Batch File Path!"},
        {{"c", ":", "\\", "b", "a", "t", "c", "h", E, E, E, E, E}, "The batch file path must end with '\\'"},
        {{kEnd, "\\", E, D, D, D, D, E, E, E, E}, "You must enter a Full Drive List!"},
        {{E, "a", "b", "c", "d", E, D, D, E, E, E}, "You must enter a Search Drive List!"},
        {{E, E, "c", E, D, D, E, E}, "You must enter a Default Drive List!"},
        {{E, E, E, "c", E, D, E}, "You must answer 'Y' or 'N' to 'Omit Absent Programs'!"},
    };
    Start();
    OpenFormFromMenu();
    for (const Step& s : steps) {
        SCOPED_TRACE(s.message);
        Press(s.keys);
        ASSERT_TRUE(term_->WaitForRow(25, std::string("ERROR : ") + s.message)) << term_->Screen();
        EXPECT_EQ(term_->Bg(80, 25), 4);
        ASSERT_TRUE(term_->WaitForRow(25, kFormKeys)) << term_->Screen();
    }
    Press({kEscape});
    ASSERT_TRUE(term_->WaitForRow(25, kAbandon)) << term_->Screen();
    Press({"y"});
    ASSERT_TRUE(term_->WaitForRow(25, kMenuKeys)) << term_->Screen();
    EXPECT_EQ(Read("MENU/DOSPILOT.CFG"), kDefaultFile);
    EXPECT_EQ(Read("BATCH/RUNPROG.BAT"), "@echo off\r\nrem the user's own\r\n");
    EXPECT_EQ(Read("MENU/MENULIST.DAT"), kMenuList);
    LeaveMenu();
}

TEST_F(CfgFormEndToEnd, AConfigurationThatCannotBeReadIsReportedAndKept) {
    drives_.MakeDir('C', "MENU/DOSPILOT.CFG");
    Start();
    EXPECT_TRUE(term_->WaitFor("Error reading C:\\MENU\\DOSPILOT.CFG")) << term_->Screen();
    EXPECT_EQ(term_->Wait(10), 1);
    EXPECT_TRUE(fs::is_directory(drives_.Path('C', "MENU/DOSPILOT.CFG")));
    EXPECT_EQ(term_->Screen().find("Create a new system configuration"), std::string::npos);
}

// The superuser reads any file, so the program then runs as an ordinary
// user, to whom the tree is open but the file is not.
TEST_F(CfgFormEndToEnd, AConfigurationWithoutReadPermissionIsReportedAndKept) {
    const std::string userFile = "D:\\TOOLS\\\r\nCD\r\nD\r\nD\r\nN";
    const std::string cfg = drives_.Path('C', "MENU/DOSPILOT.CFG");
    drives_.Write('C', "MENU/DOSPILOT.CFG", userFile);
    std::vector<std::string> argv;
    if (geteuid() == 0) {
        if (!fs::exists("/usr/bin/setpriv")) GTEST_SKIP() << "running as root without setpriv to run as another user";
        const auto open = fs::perms::others_read | fs::perms::others_exec;
        for (const std::string& dir : {drives_.Root(), drives_.Host('C'), drives_.Path('C', "MENU"),
                                       drives_.Path('C', "BATCH"), drives_.Path('C', "MENU/DOSPILOT")})
            fs::permissions(dir, open, fs::perm_options::add);
        fs::permissions(cfg, fs::perms::owner_read | fs::perms::owner_write);
        argv = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups",
                drives_.Path('C', "MENU/DOSPILOT")};
    } else {
        fs::permissions(cfg, fs::perms::owner_write);
    }
    Start(argv);
    EXPECT_TRUE(term_->WaitFor("Error reading C:\\MENU\\DOSPILOT.CFG")) << term_->Screen();
    EXPECT_EQ(term_->Wait(10), 1);
    EXPECT_EQ(term_->Screen().find("Create a new system configuration"), std::string::npos);
    fs::permissions(cfg, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(Read("MENU/DOSPILOT.CFG"), userFile);
}

}  // namespace
