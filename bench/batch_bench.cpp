// Speed of the command interpreter on a long batch file: every line is
// taken from the file as it is on disk, which must not cost time in the
// square of the file's length.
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
// file was last written an hour ago, as a batch file that is only run.
class LongBatch {
public:
    explicit LongBatch(int lines) {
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
        std::string path = root_ + "/C/LONG.BAT";
        std::ofstream(path, std::ios::binary) << text;
        fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(1));
    }
    ~LongBatch() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

private:
    std::string root_;
};

void BM_RunLongBatchFile(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    LongBatch drive(lines);
    std::string out;
    StringOutput sink(out);
    StringInput in;
    for (auto _ : state) {
        Interpreter sh(sink, sink, in);
        sh.RunLine("call C:\\LONG.BAT");
        benchmark::DoNotOptimize(sh.ErrorLevel());
    }
    if (!out.empty()) state.SkipWithError(("the batch file printed: " + out.substr(0, 80)).c_str());
    state.SetComplexityN(lines);
}
BENCHMARK(BM_RunLongBatchFile)->RangeMultiplier(2)->Range(1000, 16000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
