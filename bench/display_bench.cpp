// Speed of the menu display: building a full level, one pass of the info
// line, and the saver's frames (each writes 24 x 80 characters).
#include <benchmark/benchmark.h>

#include <cstdio>

#include "menu/catalogue/store.h"
#include "menu/config/config.h"
#include "menu/display/displist.h"
#include "menu/display/infoline.h"
#include "menu/screentools/saver.h"
#include "platform/headless.h"
#include "platform/keyboard.h"

namespace {

// 1000 catalogue records, half of them in the main menu.
void FillCatalogue() {
    NumOfItems = 0;
    for (int i = 0; i < MAX_ITEMS; i++) {
        MenuItem& item = ItemList[NumOfItems++];
        snprintf(item.Description, sizeof item.Description, "Program number %04d", i);
        snprintf(item.BatchName, sizeof item.BatchName, "P%04d.BAT", i);
        snprintf(item.SubMenuPath, sizeof item.SubMenuPath, "%s", i % 2 && i < 990 ? "" : "GAMES");
    }
}

void BM_RefreshFullLevel(benchmark::State& state) {
    FillCatalogue();
    CurrentSubMenu[0] = '\0';
    for (auto _ : state) {
        RefreshSubMenu();
        benchmark::DoNotOptimize(NumOfDisplayedItems);
    }
}
BENCHMARK(BM_RefreshFullLevel);

void BM_InfoLinePass(benchmark::State& state) {
    headless::Start();
    OmitAbsentPrograms[0] = 'Y';
    SetupInfoLine();
    for (auto _ : state) InfoLine();
    headless::Stop();
}
BENCHMARK(BM_InfoLinePass);

// One saver run of 40 frames (a second of its simulated time).
void BM_SaverForty(benchmark::State& state) {
    headless::Start();
    for (auto _ : state) {
        headless::Idle(1);
        headless::Key(KEY_SPACE);
        ScreenSaver();
    }
    headless::Stop();
    state.SetItemsProcessed(state.iterations() * 40);
}
BENCHMARK(BM_SaverForty);

}  // namespace
