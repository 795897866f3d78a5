// Shared set-up of the tests of Alt-D and Alt-X: the menu's globals as a
// started program has them, a standard drive list of C and D, and one item
// in sub-menu GAMES whose batch file has just been read.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "menu/catalogue/parser.h"
#include "menu/catalogue/store.h"
#include "menu/config/config.h"
#include "menu/display/displist.h"
#include "platform/console.h"
#include "tests/menu/menurun.h"

class DeletionTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        snprintf(PathToBatch, sizeof PathToBatch, "C:\\BATCH\\");
        snprintf(StandardDriveList, sizeof StandardDriveList, "CD");
        snprintf(OmitAbsentPrograms, sizeof OmitAbsentPrograms, "N");
        TextMode(3);
    }
    // One item in sub-menu GAMES whose program lives in drive + dir, its
    // batch file parsed and the GAMES level shown; the entry's index.
    int ShowItem(const char* drive, const char* dir, const char* batch = "UW2.BAT") {
        drives->Write('C', std::string("BATCH/") + batch,
                      std::string("@ECHO OFF\r\nREM Sub-Menu: GAMES\r\nCALL RUNPROG Underworld ") + drive + " " + dir +
                          " UW2");
        drives->Write('C', "BATCH/CHESS.BAT", "@ECHO OFF\r\nREM Sub-Menu: GAMES\r\nCALL RUNPROG Chess C: \\CHESS\\ CHESS");
        StoreItem("Underworld", batch, "GAMES");
        StoreItem("Chess", "CHESS.BAT", "GAMES");
        SortItemList();
        snprintf(CurrentSubMenu, sizeof CurrentSubMenu, "GAMES");
        RefreshSubMenu();
        parsed = ParseBatch((std::string("C:\\BATCH\\") + batch).c_str());
        for (int i = 0; i < NumOfDisplayedItems; i++)
            if (std::string(DisplayedItemList[i].Name) == "Underworld") return i;
        return -1;
    }
    static std::string Row(int r) { return headless::Row(r); }
    static std::string Trim(std::string s) { return s.erase(s.find_last_not_of(' ') + 1); }
    // The lines of the report window, rows 3 to 23, down to the last one
    // written.
    static std::vector<std::string> ReportRows() {
        std::vector<std::string> rows;
        for (int r = 3; r <= 23; r++) rows.push_back(Trim(Row(r)));
        while (!rows.empty() && rows.back().empty()) rows.pop_back();
        return rows;
    }
    // Whether the item is still in the catalogue.
    static bool Listed(const char* batch = "UW2.BAT") {
        for (int i = 0; i < NumOfItems; i++)
            if (std::string(ItemList[i].BatchName) == batch) return true;
        return false;
    }
    short parsed = 0;
};
