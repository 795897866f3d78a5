// Deleting generated program trees of long host names (none of them an
// 8.3 name, so every one is known by an alias): 1,000, 10,000 and 40,000
// entries, all in one directory (flat) or in chains of 100 nested
// directories of nine files each (deep).  Each iteration builds the tree
// afresh, untimed, and times the deletion alone: the platform's walk
// (BM_DeleteTree), and Alt-X's KillDir with its checks and a report line
// for every entry in the scrolling window of the screen (BM_KillDir, on
// the headless console).  40,000 entries must go in well under 2 s.
//
// Counters: entries deleted per iteration (a check that the whole tree
// went), and heap_bytes, the most heap in use during the deletion beyond
// what was in use before it, sampled every 1,000 report lines.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "menu/config/config.h"
#include "menu/driver/driver.h"
#include "menu/maintenance/deletion.h"
#include "platform/console.h"
#include "platform/drives.h"
#include "platform/headless.h"
#include "platform/treedelete.h"

namespace {

namespace fs = std::filesystem;

enum { LEVELS_PER_CHAIN = 100, FILES_PER_LEVEL = 9 };

// A drive C: of its own in a temporary directory.
class TreeDrive {
public:
    TreeDrive() {
        std::string tmpl = (fs::temp_directory_path() / "harbourne-tree-bench-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) std::abort();
        root_ = tmpl;
        fs::create_directories(root_ + "/C/MENU");
        fs::create_directories(root_ + "/C/BATCH");
        LoadDriveTable(("C=" + root_ + "/C").c_str());
    }
    ~TreeDrive() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    std::string Top() const { return root_ + "/C/PROGTREE"; }

private:
    std::string root_;
};

std::string LongName(int i) {
    char name[64];
    snprintf(name, sizeof name, "a long file name of the program %08d.data", i);
    return name;
}

void MakeFile(int dirFd, const std::string& name) {
    int fd = openat(dirFd, name.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
    if (fd < 0) std::abort();
    close(fd);
}

void MakeFlat(const std::string& top, int entries) {
    fs::create_directories(top);
    int fd = open(top.c_str(), O_RDONLY | O_DIRECTORY);
    for (int i = 0; i < entries; i++) MakeFile(fd, LongName(i));
    close(fd);
}

// Each level: nine files and the next directory.  Built through handles:
// a chain of long names is longer than a host path may be.
void MakeDeep(const std::string& top, int entries) {
    fs::create_directories(top);
    int topFd = open(top.c_str(), O_RDONLY | O_DIRECTORY);
    int made = 0;
    for (int chain = 0; made < entries; chain++) {
        int fd = dup(topFd);
        for (int level = 0; level < LEVELS_PER_CHAIN && made < entries; level++) {
            for (int f = 0; f < FILES_PER_LEVEL && made < entries; f++) MakeFile(fd, LongName(made++));
            if (made >= entries) break;
            std::string dir = "a long directory name of level " + std::to_string(chain * 1000 + level);
            mkdirat(fd, dir.c_str(), 0755);
            made++;
            int sub = openat(fd, dir.c_str(), O_RDONLY | O_DIRECTORY);
            close(fd);
            fd = sub;
        }
        close(fd);
    }
    close(topFd);
}

void BuildTree(const std::string& top, int entries, bool deep) {
    if (deep)
        MakeDeep(top, entries);
    else
        MakeFlat(top, entries);
}

size_t HeapInUse() { return mallinfo2().uordblks; }

void BM_DeleteTree(benchmark::State& state, bool deep) {
    int entries = (int)state.range(0);
    TreeDrive drive;
    long gone = 0;
    size_t peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        BuildTree(drive.Top(), entries, deep);
        gone = 0;
        size_t base = HeapInUse();
        state.ResumeTiming();

        DeletionTree tree;
        if (!tree.Open("C:\\PROGTREE\\")) std::abort();
        TreeOutcome outcome = tree.Delete([&](TreeStep step, const std::string& name) {
            if (step == TREE_FILE_DELETED || step == TREE_DIR_REMOVED) gone++;
            if (gone % 1000 == 0) {
                size_t used = HeapInUse();
                if (used > base && used - base > peak) peak = used - base;
            }
            benchmark::DoNotOptimize(name.data());
        });
        if (outcome != TREE_ALL_GONE) state.SkipWithError("the tree did not go whole");
    }
    state.counters["entries"] = (double)gone - 1;       // the tree's own directory aside
    state.counters["heap_bytes"] = (double)peak;
}

BENCHMARK_CAPTURE(BM_DeleteTree, flat, false)
    ->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_DeleteTree, deep, true)
    ->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_KillDir(benchmark::State& state, bool deep) {
    int entries = (int)state.range(0);
    TreeDrive drive;
    headless::Start();
    TextMode(3);
    snprintf(ProgramPath, sizeof ProgramPath, "C:\\MENU\\DOSPILOT");
    snprintf(PathToBatch, sizeof PathToBatch, "C:\\BATCH\\");
    for (auto _ : state) {
        state.PauseTiming();
        BuildTree(drive.Top(), entries, deep);
        ClrScr();
        GotoXY(1, 3);
        state.ResumeTiming();
        if (KillDir("C:", "\\PROGTREE\\") != KILL_ALL_GONE) state.SkipWithError("the tree did not go whole");
    }
    headless::Stop();
    if (fs::exists(drive.Top())) state.SkipWithError("the tree is still there");
}

BENCHMARK_CAPTURE(BM_KillDir, flat, false)
    ->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_KillDir, deep, true)
    ->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
