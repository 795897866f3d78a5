// DOSPILOT.CFG: reading, writing, the defaults and the derived drive set.
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <vector>

#include "menu/config/config.h"
#include "menu/maintenance/cfgform.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "tests/menu/menurun.h"

namespace {

const char kDefaultFile[] = "C:\\BATCH\\\r\nABCD\r\nCD\r\nCD\r\nY";

class ConfigTest : public MenuTest {
protected:
    void WriteCfg(const std::string& bytes) { drives->Write('C', "MENU/DOSPILOT.CFG", bytes); }
};

TEST_F(ConfigTest, WrittenFileHasTheFiveLinesAndReadsBack) {
    SetDefaultConfig();
    WriteConfigFile();
    EXPECT_EQ(drives->Read('C', "MENU/DOSPILOT.CFG"), kDefaultFile);

    ResetMenuGlobals();
    CopyProgramPath("C:\\MENU\\");
    ReadConfigFile();
    EXPECT_STREQ(PathToBatch, "C:\\BATCH\\");
    EXPECT_STREQ(DriveList, "ABCD");
    EXPECT_STREQ(SearchDriveList, "CD");
    EXPECT_STREQ(StandardDriveList, "CD");
    EXPECT_STREQ(OmitAbsentPrograms, "Y");
    EXPECT_STREQ(DriveCharSet, "abcdABCDxX");
}

TEST_F(ConfigTest, ReadsValuesAsTheFileHoldsThem) {
    std::string line81(81, 'E');
    std::string drives45(45, 'Q');
    struct Case {
        const char* what;
        std::string file;
        std::string batch, all, search, standard, flag;
        std::string charSet;
    } cases[] = {
        {"lower case is upper-cased", "c:\\batch\\\nabc\ncd\nd\ny", "C:\\BATCH\\", "ABC", "CD", "D", "Y",
         "abcABCxX"},
        {"only the first character of the flag", "C:\\B\\\r\nA\r\nA\r\nA\r\nYes\r\n", "C:\\B\\", "A", "A", "A",
         "Y", "aAxX"},
        {"an empty fifth line gives a line feed", "C:\\B\\\r\nA\r\nA\r\nA\r\n\r\n", "C:\\B\\", "A", "A", "A",
         "\n", "aAxX"},
        {"empty lines are empty values", "\r\n\r\n\r\n\r\nN", "", "", "", "", "N", "xX"},
        // The rest of a long line is no value of its own.
        {"a long line is cut and its rest skipped", "C:\\B\\\r\nAB\r\n" + line81 + "ZZ\r\nCD\r\nN",
         "C:\\B\\", "AB", line81, "CD", "N", "abABxX"},
        {"a line of exactly 81 characters", "C:\\B\\\r\nAB\r\n" + line81 + "\r\nCD\r\nN", "C:\\B\\", "AB",
         line81, "CD", "N", "abABxX"},
        {"a drive list of 200 letters", "C:\\B\\\r\n" + std::string(200, 'A') + "\r\nC\r\nDC\r\nN", "C:\\B\\",
         std::string(39, 'A'), "C", "DC", "N", std::string(39, 'a') + std::string(39, 'A') + "xX"},
        // LASTCHCE.BAT and the rest go into the directory, not beside it.
        {"a batch path gets its closing backslash", "c:\\batch\r\nCD\r\nC\r\nC\r\nY", "C:\\BATCH\\", "CD", "C",
         "C", "Y", "cdCDxX"},
        {"a drive list too long for the drive set is cut", "C:\\B\\\r\n" + drives45 + "\r\nC\r\nC\r\nY",
         "C:\\B\\", std::string(39, 'Q'), "C", "C", "Y",
         std::string(39, 'q') + std::string(39, 'Q') + "xX"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteCfg(c.file);
        ReadConfigFile();
        EXPECT_EQ(std::string(PathToBatch), c.batch);
        EXPECT_EQ(std::string(DriveList), c.all);
        EXPECT_EQ(std::string(SearchDriveList), c.search);
        EXPECT_EQ(std::string(StandardDriveList), c.standard);
        EXPECT_EQ(std::string(OmitAbsentPrograms), c.flag);
        EXPECT_EQ(std::string(DriveCharSet), c.charSet);
    }
}

TEST_F(ConfigTest, ShortOrUnfitFileEndsTheProgramNamingTheValue) {
    const std::string name = "C:\\MENU\\DOSPILOT.CFG";
    struct Case {
        std::string file;
        std::string message;
    } cases[] = {
        {"", "\nError reading BATCH PATH from " + name + "\n"},
        {"C:\\BATCH\\\r\n", "\nError reading LIST OF ALLOWED DRIVES from " + name + "\n"},
        {"C:\\BATCH\\\r\nABCD\r\n", "\nError reading LIST OF SEARCHED DRIVES from " + name + "\n"},
        {"C:\\BATCH\\\r\nABCD\r\nCD\r\n", "\nError reading LIST OF DEFAULT DRIVES from " + name + "\n"},
        {"C:\\BATCH\\\r\nABCD\r\nCD\r\nCD\r\n", "\nError reading OMIT ABSENT PROGRAMS flag from " + name + "\n"},
        // 70 characters leave no room for a file name of the batch directory.
        {"C:\\" + std::string(66, 'P') + "\\\r\nABCD\r\nCD\r\nCD\r\nY",
         "\nError: BATCH PATH in " + name + " is longer than 69 characters\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        headless::ClearStdout();
        WriteCfg(c.file);
        EXPECT_EQ(ExitCodeOf([] { ReadConfigFile(); }), 1);
        EXPECT_EQ(headless::Stdout(), c.message);
    }
}

TEST_F(ConfigTest, BatchPathOf69CharactersIsAccepted) {
    std::string path = "C:\\" + std::string(65, 'P') + "\\";
    ASSERT_EQ(path.size(), 69u);
    WriteCfg(path + "\r\nABCD\r\nCD\r\nCD\r\nY");
    ReadConfigFile();
    EXPECT_EQ(std::string(PathToBatch), path);
}

TEST_F(ConfigTest, MissingFileIsCreatedFromTheDefaults) {
    std::string title;
    // The form on the defaults, accepted as it stands.
    headless::Action([&] { title = headless::Row(1); });
    for (int i = 0; i < 5; i++) headless::Key(KEY_ENTER);
    headless::Key('y');
    ReadConfigFile();
    EXPECT_EQ(drives->Read('C', "MENU/DOSPILOT.CFG"), kDefaultFile);
    EXPECT_STREQ(PathToBatch, "C:\\BATCH\\");
    EXPECT_STREQ(DriveCharSet, "abcdABCDxX");
    // The heading of the form, white on blue across the whole row.
    const std::string heading = "Create a new system configuration file, based on default values";
    EXPECT_EQ(title, heading + std::string(80 - heading.size(), ' '));
    EXPECT_EQ(headless::Row(1), title);
    EXPECT_EQ(headless::Attr(1, 1), 0x1F);
    EXPECT_EQ(headless::Attr(80, 1), 0x1F);
    EXPECT_EQ(GetTextAttr(), 0x07);
}

TEST_F(ConfigTest, MissingFileWithTheFormAbandonedEndsTheProgramLeavingNoFile) {
    headless::Key(KEY_ESCAPE);
    headless::Key('y');
    EXPECT_EQ(ExitCodeOf([] { ReadConfigFile(); }), 1);
    EXPECT_NE(ScreenText().find("Error: Unable to function without a valid configuration file."), std::string::npos)
        << ScreenText();
    EXPECT_FALSE(drives->Exists('C', "MENU/DOSPILOT.CFG"));
    EXPECT_FALSE(drives->Exists('C', "BATCH/RUNPROG.BAT"));
}

// Only a file that is not there opens the form; one that is there but
// cannot be read is reported and left as it is.
TEST_F(ConfigTest, FileThatIsThereButCannotBeReadIsReportedAndKept) {
    const std::string cfg = drives->Path('C', "MENU/DOSPILOT.CFG");
    struct Case {
        const char* what;
        std::function<void()> make;
        std::function<void()> check;
    };
    const std::string userFile = "D:\\B\\\r\nCD\r\nD\r\nD\r\nN";
    std::vector<Case> cases = {
        {"a directory", [&] { drives->MakeDir('C', "MENU/DOSPILOT.CFG"); },
         [&] { EXPECT_TRUE(std::filesystem::is_directory(cfg)); }},
        {"a pipe", [&] { ASSERT_EQ(mkfifo(cfg.c_str(), 0644), 0); },
         [&] { EXPECT_TRUE(std::filesystem::is_fifo(cfg)); }},
        {"a link to itself", [&] { std::filesystem::create_symlink("DOSPILOT.CFG", cfg); },
         [&] { EXPECT_TRUE(std::filesystem::is_symlink(cfg)); }},
    };
    // Permissions do not stop the superuser from reading.
    if (geteuid() != 0)
        cases.push_back({"a file without read permission",
                         [&] {
                             WriteCfg(userFile);
                             chmod(cfg.c_str(), 0200);
                         },
                         [&] {
                             chmod(cfg.c_str(), 0644);
                             EXPECT_EQ(drives->Read('C', "MENU/DOSPILOT.CFG"), userFile);
                         }});
    else
        printf("running as root: the case of a file without read permission is left out\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        headless::ClearStdout();
        EXPECT_EQ(ExitCodeOf([] { ReadConfigFile(); }), 1);
        EXPECT_EQ(headless::Stdout(), "\nError reading C:\\MENU\\DOSPILOT.CFG\n");
        EXPECT_EQ(headless::Pending(), 0u);
        c.check();
        std::filesystem::remove_all(cfg);
    }
}

TEST_F(ConfigTest, FileThatCannotBeCreatedEndsTheProgram) {
    CopyProgramPath("Q:\\MENU\\");   // a drive with no disk
    SetDefaultConfig();
    EXPECT_EQ(ExitCodeOf([] { WriteConfigFile(); }), 1);
    EXPECT_EQ(headless::Stdout(), "\nError writing Q:\\MENU\\DOSPILOT.CFG\n");
}

// A program directory so long that "DOSPILOT.CFG" does not fit behind it
// in a line buffer: cut, the name would be that of the program itself,
// which would then be read as the configuration and replaced by it.
TEST_F(ConfigTest, ANameTooLongForItsBufferIsNeitherReadNorWritten) {
    const char dir[] = "AAAAAAAA/BBBBBBBB/CCCCCCCC/DDDDDDDD/EEEEEEEE/FFFFFFFF/GGGGGGGG/HHHHHH";
    const std::string path = "C:\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDDDDD\\EEEEEEEE\\FFFFFFFF\\GGGGGGGG\\HHHHHH\\";
    ASSERT_EQ(73u, path.size());
    CopyProgramPath(path.c_str());
    const std::string program = std::string(dir) + "/DOSPILOT";
    const std::string programBytes = "D:\\B\\\r\nCD\r\nD\r\nD\r\nN";
    drives->Write('C', program, programBytes);
    struct Case {
        const char* what;
        void (*run)();
        const char* message;
    } cases[] = {
        {"reading", [] { ReadConfigFile(); }, "\nError reading "},
        {"writing", [] { SetDefaultConfig(); WriteConfigFile(); }, "\nError writing "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        headless::ClearStdout();
        EXPECT_EQ(ExitCodeOf(c.run), 1);
        EXPECT_EQ(headless::Stdout(), c.message + path + "DOSPILOT.CFG\n");
        EXPECT_EQ(drives->Read('C', program), programBytes);
    }
}

}  // namespace
