// The find line's filter over a full catalogue (the item store's 1000
// entries, spread over ten levels of sub-menus), for the kinds of query a
// user types: one letter (nearly everything matches), two words, and a
// word that matches nothing.  Each must stay well within a frame: at most
// 0.1 ms.  The allocations counter is the operator new calls per filter;
// the filter works in fixed tables, so it is 0.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "menu/catalogue/store.h"
#include "menu/screens/findmatch.h"

namespace {

std::atomic<long> Allocations{0};

void FillFullCatalogue() {
    static const char* const words[] = {"Flight", "Simulator", "Editor", "Chess", "Paint", "Word",
                                        "Database", "Spread", "Sheet", "Terminal", "Pinball", "Tetris"};
    NewItemList();
    for (int i = 0; NumOfItems < MAX_ITEMS; i++) {
        char desc[64], batch[16];
        snprintf(desc, sizeof desc, "%s_%s_%04d", words[i % 12], words[(i * 7 + 3) % 12], i);
        snprintf(batch, sizeof batch, "P%04d.BAT", i);
        std::string path;
        for (int level = 1; level <= i % 11; level++) path += (level > 1 ? ",LEVEL " : "LEVEL ") + std::to_string(level);
        StoreItem(desc, batch, path.c_str());
    }
    SortItemList();
    PrepareFind();
}

void BM_FilterFullCatalogue(benchmark::State& state, const char* query) {
    FillFullCatalogue();
    // Counted apart from the timed loop, which the library's own
    // bookkeeping shares.
    const int COUNTED = 100;
    long before = Allocations.load();
    for (int i = 0; i < COUNTED; i++) FilterItems(query);
    double allocations = (double)(Allocations.load() - before) / COUNTED;
    for (auto _ : state) {
        FilterItems(query);
        benchmark::DoNotOptimize(NumOfFoundItems);
    }
    state.counters["found"] = NumOfFoundItems;
    state.counters["allocations"] = allocations;
}

BENCHMARK_CAPTURE(BM_FilterFullCatalogue, one_letter, "e")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FilterFullCatalogue, two_words, "fli che")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FilterFullCatalogue, level_word, "level 7")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FilterFullCatalogue, no_match, "zork")->Unit(benchmark::kMicrosecond);

}  // namespace

// Counting replacements of the global operator new and delete; GCC takes
// the free in delete for a mismatch with the malloc it cannot see.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    Allocations++;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
