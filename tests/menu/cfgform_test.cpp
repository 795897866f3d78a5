// The configuration form on the headless console: its screen, the moves
// between fields, the character sets of the drive lists, the checks and
// questions, and what an accepted form changes.
#include <cstring>
#include <string>
#include <vector>

#include "menu/maintenance/cfgform.h"
#include "menu/config/config.h"
#include "menu/config/runprog.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "tests/menu/menurun.h"
#include "tests/support/smalldisk.h"

namespace {

const char kDefaultFile[] = "C:\\BATCH\\\r\nABCD\r\nCD\r\nCD\r\nY";
const char kKeyLine[] = "<ENTER> Accept, <TAB>/Shift<TAB> Next/Previous field, <ESCAPE> Abandon changes";
const int E = KEY_ENTER, T = KEY_TAB, X = KEY_ESCAPE;

std::string Padded(const std::string& s) { return s + std::string(80 - s.size(), ' '); }

class CfgFormTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        UseDefaults();
    }
    // The configuration of a running menu: the defaults, in the file too.
    void UseDefaults() {
        SetDefaultConfig();
        DeriveDriveCharSet();
        drives->Write('C', "MENU/DOSPILOT.CFG", kDefaultFile);
    }
    static void Press(std::initializer_list<int> keys) {
        for (int k : keys) headless::Key(k);
    }
    // Clears the field the cursor stands on (it starts on the first character).
    static void Clear(int length) {
        for (int i = 0; i < length; i++) headless::Key(KEY_DEL);
    }
    // The note of row 24 without "NOTES:  " and the trailing blanks.
    static std::string Note() {
        std::string row = headless::Row(24);
        row.erase(row.find_last_not_of(' ') + 1);
        return row.rfind("NOTES:  ", 0) == 0 ? row.substr(8) : "(" + row + ")";
    }
    // Notes, one as each listed field is reached.
    std::vector<std::string> notes;
    void NoteNow() {
        headless::Action([this] { notes.push_back(Note()); });
    }
    static std::string Value(int row) {
        std::string v = headless::Row(row).substr(23);
        return v.erase(v.find_last_not_of(' ') + 1);
    }
};

TEST_F(CfgFormTest, ShowsLabelsValuesKeyLineAndTheFirstNote) {
    headless::Action([] {
        const char* labels[] = {"Batch file path     : ", "All allowed drives  : ", "Drives to search    : ",
                                "Drives covered by X : ", "Omit absent programs: "};
        const char* values[] = {"C:\\BATCH\\", "ABCD", "CD", "CD", "Y"};
        for (int i = 0; i < 5; i++) {
            int row = 3 + 3 * i;
            EXPECT_EQ(headless::Row(row), Padded(" " + std::string(labels[i]) + values[i])) << row;
            EXPECT_EQ(headless::Attr(2, row), 0x07) << row;
            EXPECT_EQ(headless::Attr(24, row), 0x0F) << row;
        }
        EXPECT_EQ(headless::Row(25), Padded(kKeyLine));
        EXPECT_EQ(headless::Attr(1, 25), 0x1F);
        EXPECT_EQ(headless::Attr(80, 25), 0x1F);
        EXPECT_EQ(Note(), "The Path must begin AND END with \\, e.g C:\\BATCH\\");
        EXPECT_EQ(WhereX(), 24);
        EXPECT_EQ(WhereY(), 3);
        EXPECT_EQ(GetCursorType(), CURSOR_NORMAL);
    });
    Press({X, 'y'});
    EXPECT_EQ(EditConfigFile(), 1);
}

// Enter moves on like Tab on every field but the last; Tab on the last
// wraps round without a check, Shift-Tab on the first goes to the last.
TEST_F(CfgFormTest, EnterTabAndShiftTabMoveBetweenTheFields) {
    const std::string path = "The Path must begin AND END with \\, e.g C:\\BATCH\\";
    const std::string all = "Select from the legal system drives, ie. ABCD";
    const std::string search = "Any subset of the Full Drive List (ABCD) is allowed";
    const std::string x = "Any subset of the Search Drive List (CD) is allowed";
    const std::string flag = "Y or N; If Y, Refreshing Menu only displays programs found on drives";
    for (int key : {E, T, (int)KEY_DOWN}) {
        notes.clear();
        NoteNow();
        for (int i = 0; i < 5; i++) {
            headless::Key(i < 4 ? key : T);
            NoteNow();
        }
        Press({KEY_SHIFT_TAB});
        NoteNow();
        Press({KEY_UP});
        NoteNow();
        Press({X, 'y'});
        EXPECT_EQ(EditConfigFile(), 1);
        EXPECT_EQ(notes, (std::vector<std::string>{path, all, search, x, flag, path, flag, x})) << key;
        EXPECT_EQ(headless::Pending(), 0u);
    }
}

TEST_F(CfgFormTest, TheFullListTakesOnlyTheSystemsDrives) {
    drives = std::make_unique<TempDrives>("ABCDE");
    drives->MakeDir('C', "MENU");
    drives->MakeDir('C', "BATCH");
    UseDefaults();
    Press({T});
    NoteNow();
    Clear(4);
    headless::Keys("fAbgcdeEz");
    Press({T});
    NoteNow();
    Press({X, 'y'});
    EditConfigFile();
    EXPECT_EQ(notes, (std::vector<std::string>{"Select from the legal system drives, ie. ABCDE",
                                               "Any subset of the Full Drive List (ABCDEE) is allowed"}));
    EXPECT_EQ(std::string(CfgField[1]), "ABCDEE");   // repeats go only at the check
}

// Each list takes the letters of the one above as it stands at that moment.
TEST_F(CfgFormTest, EachListTakesTheLettersOfTheListAbove) {
    struct Case {
        const char* what;
        std::vector<int> keys;   // from field 0; then Escape, Y
        const char* all;
        const char* search;
        const char* x;
    };
    const int D = KEY_DEL;
    const std::vector<Case> cases = {
        {"lower case is kept as upper case", {T, T, D, D, 'c', 'd', 'c', 'a'}, "ABCD", "CDCA", "CD"},
        {"the search list takes only the full list's letters", {T, D, D, D, T, D, D, 'a', 'c', 'e', 'b'}, "D", "",
         "CD"},
        {"a drive taken out of the full list stays in the lists below",
         {T, D, D, D, KEY_END, 'a', T, T, KEY_END, 'b', 'c'}, "DA", "CD", "CDC"},
        {"an empty search list leaves the X list nothing", {T, T, D, D, T, D, D, 'c', 'd', 'a'}, "ABCD", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UseDefaults();
        for (int k : c.keys) headless::Key(k);
        Press({X, 'y'});
        EXPECT_EQ(EditConfigFile(), 1);
        EXPECT_EQ(std::string(CfgField[1]), c.all);
        EXPECT_EQ(std::string(CfgField[2]), c.search);
        EXPECT_EQ(std::string(CfgField[3]), c.x);
        EXPECT_STREQ(DriveList, "ABCD");   // abandoned: the configuration is as it was
    }
}

TEST_F(CfgFormTest, CfgValidShowsOnlyTheFirstProblem) {
    struct Case {
        const char *path, *all, *search, *x, *flag;
        const char* message;   // nullptr: valid
    } cases[] = {
        {"", "ABCD", "CD", "CD", "Y", "You must enter a Batch File Path!"},
        {"", "", "", "", "", "You must enter a Batch File Path!"},
        {"C:\\BATCH", "ABCD", "CD", "CD", "Y", "The batch file path must end with '\\'"},
        {"C:\\BATCH\\", "", "CD", "CD", "Y", "You must enter a Full Drive List!"},
        {"C:\\BATCH\\", "ABCD", "", "CD", "Y", "You must enter a Search Drive List!"},
        {"C:\\BATCH\\", "ABCD", "CD", "", "Y", "You must enter a Default Drive List!"},
        {"C:\\BATCH\\", "ABCD", "CD", "CD", "", "You must answer 'Y' or 'N' to 'Omit Absent Programs'!"},
        // only a hand-edited file can bring another flag
        {"C:\\BATCH\\", "ABCD", "CD", "CD", "\n", "You must answer 'Y' or 'N' to 'Omit Absent Programs'!"},
        {"\\", "A", "Q", "Z", "N", nullptr},
    };
    for (const Case& c : cases) {
        const char* values[] = {c.path, c.all, c.search, c.x, c.flag};
        for (int i = 0; i < 5; i++) snprintf(CfgField[i], LINE_BUF, "%s", values[i]);
        ClrScr();
        EXPECT_EQ(CfgValid(), c.message ? 0 : 1) << c.path;
        std::string expected = c.message ? Padded(std::string("ERROR : ") + c.message) : Padded("");
        EXPECT_EQ(headless::Row(25), expected) << c.path;
    }
}

TEST_F(CfgFormTest, RemoveDupCharsAndExpandString) {
    struct Case {
        const char* in;
        const char* noRepeats;
        const char* expanded;
    } cases[] = {
        {"CDCA", "CDA", "CDCAcdca"}, {"cd", "cd", "CDcd"}, {"C", "C", "Cc"},
        {"", "", ""}, {"AAAA", "A", "AAAAaaaa"}, {"aA", "aA", "AAaa"},
    };
    for (const Case& c : cases) {
        char s[LINE_BUF];
        snprintf(s, sizeof s, "%s", c.in);
        RemoveDupChars(s);
        EXPECT_STREQ(s, c.noRepeats) << c.in;
        snprintf(s, sizeof s, "%s", c.in);
        ExpandString(s);
        EXPECT_STREQ(s, c.expanded) << c.in;
    }
    char full[LINE_BUF];
    memset(full, 'Q', 60);
    full[60] = '\0';
    ExpandString(full);
    EXPECT_EQ(strlen(full), (size_t)LINE_BUF - 1);
    EXPECT_EQ(std::string(full), std::string(60, 'Q') + std::string(21, 'q'));
}

TEST_F(CfgFormTest, AFailedCheckOrANoGoesBackToTheFirstFieldWithTheValuesKept) {
    std::vector<std::string> seen;
    // An empty batch path: the check fails, the form is on field 0 again.
    Clear(9);
    Press({E, E, E, E, E});
    headless::Action([&] {
        seen.push_back(Note());
        seen.push_back(headless::Row(25));
    });
    headless::Keys("d:\\b\\");
    Press({E, E, KEY_END, 'c', E, E, E});
    // Checked: the repeat is gone from the form, and the question is asked.
    headless::Action([&] {
        seen.push_back(Value(9));
        seen.push_back(headless::Row(25));
    });
    Press({'n'});
    headless::Action([&] {
        seen.push_back(Note());
        seen.push_back(Value(3));
    });
    Press({E, E, E, E, E, 'y'});
    EXPECT_EQ(EditConfigFile(), 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"The Path must begin AND END with \\, e.g C:\\BATCH\\", Padded(kKeyLine),
                                              "CD", Padded("Are these values correct [Y/N]? "),
                                              "The Path must begin AND END with \\, e.g C:\\BATCH\\", "D:\\B\\"}));
    EXPECT_EQ(headless::Beeps(), 1);
    EXPECT_STREQ(PathToBatch, "D:\\B\\");
    EXPECT_STREQ(SearchDriveList, "CD");
    EXPECT_EQ(drives->Read('C', "MENU/DOSPILOT.CFG"), "D:\\B\\\r\nABCD\r\nCD\r\nCD\r\nY");
}

TEST_F(CfgFormTest, EscapeAsksAndOnlyYesAbandons) {
    std::vector<std::string> seen;
    Press({T, T, KEY_DEL, 'a', X});
    headless::Action([&] { seen.push_back(headless::Row(25)); });
    Press({'n'});
    headless::Action([&] { seen.push_back(Note()); });
    Press({X, 'y'});
    EXPECT_EQ(EditConfigFile(), 1);
    EXPECT_EQ(seen, (std::vector<std::string>{Padded("Do you want to abandon changes to the configuration file [Y/N]? "),
                                              "Any subset of the Full Drive List (ABCD) is allowed"}));
    EXPECT_STREQ(CfgField[2], "AD");
    EXPECT_STREQ(SearchDriveList, "CD");
    EXPECT_EQ(drives->Read('C', "MENU/DOSPILOT.CFG"), kDefaultFile);
    EXPECT_FALSE(drives->Exists('C', "BATCH/RUNPROG.BAT"));
}

// With the lists at their limit the notes would reach column 80 and the
// key line below: they keep to row 24, the list shortened.
TEST_F(CfgFormTest, ANoteForALongListKeepsToItsRow) {
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVW";
    snprintf(DriveList, LINE_BUF, "%s", letters.c_str());
    snprintf(SearchDriveList, LINE_BUF, "%s", letters.c_str());
    std::vector<std::string> rows;
    Press({T, T});
    headless::Action([&] { rows.push_back(headless::Row(24)); });
    Press({T});
    headless::Action([&] {
        rows.push_back(headless::Row(24));
        rows.push_back(headless::Row(25));
    });
    Press({X, 'y'});
    EditConfigFile();
    EXPECT_EQ(rows, (std::vector<std::string>{
                        Padded("NOTES:  Any subset of the Full Drive List (" + letters + ") is allowed"),
                        Padded("NOTES:  Any subset of the Search Drive List (" + letters.substr(0, 19) +
                               "...) is allowed"),
                        Padded(kKeyLine)}));
}

// Accepted: the configuration, the file and what depends on them change
// at once, and only what must.
TEST_F(CfgFormTest, AnAcceptedFormIsStoredWrittenAndFollowedUp) {
    const std::string forDC = "if \"%2\"==\"X:\" goto CheckD";
    const std::string absent = "@ECHO OFF\r\nCALL RUNPROG Not_There C: \\NOPE\\ NOPE    ";
    struct Case {
        const char* what;
        std::vector<int> keys;   // from field 0, up to the last Enter
        const char* file;
        std::string runProgLine;     // "" : not written
        std::string menuList;        // "" : not rebuilt
        const char* charSet;
    };
    const int D = KEY_DEL;
    const std::vector<Case> cases = {
        {"unchanged: only the file", {E, E, E, E, E}, kDefaultFile, "", "", "abcdABCDxX"},
        {"a batch path alone", {KEY_END, KEY_BACKSPACE, '2', '\\', E, E, E, E, E},
         "C:\\BATCH2\\\r\nABCD\r\nCD\r\nCD\r\nY", "", "", "abcdABCDxX"},
        {"the X list turned round", {E, E, E, D, D, 'd', 'c', E, E}, "C:\\BATCH\\\r\nABCD\r\nCD\r\nDC\r\nY", forDC,
         "", "abcdABCDxX"},
        {"the full list without A", {E, D, E, E, E, E}, "C:\\BATCH\\\r\nBCD\r\nCD\r\nCD\r\nY", "", "",
         "bcdBCDxX"},
        {"the flag", {E, E, E, E, D, 'n', E}, "C:\\BATCH\\\r\nABCD\r\nCD\r\nCD\r\nN", "",
         "Not There\r\nNOPE.BAT\r\n\r\n", "abcdABCDxX"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UseDefaults();
        drives->MakeDir('C', "BATCH2");
        drives->Write('C', "BATCH/NOPE.BAT", absent);
        drives->Write('C', "MENU/MENULIST.DAT", "old");
        std::remove(drives->Path('C', "BATCH/RUNPROG.BAT").c_str());
        drives->Write('C', "BATCH/RUNPROG.BAT", "");
        for (int k : c.keys) headless::Key(k);
        headless::Key('y');
        EXPECT_EQ(EditConfigFile(), 0);
        EXPECT_EQ(drives->Read('C', "MENU/DOSPILOT.CFG"), c.file);
        std::string runProg = drives->Read('C', "BATCH/RUNPROG.BAT");
        if (c.runProgLine.empty())
            EXPECT_EQ(runProg, "");
        else
            EXPECT_NE(runProg.find("\r\n" + c.runProgLine + "\r\n"), std::string::npos) << runProg;
        EXPECT_EQ(drives->Read('C', "MENU/MENULIST.DAT"), c.menuList.empty() ? "old" : c.menuList);
        EXPECT_EQ(headless::Pending(), 0u);   // the refresh waited for no key
        EXPECT_EQ(RefreshFlag, 0);
        // The batch form's drive field follows the full list at once.
        EXPECT_STREQ(DriveCharSet, c.charSet);
    }
    // A new batch directory gets its RUNPROG.BAT.
    EXPECT_TRUE(drives->Exists('C', "BATCH2/RUNPROG.BAT"));

    // A refresh asked for on the command line is still to come: none here.
    UseDefaults();
    drives->Write('C', "MENU/MENULIST.DAT", "old");
    RefreshFlag = 1;
    Press({E, E, E, E, KEY_DEL, 'n', E, 'y'});
    EXPECT_EQ(EditConfigFile(), 0);
    EXPECT_EQ(drives->Read('C', "MENU/MENULIST.DAT"), "old");
    EXPECT_EQ(RefreshFlag, 1);
}

// The files the form writes are replaced whole: on a full disk the old
// file stays and the failure ends the program, never passing for success.
TEST_F(CfgFormTest, AFullDiskKeepsTheOldFilesAndIsReported) {
    SmallDisk disk(drives->Host('D'), 64);
    if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
    const std::string oldRunProg = "@echo off\r\nrem the old one\r\n";
    drives->Write('D', "MENU/DOSPILOT.CFG", kDefaultFile);
    drives->Write('D', "BATCH/RUNPROG.BAT", oldRunProg);
    disk.Fill();
    struct Case {
        const char* what;
        const char* programPath;
        const char* batchPath;
        std::string message;   // at the cursor, as every fatal message
    } cases[] = {
        {"DOSPILOT.CFG", "D:\\MENU\\", "C:\\BATCH\\", "Error writing D:\\MENU\\DOSPILOT.CFG"},
        {"RUNPROG.BAT", "C:\\MENU\\", "D:\\BATCH\\", "Cannot write modified D:\\BATCH\\RUNPROG.BAT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UseDefaults();
        CopyProgramPath(c.programPath);
        snprintf(PathToBatch, LINE_BUF, "%s", c.batchPath);
        // The X list turned round, so that RUNPROG.BAT is written too.
        Press({E, E, E, KEY_DEL, KEY_DEL, 'd', 'c', E, E, 'y'});
        EXPECT_EQ(ExitCodeOf([] { EditConfigFile(); }), 1);
        EXPECT_NE(ScreenText().find(c.message), std::string::npos) << ScreenText();
        EXPECT_EQ(drives->Read('D', "MENU/DOSPILOT.CFG"), kDefaultFile);
        EXPECT_EQ(drives->Read('D', "BATCH/RUNPROG.BAT"), oldRunProg);
    }
}

}  // namespace
