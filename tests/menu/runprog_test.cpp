// RUNPROG.BAT as generated for the X drive lists, byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "menu/config/config.h"
#include "menu/config/runprog.h"
#include "platform/headless.h"
#include "platform/process.h"
#include "tests/support/tempdrives.h"

namespace {

const char kHead[] =
    "@echo off\r\n"
    "\r\n"
    "rem        Harbourne\r\n"
    "\r\n"
    "rem   RunProg BATCH subroutine\r\n"
    "rem   FORMAT: (from Batch file)\r\n"
    "rem       CALL RUNPROG description driveletter: path filename [options....]\r\n"
    "rem   driveletter can be X, as defined in the Menu configuration file\r\n"
    "rem   filename must have no file extension\r\n"
    "\r\n";

const char kSpecificDrive[] =
    "rem   Look for the program on a specific drive only\r\n"
    "if not exist %2%3%4.* goto NotHere\r\n"
    "call execute %2 %3 %4 %5 %6 %7 %8\r\n"
    "goto RPEnd\r\n"
    "\r\n";

const char kTail[] =
    ":NotHere\r\n"
    "echo Sorry! %1 is not available\r\n"
    "pause\r\n"
    "\r\n"
    ":RPEnd\r\n";

std::string Block(char drive, const char* next) {
    std::string d(1, drive);
    return ":Check" + d + "\r\n" + "if not exist " + d + ":%3%4.* goto " + next + "\r\n" + "call execute " + d +
           ": %3 %4 %5 %6 %7 %8\r\n" + "goto RPEnd\r\n" + "\r\n";
}

std::string Expected(const char* first, const std::string& blocks) {
    return std::string(kHead) + "if \"%2\"==\"X:\" goto " + first + "\r\n" + kSpecificDrive + blocks + kTail;
}

class RunProgTest : public ::testing::Test {
protected:
    TempDrives drives{"C"};
    void SetUp() override {
        headless::Start();
        drives.MakeDir('C', "BATCH");
        strcpy(PathToBatch, "C:\\BATCH\\");
    }
    void TearDown() override { headless::Stop(); }
    std::string Generated(const char* list) {
        strcpy(StandardDriveList, list);
        WriteRunProg();
        return drives.Read('C', "BATCH/RUNPROG.BAT");
    }
};

TEST_F(RunProgTest, OneBlockPerXDriveInTheConfiguredOrder) {
    struct Case {
        const char* list;
        std::string file;
    } cases[] = {
        {"CD", Expected("CheckC", Block('C', "CheckD") + Block('D', "NotHere"))},
        {"C", Expected("CheckC", Block('C', "NotHere"))},
        {"DC", Expected("CheckD", Block('D', "CheckC") + Block('C', "NotHere"))},
        {"ACDE", Expected("CheckA", Block('A', "CheckC") + Block('C', "CheckD") + Block('D', "CheckE") +
                                        Block('E', "NotHere"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        EXPECT_EQ(c.file, Generated(c.list));
        EXPECT_EQ(c.file, Generated(c.list));   // the same lists, the same file
    }
}

TEST_F(RunProgTest, TheDefaultFileLineByLine) {
    std::string file = Generated("CD");
    EXPECT_EQ(31, std::count(file.begin(), file.end(), '\n'));
    EXPECT_NE(std::string::npos, file.find("\r\nif \"%2\"==\"X:\" goto CheckC\r\n"));
    EXPECT_EQ(":RPEnd\r\n", file.substr(file.size() - 8));
}

// Hand-edited configuration files can hold lists the form never stores.
TEST_F(RunProgTest, ListsFromAHandEditedFileStillGiveASoundFile) {
    EXPECT_EQ(Expected("NotHere", ""), Generated(""));
    // A repeat would make a label jump to itself for ever.
    EXPECT_EQ(Generated("CD"), Generated("CDC"));
    EXPECT_EQ(Generated("CD"), Generated("C,D "));
}

TEST_F(RunProgTest, ReplacesAnOldFileWhole) {
    drives.Write('C', "BATCH/RUNPROG.BAT", std::string(5000, 'x'));
    EXPECT_EQ(Expected("CheckC", Block('C', "NotHere")), Generated("C"));
}

TEST_F(RunProgTest, ABatchDirectoryThatCannotBeWrittenEndsTheProgram) {
    strcpy(PathToBatch, "C:\\NOPE\\");
    strcpy(StandardDriveList, "CD");
    try {
        WriteRunProg();
        FAIL() << "no exit";
    } catch (const ProgramExit& e) {
        EXPECT_EQ(1, e.code);
    }
    EXPECT_EQ("Cannot write modified C:\\NOPE\\RUNPROG.BAT\n", headless::Stdout());
}

TEST_F(RunProgTest, AtStartUpOnlyAMissingFileIsWritten) {
    strcpy(StandardDriveList, "DC");
    RenewRunProg();
    EXPECT_EQ(Expected("CheckD", Block('D', "CheckC") + Block('C', "NotHere")), drives.Read('C', "BATCH/RUNPROG.BAT"));

    drives.Write('C', "BATCH/RUNPROG.BAT", "the user's own\r\n");
    RenewRunProg();
    EXPECT_EQ("the user's own\r\n", drives.Read('C', "BATCH/RUNPROG.BAT"));

    // No batch directory yet: nothing written, and the program goes on.
    strcpy(PathToBatch, "C:\\NOPE\\");
    EXPECT_NO_THROW(RenewRunProg());
    EXPECT_FALSE(drives.Exists('C', "NOPE"));
    EXPECT_EQ("", headless::Stdout());
}

}  // namespace

namespace {

// DOSPILOT.CFG edited by hand to other X drives than the RUNPROG.BAT beside
// it: a file this program wrote is brought in step, one the user wrote or
// changed is not.
TEST_F(RunProgTest, AtStartUpAFileWrittenForOtherXDrivesIsRenewed) {
    const std::string forCD = Expected("CheckC", Block('C', "CheckD") + Block('D', "NotHere"));
    const std::string forDC = Expected("CheckD", Block('D', "CheckC") + Block('C', "NotHere"));
    std::string userChanged = forCD;
    userChanged.insert(userChanged.find(":NotHere"), "echo my own line\r\n");
    struct Case {
        const char* what;
        std::string before;
        std::string after;   // with the configuration naming DC
    } cases[] = {
        {"written for CD", forCD, forDC},
        {"written for D alone", Expected("CheckD", Block('D', "NotHere")), forDC},
        {"already in step", forDC, forDC},
        {"written for CD, then changed by the user", userChanged, userChanged},
        {"written for CD, cut short", forCD.substr(0, forCD.size() - 8), forCD.substr(0, forCD.size() - 8)},
        {"written for CD, with a line more at the end", forCD + "rem\r\n", forCD + "rem\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        drives.Write('C', "BATCH/RUNPROG.BAT", c.before);
        strcpy(StandardDriveList, "DC");
        RenewRunProg();
        EXPECT_EQ(drives.Read('C', "BATCH/RUNPROG.BAT"), c.after);
    }
}

}  // namespace
