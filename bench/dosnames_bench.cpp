// A directory search over host names that are no 8.3 names, all alike
// ("program-00001" ...): every entry needs an alias, and at the larger
// sizes some share one and are put in order by their birth times.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "platform/drives.h"

namespace fs = std::filesystem;

namespace {

// One drive per size, made once and removed at exit.
struct LongNameDrives {
    std::string root;
    std::map<int, std::string> tables;
    ~LongNameDrives() {
        if (!root.empty()) fs::remove_all(root);
    }
    const std::string& TableFor(int names) {
        if (root.empty()) {
            char tmpl[] = "/tmp/harbourne-bench-names-XXXXXX";
            root = mkdtemp(tmpl);
        }
        auto it = tables.find(names);
        if (it != tables.end()) return it->second;
        std::string dir = root + "/" + std::to_string(names);
        fs::create_directories(dir + "/GAMES");
        for (int i = 0; i < names; ++i) {
            char name[32];
            snprintf(name, sizeof name, "/GAMES/program-%05d", i);
            fs::create_directory(dir + name);
        }
        return tables[names] = "C=" + dir;
    }
};

LongNameDrives drives;

void BM_SearchLongNames(benchmark::State& state) {
    int names = (int)state.range(0);
    LoadDriveTable(drives.TableFor(names).c_str());
    int found = 0;
    for (auto _ : state) {
        FindData fd;
        found = 0;
        for (int rc = FindFirst("C:\\GAMES\\*.*", &fd, FA_DIREC); rc == 0; rc = FindNext(&fd)) ++found;
    }
    state.counters["entries"] = found;
    state.SetComplexityN(names);
}
BENCHMARK(BM_SearchLongNames)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
