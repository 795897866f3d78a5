// Speed of the menu display: building a level of 500 entries, a highlight
// move, one pass of the info line, and the saver's frames (each writes
// 24 x 80 characters).
#include <benchmark/benchmark.h>

#include <cstdio>

#include "menu/catalogue/store.h"
#include "menu/config/config.h"
#include "menu/display/displist.h"
#include "menu/display/infoline.h"
#include "menu/screens/menuscreen.h"
#include "menu/screentools/saver.h"
#include "platform/headless.h"
#include "platform/keyboard.h"

namespace {

// 1000 catalogue records, half of them in the main menu.
void FillCatalogue() {
    NumOfItems = 0;
    for (int i = 0; i < 1000; i++) {
        char description[32], batch[16];
        snprintf(description, sizeof description, "Program number %04d", i);
        snprintf(batch, sizeof batch, "P%04d.BAT", i);
        PutEntryTexts(&ItemList[NumOfItems++], description, batch, i % 2 && i < 990 ? "" : "GAMES");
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

// One highlight move down and back up, as a key does it, in a level of
// 1000 and of 30,000 entries: the two rows redrawn, whatever the size.
void BM_HighlightMove(benchmark::State& state) {
    headless::Start();
    NumOfItems = 0;
    for (int i = 0; i < (int)state.range(0); i++) {
        char description[32], batch[16];
        snprintf(description, sizeof description, "Program number %05d", i);
        snprintf(batch, sizeof batch, "P%05d.BAT", i % 100000);
        PutEntryTexts(&ItemList[NumOfItems++], description, batch, "");
    }
    CurrentSubMenu[0] = '\0';
    RefreshSubMenu();
    CurrentChoice = 10;
    FirstChoice = 0;
    DisplayChoices(FirstChoice, CurrentChoice);
    for (auto _ : state) {
        short old = CurrentChoice;
        NextChoice();
        UpdateDisplayedChoices(FirstChoice, CurrentChoice, FirstChoice, old);
        old = CurrentChoice;
        PreviousChoice();
        UpdateDisplayedChoices(FirstChoice, CurrentChoice, FirstChoice, old);
    }
    headless::Stop();
}
BENCHMARK(BM_HighlightMove)->Arg(1000)->Arg(30000);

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
