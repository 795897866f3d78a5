// The batch form through scripted keys: moving between fields, validation
// with its messages and warnings, the two questions and the written form
// of the fields on acceptance.
#include <cstring>
#include <string>
#include <vector>

#include "menu/display/displist.h"
#include "menu/maintenance/batchform.h"
#include "platform/console.h"
#include "tests/menu/menurun.h"

namespace {

enum { KEY_TAB = 0x0F09, KEY_SHIFT_TAB = 0x0F00, KEY_ESCAPE = 0x011B, KEY_DEL = 0x5300 };

const char kKeyHelp[] = "<ENTER> Accept, <TAB>/Shift<TAB> Next/Previous field, <ESCAPE> Abandon changes";

std::string Trimmed(std::string row) {
    while (!row.empty() && row.back() == ' ') row.pop_back();
    return row;
}

class BatchFormTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        SetDefaultConfig();
        DeriveDriveCharSet();
        TextMode(3);
        drives->Write('C', "GAMES/FS5/FS5.EXE", "program");
        drives->Write('C', "BATCH/GAMES.BAT", "@ECHO OFF\r\n");
        Fill({"FS5", "Flight Sim 5", "c", "\\GAMES\\FS5\\", "FS5"});
    }
    static void Fill(const std::vector<std::string>& values) {
        for (int i = 0; i < NUM_BATCH_FIELDS; i++)
            snprintf(BatchField[i], LINE_BUF, "%s", i < (int)values.size() ? values[i].c_str() : "");
    }
    static std::vector<std::string> FieldValues() {
        return std::vector<std::string>(BatchField, BatchField + NUM_BATCH_FIELDS);
    }
    static int CursorRow() { return WhereY(); }
};

TEST_F(BatchFormTest, ValidationReportsTheFirstProblemOnly) {
    struct Case {
        std::vector<std::string> fields;
        const char* message;   // nullptr: valid
    } cases[] = {
        {{}, "You must enter a batch file name!"},
        {{"FS5"}, "You must enter a program description!"},
        {{"FS5", "Sim"}, "You must enter a drive letter!"},
        {{"FS5", "Sim", "c"}, "You must enter a program path!"},
        {{"FS5", "Sim", "c", "GAMES\\"}, "The program path must begin with '\\'"},
        {{"FS5", "Sim", "c", "\\GAMES"}, "The program path must end with '\\'"},
        {{"FS5", "Sim", "c", "\\GAMES\\"}, "You must enter an executable file name!"},
        {{"FS5", "Sim", "c", "\\", "FS5"}, nullptr},
        {{"FS5", "Sim", "c", "\\", "FS5", "", "", "", "", "", "", "1,2,3,4,5,6,7,8,9,10"}, nullptr},
        {{"FS5", "Sim", "c", "\\", "FS5", "", "", "", "", "", "", "1,2,3,4,5,6,7,8,9,10,11"},
         "There can be no more than 10 levels of sub-menu!"},
    };
    snprintf(CurrentSubMenu, sizeof CurrentSubMenu, "GAMES,FLIGHT SIMS");
    SplitCurrentSubMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message ? c.message : "valid");
        ClrScr();
        Fill(c.fields);
        EXPECT_EQ(c.message ? 0 : 1, BatchValid(""));
        if (c.message) {
            EXPECT_EQ(std::string("ERROR : ") + c.message, Trimmed(headless::Row(25)));
            EXPECT_EQ(0x4F, headless::Attr(80, 25));
        } else {
            EXPECT_EQ("", Trimmed(headless::Row(25)));
        }
        EXPECT_STREQ("GAMES,FLIGHT SIMS", CurrentSubMenu);
        EXPECT_EQ(2, SubMenuDepth);
    }
}

TEST_F(BatchFormTest, TheSystemsOwnNamesAreRefusedAndTheNameIsEditedAgain) {
    struct Case {
        const char* name;
        const char* refusal;   // nullptr: taken
    } cases[] = {
        {"RUNPROG", "ERROR : RUNPROG.BAT is the menu system's own file: choose another name!"},
        {"execute", "ERROR : EXECUTE.BAT is the menu system's own file: choose another name!"},
        {"LastChce", "ERROR : LASTCHCE.BAT is the menu system's own file: choose another name!"},
        {"menu", "ERROR : MENU.BAT is the menu system's own file: choose another name!"},
        {"SAVEDIR", "ERROR : SAVEDIR.BAT is the menu system's own file: choose another name!"},
        {"MENU2", nullptr},
        {"RUNPROGS", nullptr},
        {"SAVE", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClrScr();
        Fill({c.name, "Sim", "c", "\\GAMES\\FS5\\", "FS5"});
        EXPECT_EQ(c.refusal ? 0 : 1, BatchValid(""));
        if (c.refusal) {
            EXPECT_EQ(c.refusal, Trimmed(headless::Row(25)));
        }
        // Through the form: after the error row the name field is edited,
        // its first letter replaced by an X, and the form accepted.
        int row = 0;
        for (int n = 0; n < NUM_BATCH_FIELDS; n++) headless::Keys("\n");
        if (c.refusal) {
            headless::Action([&] { row = CursorRow(); });
            headless::Key(KEY_DEL);
            headless::Keys("X");
            for (int n = 0; n < NUM_BATCH_FIELDS; n++) headless::Keys("\n");
        }
        headless::Keys("y");
        EXPECT_EQ(0, EditBatch(""));
        std::string written = c.refusal ? "X" + std::string(c.name + 1) : c.name;
        for (char& ch : written) ch = (char)toupper((unsigned char)ch);
        EXPECT_STREQ(written.c_str(), BatchField[BF_NAME]);
        if (c.refusal) {
            EXPECT_EQ(2, row) << "back in the name field";
        }
    }
}

TEST_F(BatchFormTest, WarningsForAMissingExecutableAndATakenNameDoNotRefuse) {
    struct Case {
        const char* what;
        const char* name;
        const char* exe;
        const char* oldName;
        const char* row23;
        const char* row24;
    } cases[] = {
        {"nothing to warn about", "FS5", "FS5", "", "", ""},
        {"the executable is missing", "FS5", "GONE", "", "", "WARNING! Executable not found in specified path"},
        {"the name is taken", "games", "FS5", "", "", "WARNING! C:\\BATCH\\GAMES.BAT already exists"},
        {"both", "games", "GONE", "", "WARNING! C:\\BATCH\\GAMES.BAT already exists",
         "WARNING! Executable not found in specified path"},
        {"the file's own name in other letters is no clash", "games", "FS5", "GAMES", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClrScr();
        Fill({c.name, "Sim", "c", "\\GAMES\\FS5\\", c.exe});
        int beeps = headless::Beeps();
        EXPECT_EQ(1, BatchValid(c.oldName));
        EXPECT_EQ(c.row23, Trimmed(headless::Row(23)));
        EXPECT_EQ(c.row24, Trimmed(headless::Row(24)));
        int warnings = (c.row23[0] != '\0') + (c.row24[0] != '\0');
        EXPECT_EQ(beeps + warnings, headless::Beeps());
        if (c.row24[0] != '\0') {
            EXPECT_EQ(0x4F, headless::Attr(80, 24));
        }
    }
}

// A batch path the configuration form takes (up to 56 characters) makes the
// name warning longer than a row.  It must keep to row 23 and leave the
// executable warning on row 24 as it was, its own end still readable.
TEST_F(BatchFormTest, ANameWarningOfALongBatchPathKeepsToItsRow) {
    snprintf(PathToBatch, sizeof PathToBatch, "C:\\BATCHES\\FAMILY\\PROGRAMS\\OF_ANN\\GAMES\\DOS\\OLD\\");
    drives->Write('C', "BATCHES/FAMILY/PROGRAMS/OF_ANN/GAMES/DOS/OLD/GAMES.BAT", "@ECHO OFF\r\n");
    Fill({"games", "Sim", "c", "\\GAMES\\FS5\\", "GONE"});
    EXPECT_EQ(1, BatchValid(""));
    std::string row23 = Trimmed(headless::Row(23));
    EXPECT_EQ("WARNING! Executable not found in specified path", Trimmed(headless::Row(24)));
    EXPECT_EQ("WARNING! ", row23.substr(0, 9));
    EXPECT_GE(row23.size(), 24u + 9u);
    EXPECT_EQ("\\GAMES.BAT already exists", row23.substr(row23.size() - 25));
    EXPECT_EQ(' ', headless::Row(23)[79]) << "column 80 would move the cursor onto row 24";
    EXPECT_EQ(0x4F, headless::Attr(80, 23));
    EXPECT_EQ(0x4F, headless::Attr(80, 24));
}

TEST_F(BatchFormTest, EnterMovesOnUntilTheLastFieldAndTabWrapsWithoutValidating) {
    Fill({});
    std::vector<int> rows;
    auto noteRow = [&] { rows.push_back(CursorRow()); };
    headless::Action(noteRow);
    for (int n = 0; n < NUM_BATCH_FIELDS - 1; n++) headless::Keys("\n");
    headless::Action(noteRow);
    headless::Key(KEY_TAB);
    headless::Action(noteRow);
    headless::Key(KEY_SHIFT_TAB);
    headless::Action(noteRow);
    headless::Key(KEY_ESCAPE);
    headless::Keys("y");
    EXPECT_EQ(1, EditBatch(""));
    EXPECT_EQ((std::vector<int>{2, 22, 2, 22}), rows);
    EXPECT_EQ(std::string::npos, ScreenText().find("ERROR :")) << "nothing was validated";
}

TEST_F(BatchFormTest, NotesAndKeyHelpStandOnTheirRows) {
    std::vector<std::string> notes;
    auto noteRows = [&] {
        notes.push_back(Trimmed(headless::Row(24)));
        notes.push_back(Trimmed(headless::Row(25)));
    };
    headless::Action(noteRows);
    headless::Keys("\n\n");
    headless::Action(noteRows);
    headless::Key(KEY_ESCAPE);
    headless::Keys("y");
    EditBatch("");
    ASSERT_EQ(4u, notes.size());
    EXPECT_EQ("NOTES:  Do not enter an extension - .BAT is automatic", notes[0]);
    EXPECT_EQ(kKeyHelp, notes[1]);
    EXPECT_EQ("NOTES:  Valid drives are ABCD & X. Menu checks CD & X. X includes drives CD", notes[2]);
    EXPECT_EQ(kKeyHelp, notes[3]);
}

TEST_F(BatchFormTest, ALongDriveNoteIsCutBeforeItReachesTheKeyHelp) {
    snprintf(DriveList, sizeof DriveList, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    snprintf(SearchDriveList, sizeof SearchDriveList, "CDEFGHIJKLMNOP");
    snprintf(StandardDriveList, sizeof StandardDriveList, "CDEFGHIJKLMNOP");
    DeriveDriveCharSet();
    std::string note, help;
    headless::Keys("\n\n");
    headless::Action([&] {
        note = headless::Row(24);
        help = Trimmed(headless::Row(25));
    });
    headless::Key(KEY_ESCAPE);
    headless::Keys("y");
    EditBatch("");
    EXPECT_EQ("NOTES:  Valid drives are ABCDEFGHIJKLMNOPQRSTUVWXYZ & X. Menu checks CDEFGHIJKL", Trimmed(note));
    EXPECT_EQ(' ', note[79]);
    EXPECT_EQ(kKeyHelp, help);
}

TEST_F(BatchFormTest, AcceptedFieldsAreBroughtIntoTheirWrittenForm) {
    Fill({"fs5", "Flight Sim 5", "c", "\\games\\fs5\\", "fs5", "/s", "", "", "", "cd \\games", "pause",
          "games,flight sims,"});
    for (int n = 0; n < NUM_BATCH_FIELDS; n++) headless::Keys("\n");
    headless::Keys("y");
    EXPECT_EQ(0, EditBatch(""));
    EXPECT_EQ((std::vector<std::string>{"FS5", "Flight_Sim_5", "C:", "\\GAMES\\FS5\\", "FS5", "/s", "", "", "",
                                        "cd \\games", "pause", "GAMES,FLIGHT SIMS"}),
              FieldValues());
    EXPECT_EQ("Please wait while files and internal tables are updated....", Trimmed(headless::Row(25)));
    EXPECT_EQ(0x1F, headless::Attr(80, 25));
}

TEST_F(BatchFormTest, NoToEitherQuestionGoesBackToEditing) {
    Fill({"fs5", "Flight Sim 5", "c", "\\GAMES\\FS5\\", "FS5"});
    std::vector<std::string> fields;
    int row = 0;
    for (int n = 0; n < NUM_BATCH_FIELDS; n++) headless::Keys("\n");
    headless::Keys("n");
    headless::Action([&] {
        fields = FieldValues();
        row = CursorRow();
    });
    // Escape answered "no" stays in field 0; typing goes on there.
    headless::Key(KEY_ESCAPE);
    headless::Keys("nx");
    headless::Key(KEY_ESCAPE);
    headless::Keys("y");
    EXPECT_EQ(1, EditBatch(""));
    EXPECT_EQ("Flight Sim 5", fields[1]) << "nothing normalised after a no";
    EXPECT_EQ("c", fields[2]);
    EXPECT_EQ(2, row) << "back in field 0";
    EXPECT_STREQ("xfs5", BatchField[BF_NAME]);
}

TEST_F(BatchFormTest, EachFieldTakesOnlyItsCharactersUpToItsLength) {
    Fill({});
    const char* typed[NUM_BATCH_FIELDS] = {"ab.cdefghij", "Sim: 5.1", "exc", "\\a b:c.\\", "fs5.exe",
                                           "/s", "a|b", "", "", "cd \\x", "echo %1", "games,flight sims"};
    for (const char* text : typed) {
        headless::Keys(text);
        headless::Key(KEY_TAB);
        headless::Idle(1);                  // each field's beeps their own
    }
    headless::Key(KEY_ESCAPE);
    headless::Keys("y");
    int beeps = headless::Beeps();
    EXPECT_EQ(1, EditBatch(""));
    EXPECT_EQ((std::vector<std::string>{"abcdefgh", "Sim: 5.1", "x", "\\abc\\", "fs5exe", "/s", "a|b", "", "",
                                        "cd \\x", "echo %1", "games,flight sims"}),
              FieldValues());
    // Two keys past the full name field ring one bell, as keys typed ahead.
    EXPECT_EQ(beeps + 2, headless::Beeps()) << "a full name field, a full drive field";
}

}  // namespace
