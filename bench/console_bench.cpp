// The console's hot paths: a screen-saver frame (24 rows of 80 characters
// written as strings) and the whole-screen save and restore around it.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/console.h"
#include "platform/headless.h"
#include "platform/termcaps.h"
#include "platform/termframe.h"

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

namespace {

// The presenter's part of a saver frame on xterm: every row shifted a few
// columns, encoded against the frame before.
void BM_EncodeSaverFrame(benchmark::State& state) {
    static const std::string text = [] {
        std::string plain = "Press a key to return to the Menu program...... The Harbourne team. ", spaced;
        for (int i = 0; i < 8; i++)
            for (char c : plain) spaced += std::string(1, c) + "  ";
        return spaced;
    }();
    FrameEncoder encoder;
    encoder.SetCaps(LoadTermCaps("xterm-256color"));
    TermFrame frame{};
    int pos = 150, sway = 0, step = 1;
    size_t bytes = 0;
    for (auto _ : state) {
        for (int row = 0; row < 24; row++) {
            for (int col = 0; col < 80; col++) {
                frame.ch[row][col] = (unsigned char)text[(pos + sway * (12 - row) + col) % text.size()];
                frame.attr[row][col] = 0x07;
            }
        }
        std::string out;
        encoder.Encode(frame, out);
        bytes += out.size();
        pos++;
        sway += step;
        if (sway > 15 || sway < -15) step = -step;
    }
    state.counters["bytes/frame"] = benchmark::Counter((double)bytes / (double)state.iterations());
}
BENCHMARK(BM_EncodeSaverFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
