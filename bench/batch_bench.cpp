// Speed of the command interpreter on a long batch file: every line is
// taken from the file as it is on disk, at its byte offset, which must not
// cost time in the square of the file's length, however recently the file
// was written.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/drives.h"
#include "shell/interpreter.h"
#include "shell/io.h"

namespace {

namespace fs = std::filesystem;

// Drive C: in a temporary directory with C:\LONG.BAT of `lines` lines:
// remarks, assignments and tests, as long batch files are made of.  The
// file was last written an hour ago, as a batch file that is only run, or
// just now, as one a program writes for the interpreter to run at once.
class LongBatch {
public:
    LongBatch(int lines, bool fresh) {
        std::string tmpl = (fs::temp_directory_path() / "harbourne-bench-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) std::abort();
        root_ = tmpl;
        fs::create_directories(root_ + "/C");
        LoadDriveTable(("C=" + root_ + "/C").c_str());
        std::string text = "@echo off\r\n";
        for (int i = 1; i < lines; ++i) {
            switch (i % 3) {
            case 0: text += "rem line " + std::to_string(i) + " of a long batch file\r\n"; break;
            case 1: text += "set COUNT=" + std::to_string(i) + "\r\n"; break;
            default: text += "if \"%COUNT%\"==\"none\" echo never\r\n"; break;
            }
        }
        path_ = root_ + "/C/LONG.BAT";
        std::ofstream(path_, std::ios::binary) << text;
        Age(fresh);
    }
    void Age(bool fresh) {
        auto now = fs::file_time_type::clock::now();
        fs::last_write_time(path_, fresh ? now : now - std::chrono::hours(1));
    }
    ~LongBatch() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

private:
    std::string root_;
    std::string path_;
};

void RunLongBatchFile(benchmark::State& state, bool fresh) {
    const int lines = static_cast<int>(state.range(0));
    LongBatch drive(lines, fresh);
    std::string out;
    StringOutput sink(out);
    StringInput in;
    for (auto _ : state) {
        state.PauseTiming();
        drive.Age(fresh);
        state.ResumeTiming();
        Interpreter sh(sink, sink, in);
        sh.RunLine("call C:\\LONG.BAT");
        benchmark::DoNotOptimize(sh.ErrorLevel());
    }
    if (!out.empty()) state.SkipWithError(("the batch file printed: " + out.substr(0, 80)).c_str());
    state.SetComplexityN(lines);
}

void BM_RunLongBatchFile(benchmark::State& state) { RunLongBatchFile(state, false); }
void BM_RunLongBatchFileJustWritten(benchmark::State& state) { RunLongBatchFile(state, true); }

BENCHMARK(BM_RunLongBatchFile)->RangeMultiplier(2)->Range(1000, 16000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_RunLongBatchFileJustWritten)
    ->RangeMultiplier(2)
    ->Range(1000, 16000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
