// The console's hot paths: a screen-saver frame (24 rows of 80 characters
// written as strings) and the whole-screen save and restore around it.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/console.h"
#include "platform/headless.h"

namespace {

void BM_FullScreenFrame(benchmark::State& state) {
    headless::Start();
    const std::string row(80, 'x');
    for (auto _ : state) {
        GotoXY(1, 1);
        for (int r = 1; r <= 24; ++r) CPuts(row.c_str());
        benchmark::DoNotOptimize(ScreenChar(80, 24));
    }
    headless::Stop();
}
BENCHMARK(BM_FullScreenFrame);

void BM_SaveRestoreScreen(benchmark::State& state) {
    headless::Start();
    static unsigned char buffer[SCREEN_COLS * SCREEN_ROWS * 2];
    for (auto _ : state) {
        GetText(1, 1, SCREEN_COLS, SCREEN_ROWS, buffer);
        PutText(1, 1, SCREEN_COLS, SCREEN_ROWS, buffer);
        benchmark::DoNotOptimize(buffer[0]);
    }
    headless::Stop();
}
BENCHMARK(BM_SaveRestoreScreen);

}  // namespace
