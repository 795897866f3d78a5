// What the menu's benchmarks share: their own temporary directory, made
// when it is first asked for and removed with everything in it when the
// benchmark program ends, and the menu's settings they run with.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "menu/config/config.h"
#include "menu/display/displist.h"

class BenchDirectory {
public:
    BenchDirectory() = default;
    BenchDirectory(const BenchDirectory&) = delete;
    BenchDirectory& operator=(const BenchDirectory&) = delete;
    ~BenchDirectory() {
        std::error_code ec;
        if (!root_.empty()) std::filesystem::remove_all(root_, ec);
    }
    const std::string& Path() {
        if (root_.empty()) {
            std::string tmpl = (std::filesystem::temp_directory_path() / "harbourne-bench-XXXXXX").string();
            if (!mkdtemp(tmpl.data())) std::abort();
            root_ = tmpl;
        }
        return root_;
    }

private:
    std::string root_;
};

// DOSPILOT.CFG's values for drives A to D, C and D searched and standard,
// programs not found left out; the main menu shown, its first entry chosen.
inline void UseBenchSettings() {
    snprintf(ProgramPath, sizeof ProgramPath, "C:\\MENU\\");
    snprintf(DriveList, sizeof DriveList, "ABCD");
    snprintf(SearchDriveList, sizeof SearchDriveList, "CD");
    snprintf(StandardDriveList, sizeof StandardDriveList, "CD");
    snprintf(OmitAbsentPrograms, sizeof OmitAbsentPrograms, "Y");
    CurrentSubMenu[0] = '\0';
    SplitCurrentSubMenu();
    CurrentChoice = FirstChoice = 0;
}
