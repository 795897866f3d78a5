#include "tests/support/dosbox.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "tests/support/pty.h"

bool HaveDosbox(std::string* path) {
    std::istringstream dirs(getenv("PATH") ? getenv("PATH") : "/usr/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        std::error_code ec;
        if (!dir.empty() && std::filesystem::exists(dir + "/dosbox", ec)) {
            *path = dir + "/dosbox";
            return true;
        }
    }
    return false;
}

void RunDosbox(const std::string& dosbox, const TempDrives& drives, const std::string& letters,
               const std::string& commands, double seconds) {
    std::string conf = drives.Root() + "/dosbox.conf";
    std::ofstream out(conf);
    // The surface output and the dummy SDL drivers below keep DOSBox off
    // any display and sound card; HOME keeps it from the user's own files.
    out << "[sdl]\noutput=surface\n[dos]\nkeyboardlayout=none\n[cpu]\ncycles=max\n"
           "[mixer]\nnosound=true\n[autoexec]\n";
    for (char letter : letters)
        out << "mount " << char(tolower(static_cast<unsigned char>(letter))) << " " << drives.Host(letter) << "\n";
    out << commands;
    out.close();
    PtyTerm run({dosbox, "-conf", conf, "-exit", "-noconsole"},
                {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "HOME=" + drives.Root()}, drives.Root());
    EXPECT_NE(run.Wait(seconds), -1) << "DOSBox did not end";
}

std::string ShownAfter(const std::string& all, const std::string& typed) {
    size_t from = all.find(typed);
    size_t to = all.rfind("C:\\>exit");
    if (from == std::string::npos || to == std::string::npos || to < from + typed.size()) return "";
    from += typed.size();
    return all.substr(from, to - from);
}
