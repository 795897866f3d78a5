// The find line's filter over a catalogue of 1000 and of 30,000 entries,
// spread over ten levels of sub-menus (LV 1 to LV 10), for the kinds of
// query a user types: one letter (nearly everything matches), two words, a
// word of the sub-menu paths and a word that matches nothing.  It runs on
// every key: at most 0.1 ms a key over 1000 entries, 1 ms over 30,000.
// The allocations counter is the operator new calls per filter; the
// filter works in fixed tables, so it is 0.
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

void FillCatalogue(int entries) {
    static const char* const words[] = {"Flight", "Simulator", "Editor", "Chess", "Paint", "Word",
                                        "Database", "Spread", "Sheet", "Terminal", "Pinball", "Tetris"};
    NewItemList();
    for (int i = 0; NumOfItems < entries; i++) {
        char desc[64], batch[16];
        snprintf(desc, sizeof desc, "%s_%s_%05d", words[i % 12], words[(i * 7 + 3) % 12], i);
        snprintf(batch, sizeof batch, "P%05d.BAT", i);
        std::string path;
        for (int level = 1; level <= i % 11; level++) path += (level > 1 ? ",LV " : "LV ") + std::to_string(level);
        StoreItem(desc, batch, path.c_str());
    }
    SortItemList();
    PrepareFind();
}

// The query filtered over the whole catalogue, as for the first key typed
// or a key after Backspace.  Between the timed filters, a query of one
// control character (which finds nothing, and of which the next query is no
// continuation) makes each of them start afresh.
void BM_FilterCatalogue(benchmark::State& state, const char* query) {
    FillCatalogue((int)state.range(0));
    // Counted apart from the timed loop, which the library's own
    // bookkeeping shares.
    const int COUNTED = 100;
    long before = Allocations.load();
    for (int i = 0; i < COUNTED; i++) {
        FilterItems("\x01");
        FilterItems(query);
    }
    double allocations = (double)(Allocations.load() - before) / (2 * COUNTED);
    for (auto _ : state) {
        state.PauseTiming();
        FilterItems("\x01");
        state.ResumeTiming();
        FilterItems(query);
        benchmark::DoNotOptimize(NumOfFoundItems);
    }
    state.counters["found"] = NumOfFoundItems;
    state.counters["allocations"] = allocations;
}

BENCHMARK_CAPTURE(BM_FilterCatalogue, one_letter, "e")->Arg(1000)->Arg(30000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FilterCatalogue, two_words, "fli che")->Arg(1000)->Arg(30000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FilterCatalogue, level_word, "lv 7")->Arg(1000)->Arg(30000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FilterCatalogue, no_match, "zork")->Arg(1000)->Arg(30000)->Unit(benchmark::kMicrosecond);

// A query typed key by key on an empty line, each key filtered as the line
// does it: the time is for the whole query, the counter the mean per key.
void BM_TypeQuery(benchmark::State& state, const char* query) {
    FillCatalogue((int)state.range(0));
    std::string typed = query;
    for (auto _ : state) {
        for (size_t n = 0; n <= typed.size(); n++) FilterItems(typed.substr(0, n).c_str());
        benchmark::DoNotOptimize(NumOfFoundItems);
    }
    state.counters["per key"] =
        benchmark::Counter((double)state.iterations() * (double)(typed.size() + 1),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK_CAPTURE(BM_TypeQuery, level_word, "lv 7")->Arg(30000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TypeQuery, two_words, "fli che")->Arg(30000)->Unit(benchmark::kMicrosecond);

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
