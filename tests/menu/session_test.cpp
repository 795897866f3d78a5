// The hand-off when the menu runs in a session of the interpreter (the
// variable HBSESSION): each session's own file, LASTCHCE.BAT going on into
// it, the start that makes every hand-off file harmless and present, and
// the files of ended sessions.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "menu/driver/handoff.h"
#include "platform/files.h"
#include "tests/menu/menurun.h"
#include "tests/support/handoff.h"
#include "tests/support/smalldisk.h"

namespace fs = std::filesystem;

namespace {

const char kSession[] = "HB3F9Q2A";

// The line of a session file that names its owner, as this test process
// runs the session (its parent stands for the interpreter).
std::string OwnerLine(long pid) {
    char host[256] = "";
    gethostname(host, sizeof host - 1);
    std::string name = host;
    for (char& c : name)
        if (!isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.') c = '_';
    return "rem Harbourne session of process " + std::to_string(pid) + " on " + name.substr(0, 40) + "\r\n";
}

std::string SessionFile(const std::string& body, long pid = getppid()) {
    return "@echo off\r\n" + OwnerLine(pid) + body;
}

// A process id that has just ended.
long EndedProcess() {
    pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

class SessionTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        snprintf(PathToBatch, sizeof PathToBatch, "C:\\BATCH\\");
        OldDisk = 2;
        setenv("HBSESSION", kSession, 1);
    }
    void TearDown() override {
        unsetenv("HBSESSION");
        MenuTest::TearDown();
    }
    std::string Own() const { return drives->Read('C', std::string("BATCH/") + kSession + ".BAT"); }
    std::string Shared() const { return drives->Read('C', "BATCH/LASTCHCE.BAT"); }
    static void ShowOneProgram() {
        NumOfDisplayedItems = 5;
        for (int i = 0; i < 5; i++) DisplayedItemList[i].BatchName[0] = '\0';
        snprintf(DisplayedItemList[3].BatchName, 13, "EDITOR.BAT");
    }
};

TEST_F(SessionTest, TheChoiceGoesIntoTheSessionsOwnFileAndLastChoiceGoesOnIntoIt) {
    struct Case {
        const char* what;
        int choice;
        std::string own;
    } cases[] = {
        {"a program chosen", 3, SessionFile(PositionLines(1, "GAMES", 3, 1) + "call EDITOR.BAT\r\n")},
        {"the menu left", 0, SessionFile(PositionLines(1, "GAMES", 3, 1))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShowOneProgram();
        SubMenuDepth = 1;
        snprintf(CurrentSubMenu, sizeof CurrentSubMenu, "GAMES");
        CurrentChoice = 3;
        FirstChoice = 1;
        WriteCommandBatch(c.choice);
        EXPECT_EQ(Own(), c.own);
        EXPECT_EQ(Shared(), SharedHandOff(PositionLines(1, "GAMES", 3, 1))) << "no call of its own";
    }
}

TEST_F(SessionTest, WithoutASessionLastChoiceIsTheHandOffItself) {
    struct Case {
        const char* what;
        const char* session;   // nullptr: unset
        const char* batchDir;
        const char* hostDir;
    } cases[] = {
        {"no session", nullptr, "C:\\BATCH\\", "BATCH"},
        {"a name that is no session's", "HB3F9Q2A\\..\\X", "C:\\BATCH\\", "BATCH"},
        {"a batch directory no batch line can name", kSession, "C:\\MY%DIR\\", "MY%DIR"},
    };
    drives->MakeDir('C', "MY%DIR");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.session)
            setenv("HBSESSION", c.session, 1);
        else
            unsetenv("HBSESSION");
        snprintf(PathToBatch, sizeof PathToBatch, "%s", c.batchDir);
        ShowOneProgram();
        CurrentChoice = 3;
        WriteCommandBatch(3);
        EXPECT_EQ(drives->Read('C', std::string(c.hostDir) + "/LASTCHCE.BAT"),
                  "@echo off\r\n" + PositionLines(0, "", 3, 0) + "call EDITOR.BAT\r\n");
        EXPECT_TRUE(SessionFiles(drives->Path('C', c.hostDir)).empty());
    }
}

TEST_F(SessionTest, AtStartEveryHandOffFileIsHarmlessAndThere) {
    std::string callingLast = "@echo off\r\n" + PositionLines(0, "", 4, 0) + "call ZORK.BAT\r\n";
    struct Case {
        const char* what;
        const char* shared;    // nullptr: missing
        const char* own;
        bool readOnly;         // LASTCHCE.BAT
        std::string sharedAfter, ownAfter;
    } cases[] = {
        {"both missing: made with the position found", nullptr, nullptr, false,
         SharedHandOff(PositionLines(1, "TOOLS", 2, 0)), SessionFile(PositionLines(1, "TOOLS", 2, 0))},
        {"the call lines are cut", callingLast.c_str(),
         "@echo off\r\nrem Harbourne session of process 1 on x\r\nset CC=4\r\ncall ZORK.BAT\r\n", false,
         "@echo off\r\n" + PositionLines(0, "", 4, 0), "@echo off\r\nrem Harbourne session of process 1 on x\r\nset CC=4\r\n"},
        {"a read-only LASTCHCE.BAT is replaced whole", callingLast.c_str(), "", true,
         "@echo off\r\n" + PositionLines(0, "", 4, 0), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setenv("SMD", "1", 1);
        setenv("SM", "TOOLS", 1);
        setenv("CC", "2", 1);
        fs::remove(drives->Path('C', "BATCH/LASTCHCE.BAT"));
        fs::remove(drives->Path('C', std::string("BATCH/") + kSession + ".BAT"));
        if (c.shared) drives->Write('C', "BATCH/LASTCHCE.BAT", c.shared);
        if (c.own) drives->Write('C', std::string("BATCH/") + kSession + ".BAT", c.own);
        if (c.readOnly) {
            ASSERT_EQ(SetReadOnly("C:\\BATCH\\LASTCHCE.BAT"), 0);
        }
        DropPreviousCall();
        EXPECT_EQ(Shared(), c.sharedAfter);
        EXPECT_EQ(Own(), c.ownAfter);
        // Once harmless, LASTCHCE.BAT can be written at the end of the run.
        EXPECT_EQ(ExitCodeOf([] { WriteCommandBatch(0); }), -1);
    }
}

TEST_F(SessionTest, AReadOnlyLastChoiceOnAFullDiskIsMadeWritableAndCut) {
    SmallDisk disk(drives->Host('C'), 64);
    if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
    drives->MakeDir('C', "BATCH");
    drives->Write('C', "BATCH/LASTCHCE.BAT", "@echo off\r\nset CC=4\r\ncall ZORK.BAT\r\n");
    ASSERT_EQ(SetReadOnly("C:\\BATCH\\LASTCHCE.BAT"), 0);
    disk.Fill();
    DropPreviousCall();
    EXPECT_EQ(Shared(), "@echo off\r\nset CC=4\r\n");
}

TEST_F(SessionTest, ALastChoiceThatCannotBeChangedAtAllStopsTheMenuBeforeItStarts) {
    SmallDisk disk(drives->Host('C'), 64);
    if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
    drives->MakeDir('C', "BATCH");
    drives->Write('C', "BATCH/LASTCHCE.BAT", "@echo off\r\ncall ZORK.BAT\r\n");
    ASSERT_EQ(SetReadOnly("C:\\BATCH\\LASTCHCE.BAT"), 0);
    ASSERT_TRUE(disk.MakeReadOnly());
    EXPECT_EQ(ExitCodeOf([] { DropPreviousCall(); }), 2);
    EXPECT_EQ(headless::Stdout(), "Cannot remove the call line from C:\\BATCH\\LASTCHCE.BAT\n");
}

TEST_F(SessionTest, TheFilesOfSessionsThatEndedOnThisHostAreRemoved) {
    long ended = EndedProcess();
    struct File {
        const char* name;
        std::string bytes;
        bool stays;
    } files[] = {
        {"HBAAAAAA.BAT", SessionFile(PositionLines(0, "", 1, 0), ended), false},
        {"HBBBBBBB.BAT", SessionFile(PositionLines(0, "", 1, 0), getpid()), true},
        {"HBCCCCCC.BAT", "@echo off\r\nrem Harbourne session of process " + std::to_string(ended) + " on elsewhere\r\n",
         true},
        {"PROGRAMS.BAT", "@ECHO OFF\r\nCALL RUNPROG Programs C: \\P\\ P    ", true},
        {"HBDDDDDD.BAT", "@echo off\r\nrem a file of the user's own\r\n", true},
    };
    for (const File& f : files) drives->Write('C', std::string("BATCH/") + f.name, f.bytes);
    DropPreviousCall();
    for (const File& f : files) EXPECT_EQ(drives->Exists('C', std::string("BATCH/") + f.name), f.stays) << f.name;
    EXPECT_TRUE(drives->Exists('C', std::string("BATCH/") + kSession + ".BAT")) << "its own file stays";
}

}  // namespace
