// The presence search: which drives are looked at for a RunProg item's
// program, and which files count as the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "menu/catalogue/presence.h"
#include "menu/config/config.h"
#include "platform/drives.h"
#include "platform/headless.h"
#include "tests/support/tempdrives.h"

namespace {

class PresenceTest : public ::testing::Test {
protected:
    // A is mapped, but is not among the drives the menu may search.
    TempDrives drives{"ACD"};
    void SetUp() override {
        headless::Start();
        strcpy(SearchDriveList, "CD");
        strcpy(StandardDriveList, "CD");
    }
    void TearDown() override { headless::Stop(); }
};

struct PresenceCase {
    const char* what;
    const char* standard;          // StandardDriveList
    const char* files;             // "C:GAMES/UW2/UW2.EXE" entries, ';' between; "+" prefix: a directory
    const char* drive;
    short found;
};

const PresenceCase kCases[] = {
    {"X: on the first X drive", "CD", "C:GAMES/UW2/UW2.EXE", "X:", 1},
    {"X: on the second X drive", "CD", "D:GAMES/UW2/UW2.EXE", "X:", 1},
    {"X: on no X drive", "CD", "A:GAMES/UW2/UW2.EXE", "X:", 0},
    {"X: on a drive that is searched but not covered by X", "C", "D:GAMES/UW2/UW2.EXE", "X:", 0},
    {"lower-case x: is X:", "CD", "D:GAMES/UW2/UW2.EXE", "x:", 1},
    {"X: with no X drives", "", "C:GAMES/UW2/UW2.EXE", "X:", 0},
    {"a specific drive", "CD", "D:GAMES/UW2/UW2.EXE", "D:", 1},
    {"lower-case c: is C:", "CD", "C:GAMES/UW2/UW2.EXE", "c:", 1},
    {"a specific drive without the file", "CD", "C:GAMES/UW2/UW2.EXE", "D:", 0},
    {"a drive outside the search list is never looked at", "CD", "A:GAMES/UW2/UW2.EXE", "A:", 0},
    {"a searched drive with no disk", "CD", "", "E:", 0},
    {"an empty drive word", "CD", "C:GAMES/UW2/UW2.EXE", "", 0},
    {".COM counts", "CD", "C:GAMES/UW2/UW2.COM", "C:", 1},
    {".BAT counts", "CD", "C:GAMES/UW2/UW2.BAT", "C:", 1},
    {"any other extension does not", "CD", "C:GAMES/UW2/UW2.PIF", "C:", 0},
    {"a directory named UW2.EXE is no program", "CD", "+C:GAMES/UW2/UW2.EXE", "X:", 0},
    {"past a directory named UW2.EXE to UW2.COM", "CD", "+C:GAMES/UW2/UW2.EXE;C:GAMES/UW2/UW2.COM", "C:", 1},
    {"past a directory on C to the file on D", "CD", "+C:GAMES/UW2/UW2.EXE;D:GAMES/UW2/UW2.EXE", "X:", 1},
    {"host names in any case", "CD", "C:games/Uw2/uw2.exe", "C:", 1},
};

TEST_F(PresenceTest, LooksOnTheConfiguredDrivesForTheThreeExtensions) {
    for (const PresenceCase& c : kCases) {
        SCOPED_TRACE(c.what);
        TempDrives fresh{"ACD"};   // every case on empty drives
        strcpy(SearchDriveList, "CDE");
        strcpy(StandardDriveList, c.standard);
        std::string files = c.files;
        size_t pos = 0;
        while (pos < files.size()) {
            size_t end = files.find(';', pos);
            if (end == std::string::npos) end = files.size();
            std::string item = files.substr(pos, end - pos);
            pos = end + 1;
            bool dir = item[0] == '+';
            if (dir) item.erase(0, 1);
            if (dir) fresh.MakeDir(item[0], item.substr(2));
            else fresh.Write(item[0], item.substr(2), "program");
        }
        EXPECT_EQ(c.found, ProgramFound(c.drive, "\\GAMES\\UW2\\", "UW2"));
    }
}

// A name without extension is a program when the interpreter would run it
// as one: an executable file, also through a link to one elsewhere.
TEST_F(PresenceTest, AnExecutableFileWithoutExtensionIsAHostProgram) {
    namespace fs = std::filesystem;
    std::string outside = drives.Root() + "/outside";
    fs::create_directories(outside + "/dir");
    std::ofstream(outside + "/tool") << "#!/bin/sh\n";
    fs::permissions(outside + "/tool", fs::perms::owner_all);
    struct Case { const char* what; std::function<void(const std::string&)> make; short found; } cases[] = {
        {"an executable file", [&](const std::string& p) {
             std::ofstream(p) << "#!/bin/sh\n";
             fs::permissions(p, fs::perms::owner_all);
         }, 1},
        {"a link to an executable file", [&](const std::string& p) { fs::create_symlink(outside + "/tool", p); }, 1},
        {"a file without execute permission", [&](const std::string& p) { std::ofstream(p) << "text"; }, 0},
        {"a directory, even one that may be entered", [&](const std::string& p) { fs::create_directory(p); }, 0},
        {"a link to a directory", [&](const std::string& p) { fs::create_directory_symlink(outside + "/dir", p); }, 0},
        {"a dangling link", [&](const std::string& p) { fs::create_symlink(outside + "/gone", p); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(drives.Path('D', "LINUX"));
        drives.MakeDir('D', "LINUX");
        c.make(drives.Path('D', "LINUX/HTOP"));
        EXPECT_EQ(c.found, ProgramFound("D:", "\\LINUX\\", "HTOP"));
        EXPECT_EQ(c.found, ProgramFound("X:", "\\LINUX\\", "HTOP"));
        EXPECT_EQ(c.found, ProgramFound("d:", "\\linux\\", "htop"));
    }
}

TEST_F(PresenceTest, ADriveWordWithoutItsColonNamesAPathInTheCurrentDirectory) {
    drives.Write('C', "C/GAMES/UW2/UW2.EXE", "program");
    SetDisk(2);
    ASSERT_EQ(0, ChDir("C:\\"));
    EXPECT_EQ(1, ProgramFound("C", "\\GAMES\\UW2\\", "UW2"));
}

TEST_F(PresenceTest, NamesLongerThanAnyBufferAreNotFound) {
    std::string word(80, 'W');
    drives.Write('C', "GAMES/UW2/UW2.EXE", "program");
    EXPECT_EQ(0, ProgramFound("C:", ("\\" + word + "\\").c_str(), word.c_str()));
    EXPECT_EQ(0, ProgramFound(("C:" + word).c_str(), "\\GAMES\\UW2\\", "UW2"));
    EXPECT_EQ(0, ProgramFound("X:", ("\\" + word + "\\").c_str(), word.c_str()));
    EXPECT_EQ(0, FoundOnDrive("C:", std::string(200, 'N').c_str()));
    // The longest name that fits a line buffer still works: 81 characters.
    std::string dir = "\\", host;
    for (int i = 0; i < 8; i++) dir += "DDDDDDDD\\", host += "DDDDDDDD/";
    drives.Write('C', host + "PP.EXE", "program");
    drives.Write('C', host + "PPP.EXE", "program");   // a name one too long for DOS
    ASSERT_EQ(81u, 2 + dir.size() + 2 + 4);
    EXPECT_EQ(1, ProgramFound("C:", dir.c_str(), "PP"));
    EXPECT_EQ(0, ProgramFound("C:", dir.c_str(), "PPP"));
}

TEST_F(PresenceTest, SpecificFileFoundOpensTheFileAsNamed) {
    drives.Write('D', "BATCH/GAMES.BAT", "x");
    drives.MakeDir('D', "BATCH/DIR.BAT");
    EXPECT_EQ(1, SpecificFileFound("D:\\BATCH\\GAMES.BAT"));
    EXPECT_EQ(1, SpecificFileFound("d:\\batch\\games.bat"));
    EXPECT_EQ(0, SpecificFileFound("D:\\BATCH\\OTHER.BAT"));
    EXPECT_EQ(0, SpecificFileFound("D:\\BATCH\\DIR.BAT"));
    EXPECT_EQ(0, SpecificFileFound("Q:\\BATCH\\GAMES.BAT"));
}

}  // namespace
