// The RunProg batch file written from the accepted form, byte for byte, and
// what a failed write leaves behind.
#include <filesystem>
#include <string>
#include <vector>

#include "menu/maintenance/batchform.h"
#include "menu/maintenance/maintenance.h"
#include "platform/files.h"
#include "tests/menu/menurun.h"
#include "tests/support/smalldisk.h"

namespace {

class WriteBatchTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        SetDefaultConfig();
        FillFields();
    }
    // Fields as the form leaves them on acceptance.
    static void FillFields() {
        const char* values[NUM_BATCH_FIELDS] = {"FS5", "Flight_Sim_5", "C:", "\\GAMES\\FS5\\", "FS5"};
        for (int i = 0; i < NUM_BATCH_FIELDS; i++) Set(i, values[i] ? values[i] : "");
    }
    static void Set(int field, const char* value) { snprintf(BatchField[field], LINE_BUF, "%s", value); }
};

TEST_F(WriteBatchTest, WritesTheLinesOfTheFormWithNoLineEndAfterTheLast) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, const char*>> fields;
        const char* bytes;
    } cases[] = {
        {"main menu, no arguments, no commands", {},
         "@ECHO OFF\r\nCALL RUNPROG Flight_Sim_5 C: \\GAMES\\FS5\\ FS5    "},
        {"a sub-menu path is the second line", {{BF_SUBMENU, "GAMES,FLIGHT SIMS"}},
         "@ECHO OFF\r\nREM Sub-Menu: GAMES,FLIGHT SIMS\r\nCALL RUNPROG Flight_Sim_5 C: \\GAMES\\FS5\\ FS5    "},
        {"pre-execute before the call line, post-execute last",
         {{BF_SUBMENU, "GAMES"}, {BF_PRE, "CD \\GAMES"}, {BF_POST, "pause"}},
         "@ECHO OFF\r\nREM Sub-Menu: GAMES\r\nCD \\GAMES\r\nCALL RUNPROG Flight_Sim_5 C: \\GAMES\\FS5\\ FS5    \r\npause"},
        {"a pre-execute command in the main menu", {{BF_PRE, "echo > NUL"}},
         "@ECHO OFF\r\necho > NUL\r\nCALL RUNPROG Flight_Sim_5 C: \\GAMES\\FS5\\ FS5    "},
        {"arguments as typed: an empty one, one with a space",
         {{BF_ARG1 + 1, "/s x"}, {BF_ARG1 + 3, "B"}},
         "@ECHO OFF\r\nCALL RUNPROG Flight_Sim_5 C: \\GAMES\\FS5\\ FS5  /s x  B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FillFields();
        for (const auto& [field, value] : c.fields) Set(field, value);
        WriteBatch();
        EXPECT_EQ(c.bytes, drives->Read('C', "BATCH/FS5.BAT"));
    }
}

TEST_F(WriteBatchTest, ReplacesALongerFileWhole) {
    drives->Write('C', "BATCH/FS5.BAT", std::string(500, 'x'));
    WriteBatch();
    EXPECT_EQ("@ECHO OFF\r\nCALL RUNPROG Flight_Sim_5 C: \\GAMES\\FS5\\ FS5    ", drives->Read('C', "BATCH/FS5.BAT"));
}

TEST_F(WriteBatchTest, AFileThatCannotBeReplacedEndsTheProgramAndKeepsTheOldOne) {
    drives->Write('C', "BATCH/FS5.BAT", "old contents");
    ASSERT_EQ(0, SetReadOnly("C:\\BATCH\\FS5.BAT"));
    EXPECT_EQ(1, ExitCodeOf([] { WriteBatch(); }));
    EXPECT_EQ("Cannot create C:\\BATCH\\FS5.BAT\n", headless::Stdout());
    EXPECT_EQ("old contents", drives->Read('C', "BATCH/FS5.BAT"));
}

TEST_F(WriteBatchTest, AMissingBatchDirectoryEndsTheProgram) {
    snprintf(PathToBatch, sizeof PathToBatch, "C:\\NOWHERE\\");
    EXPECT_EQ(1, ExitCodeOf([] { WriteBatch(); }));
    EXPECT_EQ("Cannot create C:\\NOWHERE\\FS5.BAT\n", headless::Stdout());
}

TEST_F(WriteBatchTest, ANameTooLongForItsBufferIsNeverCutIntoAnotherName) {
    // 74 characters of path leave room for "FS5" but not for ".BAT": a cut
    // name would create C:\...\FS5.B or the like.
    std::string dir(71, 'D');
    drives->MakeDir('C', dir);
    snprintf(PathToBatch, sizeof PathToBatch, "C:\\%s\\", dir.c_str());
    EXPECT_EQ(1, ExitCodeOf([] { WriteBatch(); }));
    EXPECT_EQ("Cannot create C:\\" + dir + "\\FS5.BAT\n", headless::Stdout());
    EXPECT_TRUE(std::filesystem::is_empty(drives->Path('C', dir)));
}

TEST_F(WriteBatchTest, AFullDiskIsReportedAndKeepsTheOldFile) {
    SmallDisk disk(drives->Host('D'), 64);
    if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
    drives->Write('D', "BATCH/FS5.BAT", "old contents");
    disk.Fill();
    snprintf(PathToBatch, sizeof PathToBatch, "D:\\BATCH\\");
    // A long line, so that the text cannot hide in a buffer until the close.
    Set(BF_PRE, std::string(56, 'p').c_str());
    EXPECT_EQ(1, ExitCodeOf([] { WriteBatch(); }));
    EXPECT_EQ("Cannot create D:\\BATCH\\FS5.BAT\n", headless::Stdout());
    EXPECT_EQ("old contents", drives->Read('D', "BATCH/FS5.BAT"));
}

}  // namespace
