// DOSPILOT /I on a generated collection of 2,000 and 30,000 programs: ten
// genre directories, each holding its share of program directories with
// long host names (so the import goes through their aliases), a program in
// each, an installer beside it in every third, a README without an
// extension in every fifth (which the import must look at as a possible
// host program), and titles whose first eight letters many share, so that
// numbered batch file names are needed.  Each run imports into a batch
// directory of its own, freshly made, as a first import does; the whole
// import is timed, the catalogue's rebuild with it.  The listing (/L)
// alone shows the cost of the walk.  Both should grow linearly.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "bench/benchdir.h"
#include "menu/catalogue/store.h"
#include "menu/config/config.h"
#include "menu/display/displist.h"
#include "menu/driver/driver.h"
#include "menu/maintenance/import.h"
#include "platform/console.h"
#include "platform/drives.h"
#include "platform/headless.h"

namespace fs = std::filesystem;

namespace {

const char* const kGenres[] = {"Action", "Adventure", "Arcade", "Educational", "Pinball",
                               "Puzzle", "Racing", "Role Playing", "Simulation", "Strategy"};
const char* const kFirstWords[] = {"Alien", "Battle", "Castle", "Dragon", "Empire", "Fortress", "Galaxy",
                                   "Hyper", "Island", "Jungle", "Knight", "Legend", "Magic", "Night",
                                   "Ocean", "Planet", "Quest", "Robot", "Space", "Tower"};
const char* const kSecondWords[] = {"Attack", "Blaster", "Commander", "Defender", "Explorer",
                                    "Fighter", "Hunter", "Raider", "Trader", "Warrior"};

void WriteFile(const std::string& path, const char* text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// The program directory of title i: "Galaxy Trader 0123" in its genre.
std::string ProgramDirOf(const std::string& games, int i) {
    char title[64];
    snprintf(title, sizeof title, "%s %s %04d", kFirstWords[(i / 10) % 20], kSecondWords[i % 10], i);
    return games + "/" + kGenres[i % 10] + "/" + title;
}

// One collection per size, made once and removed at exit; the batch
// directories of the runs go beside it on drive C.
struct Collections {
    BenchDirectory dir;
    std::map<int, std::string> bases;
    int runs = 0;
    const std::string& Base(int programs) {
        auto it = bases.find(programs);
        if (it != bases.end()) return it->second;
        std::string base = dir.Path() + "/" + std::to_string(programs);
        std::string games = base + "/D/GAMES";
        for (int i = 0; i < programs; i++) {
            std::string dir = ProgramDirOf(games, i);
            fs::create_directories(dir);
            char exe[16];
            snprintf(exe, sizeof exe, "/G%04d.EXE", i % 10000);
            WriteFile(dir + exe, "program");
            if (i % 3 == 0) WriteFile(dir + "/SETUP.EXE", "installer");
            if (i % 5 == 0) WriteFile(dir + "/README", "read me");
        }
        fs::create_directories(base + "/C/MENU");
        // On the disk before the runs, as a collection is long before it
        // is imported: the runs' flush then carries only their own files.
        sync();
        return bases[programs] = base;
    }
    // A new, empty batch directory for the next run: its DOS name.
    std::string NewBatchDirectory(const std::string& base) {
        std::string name = "B" + std::to_string(++runs);
        fs::create_directories(base + "/C/" + name);
        return "C:\\" + name + "\\";
    }
};

Collections Trees;

void Configure(const std::string& base) {
    LoadDriveTable(("C=" + base + "/C;D=" + base + "/D").c_str());
    headless::Start();
    UseBenchSettings();
}

void BM_ImportCollection(benchmark::State& state) {
    int programs = (int)state.range(0);
    const std::string& base = Trees.Base(programs);
    Configure(base);
    for (auto _ : state) {
        state.PauseTiming();
        snprintf(PathToBatch, sizeof PathToBatch, "%s", Trees.NewBatchDirectory(base).c_str());
        headless::ClearStdout();
        state.ResumeTiming();
        if (ImportPrograms("D:\\GAMES\\", 0) != 0) state.SkipWithError(headless::Stdout().substr(0, 200).c_str());
    }
    state.counters["items"] = NumOfItems;
    state.SetComplexityN(programs);
    headless::Stop();
}
BENCHMARK(BM_ImportCollection)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportCollection)->Arg(30000)->Iterations(1)->Unit(benchmark::kMillisecond);

// The walk alone: /L writes nothing.
void BM_ListCollection(benchmark::State& state) {
    int programs = (int)state.range(0);
    const std::string& base = Trees.Base(programs);
    Configure(base);
    snprintf(PathToBatch, sizeof PathToBatch, "%s", Trees.NewBatchDirectory(base).c_str());
    for (auto _ : state) {
        headless::ClearStdout();
        if (ImportPrograms("D:\\GAMES\\", 1) != 0) state.SkipWithError(headless::Stdout().substr(0, 200).c_str());
    }
    state.SetComplexityN(programs);
    headless::Stop();
}
BENCHMARK(BM_ListCollection)->Arg(2000)->Arg(30000)->Unit(benchmark::kMillisecond);

}  // namespace
