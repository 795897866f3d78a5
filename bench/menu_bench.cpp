// Speed of the menu's catalogue work: loading and sorting a full
// MENULIST.DAT, and building the displayed list of the fullest sub-menu.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "menu/catalogue/menufile.h"
#include "menu/catalogue/store.h"
#include "menu/config/config.h"
#include "menu/display/displist.h"
#include "menu/driver/driver.h"
#include "platform/drives.h"

namespace {

namespace fs = std::filesystem;

// A drive C: of its own in a temporary directory, with C:\MENU\ as the
// program's directory.
class BenchDrive {
public:
    BenchDrive() {
        std::string tmpl = (fs::temp_directory_path() / "harbourne-bench-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) std::abort();
        root_ = tmpl;
        fs::create_directories(root_ + "/C/MENU");
        LoadDriveTable(("C=" + root_ + "/C").c_str());
        snprintf(ProgramPath, sizeof ProgramPath, "C:\\MENU\\");
        snprintf(PathToBatch, sizeof PathToBatch, "C:\\BATCH\\");
    }
    ~BenchDrive() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    void WriteMenuList(const std::string& bytes) const {
        std::ofstream(root_ + "/C/MENU/MENULIST.DAT", std::ios::binary) << bytes;
    }

private:
    std::string root_;
};

// 950 items over the main menu and five chains of ten nested levels: with
// the 50 sub-menu entries that loading makes, exactly 1000 entries.  The
// descriptions come in reverse order, so that the sort has work to do.
std::string FullMenuList() {
    std::string paths[51] = {""};
    for (int b = 0; b < 5; b++) {
        std::string path;
        for (int level = 1; level <= 10; level++) {
            if (level > 1) path += ",";
            path += "B" + std::to_string(b) + "L" + std::to_string(level);   // within 56 characters
            paths[1 + b * 10 + level - 1] = path;
        }
    }
    std::string file;
    for (int i = 0; i < 950; i++) {
        char desc[40], batch[16];
        snprintf(desc, sizeof desc, "Program_%04d", 949 - i);
        snprintf(batch, sizeof batch, "P%04d.BAT", i);
        file += std::string(desc) + "\r\n" + batch + "\r\n" + paths[i % 51] + "\r\n";
    }
    return file;
}

void BM_LoadAndSortFullMenuList(benchmark::State& state) {
    BenchDrive drive;
    drive.WriteMenuList(FullMenuList());
    for (auto _ : state) {
        ReadMenuFile();
        benchmark::DoNotOptimize(NumOfItems);
    }
    if (NumOfItems != 1000) state.SkipWithError("the list did not load to 1000 entries");
}
BENCHMARK(BM_LoadAndSortFullMenuList)->Unit(benchmark::kMillisecond);

// Sub-menu BIG holds 495 items: with the exit and return entries that is
// the most a level can show before its three tail entries.
void BM_RefreshFullestSubMenu(benchmark::State& state) {
    BenchDrive drive;
    NewItemList();
    for (int i = 0; i < 495; i++) {
        char desc[40], batch[16];
        snprintf(desc, sizeof desc, "Program %03d", i);
        snprintf(batch, sizeof batch, "P%03d.BAT", i);
        StoreItem(desc, batch, "BIG");
    }
    for (int i = 0; i < 400; i++) StoreItem("Elsewhere", "ELSE.BAT", "OTHER");
    SortItemList();
    for (auto _ : state) {
        snprintf(CurrentSubMenu, sizeof CurrentSubMenu, "BIG");
        CurrentChoice = 0;
        RefreshSubMenu();
        benchmark::DoNotOptimize(NumOfDisplayedItems);
    }
    if (NumOfDisplayedItems != 500) state.SkipWithError("the sub-menu did not fill to 500 entries");
}
BENCHMARK(BM_RefreshFullestSubMenu)->Unit(benchmark::kMicrosecond);

}  // namespace
