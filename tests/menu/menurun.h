// Shared set-up of the menu program's in-process tests: headless console,
// temporary drives C and D, C:\MENU\ as the program's directory and the
// menu's globals as a freshly started program has them.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "menu/catalogue/store.h"
#include "menu/config/config.h"
#include "menu/display/displist.h"
#include "menu/driver/driver.h"
#include "platform/headless.h"
#include "platform/process.h"
#include "tests/support/tempdrives.h"

inline const char* const kPositionVariables[] = {"SMD", "SM", "CC", "FC"};

// The globals of the driver, the configuration, the store and the position,
// back to the values of a program that has just started.
inline void ResetMenuGlobals() {
    OldDisk = 0;
    ProgramPath[0] = '\0';
    RefreshFlag = 0;
    ExitFlag = 0;
    ImportFlag = 0;
    ListOnlyFlag = 0;
    ImportPath[0] = '\0';
    PathToBatch[0] = DriveList[0] = SearchDriveList[0] = StandardDriveList[0] = '\0';
    OmitAbsentPrograms[0] = DriveCharSet[0] = '\0';
    NumOfItems = 0;
    NumOfDisplayedItems = 0;
    CurrentSubMenu[0] = '\0';
    SubMenuDepth = 0;
    CurrentChoice = 0;
    FirstChoice = 0;
}

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* v : kPositionVariables) unsetenv(v);
        drives = std::make_unique<TempDrives>("CD");
        headless::Start();
        headless::SetStarveLimit(600);
        ResetMenuGlobals();
        CopyProgramPath("C:\\MENU\\");
        drives->MakeDir('C', "MENU");
        drives->MakeDir('C', "BATCH");
    }
    void TearDown() override {
        headless::Stop();
        for (const char* v : kPositionVariables) unsetenv(v);
        drives.reset();
    }
    static void CopyProgramPath(const char* path) {
        snprintf(ProgramPath, sizeof ProgramPath, "%s", path);
    }
    // Runs `fn`, which is expected to end the program; its exit code, or -1
    // when it returned.
    template <class F> static int ExitCodeOf(F fn) {
        try {
            fn();
        } catch (const ProgramExit& e) {
            return e.code;
        }
        return -1;
    }
    // Every row of the screen, joined: for messages that landed at the cursor.
    static std::string ScreenText() {
        std::string all;
        for (int r = 1; r <= 25; r++) all += headless::Row(r) + "\n";
        return all;
    }
    std::unique_ptr<TempDrives> drives;
};
