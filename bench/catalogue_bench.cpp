// The rebuild of the catalogue from a batch directory of RunProg files, at
// several sizes up to 30,000 files: a tenth of the programs absent (and
// omitted), the items spread over a chain of sub-menus ten levels deep.
// Both the scan alone and the whole rebuild (which adds the sort and the
// writing of MENULIST.DAT) should grow linearly; 30,000 files at most 1.5 s.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "bench/benchdir.h"
#include "menu/maintenance/scan.h"
#include "menu/catalogue/store.h"
#include "menu/config/config.h"
#include "menu/display/displist.h"
#include "menu/driver/driver.h"
#include "platform/console.h"
#include "platform/drives.h"
#include "platform/headless.h"

namespace fs = std::filesystem;

namespace {

void WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// The sub-menu path of item i: level 0 (the main menu) to 10.
std::string SubMenuOf(int i) {
    std::string path;
    for (int level = 1; level <= i % 11; level++) {
        if (level > 1) path += ",";
        path += "L" + std::to_string(level);   // ten levels within the 56 characters of a path
    }
    return path;
}

std::string RunProgFile(int i) {
    bool absent = i % 10 == 9;
    char desc[32];
    snprintf(desc, sizeof desc, "Program_%05d", (i * 7919) % 100000);   // not in directory order
    std::string text = "@ECHO OFF\r\n";
    std::string sub = SubMenuOf(i);
    if (!sub.empty()) text += "REM Sub-Menu: " + sub + "\r\n";
    text += "CD \\WORK\r\n";
    text += std::string("CALL RUNPROG ") + desc + (i % 2 ? " X: " : " D: ") + (absent ? "\\GONE\\ " : "\\APPS\\ ") +
            "PROG /A  B \r\nCD \\";
    return text;
}

// One batch directory per size, made once and removed at exit.
struct BatchDrives {
    BenchDirectory dir;
    std::map<int, std::string> tables;
    const std::string& DriveTable(int files) {
        auto it = tables.find(files);
        if (it != tables.end()) return it->second;
        std::string base = dir.Path() + "/" + std::to_string(files);
        for (int i = 0; i < files; i++) {
            char name[16];
            snprintf(name, sizeof name, "I%05d.BAT", i);
            WriteFile(base + "/C/BATCH/" + name, RunProgFile(i));
        }
        WriteFile(base + "/C/BATCH/MENU.BAT", "@ECHO OFF\r\n:loop\r\nDOSPILOT %1\r\n");
        WriteFile(base + "/C/BATCH/LASTCHCE.BAT", "set SMD=0\r\n");
        WriteFile(base + "/D/APPS/PROG.EXE", "program");
        fs::create_directories(base + "/C/MENU");
        return tables[files] = "C=" + base + "/C;D=" + base + "/D";
    }
};

BatchDrives Drives;

void Configure(int files) {
    LoadDriveTable(Drives.DriveTable(files).c_str());
    headless::Start();
    TextMode(3);
    strcpy(PathToBatch, "C:\\BATCH\\");
    UseBenchSettings();
}

void BM_RebuildCatalogue(benchmark::State& state) {
    int files = (int)state.range(0);
    Configure(files);
    RefreshFlag = 1;
    for (auto _ : state) RefreshMenuList();
    RefreshFlag = 0;
    state.counters["items"] = NumOfItems;
    state.SetComplexityN(files);
    headless::Stop();
}
BENCHMARK(BM_RebuildCatalogue)->Arg(125)->Arg(1000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond)->Complexity();

// The scan alone: directory search, parse, presence search and store.
void BM_ScanBatchDirectory(benchmark::State& state) {
    int files = (int)state.range(0);
    Configure(files);
    for (auto _ : state) {
        NewItemList();
        ScanBatchDirectory();
    }
    state.counters["items"] = NumOfItems;
    state.SetComplexityN(files);
    headless::Stop();
}
BENCHMARK(BM_ScanBatchDirectory)->Arg(125)->Arg(1000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
