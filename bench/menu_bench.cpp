// Speed of the menu's catalogue work: loading and sorting MENULIST.DAT of
// 1000 and of 30,050 entries, and building the displayed list of a level of
// 500 and of 30,005 entries.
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

// Items over the main menu and five chains of ten nested levels; with the
// 50 sub-menu entries that loading makes, 950 items are exactly 1000
// entries.  The descriptions come in reverse order, so that the sort has
// the most work to do, or in the order the menu writes them.
std::string MenuListOf(int items, bool inOrder = false) {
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
    for (int i = 0; i < items; i++) {
        char desc[40], batch[16];
        snprintf(desc, sizeof desc, "Program_%05d", inOrder ? i : items - 1 - i);
        snprintf(batch, sizeof batch, "P%05d.BAT", i);
        file += std::string(desc) + "\r\n" + batch + "\r\n" + paths[i % 51] + "\r\n";
    }
    return file;
}

// The whole start of the menu before its first frame: MENULIST.DAT read,
// the sub-menu entries made again, the store sorted.
void BM_LoadAndSortMenuList(benchmark::State& state) {
    int items = (int)state.range(0);
    BenchDrive drive;
    drive.WriteMenuList(MenuListOf(items, state.range(1) != 0));
    for (auto _ : state) {
        ReadMenuFile();
        benchmark::DoNotOptimize(NumOfItems);
    }
    if (NumOfItems != items + 50) state.SkipWithError("the list did not load whole");
    state.counters["entries"] = NumOfItems;
}
BENCHMARK(BM_LoadAndSortMenuList)
    ->ArgNames({"items", "in_order"})
    ->Args({950, 0})->Args({30000, 0})->Args({30000, 1})
    ->Unit(benchmark::kMillisecond);

// One level holding the given number of items, among 400 elsewhere.
void BM_RefreshFullestSubMenu(benchmark::State& state) {
    int items = (int)state.range(0);
    BenchDrive drive;
    NewItemList();
    for (int i = 0; i < items; i++) {
        char desc[40], batch[16];
        snprintf(desc, sizeof desc, "Program %05d", i);
        snprintf(batch, sizeof batch, "P%05d.BAT", i);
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
    if (NumOfDisplayedItems != items + 5) state.SkipWithError("the sub-menu did not show every item");
}
BENCHMARK(BM_RefreshFullestSubMenu)->Arg(495)->Arg(30000)->Unit(benchmark::kMicrosecond);

}  // namespace
