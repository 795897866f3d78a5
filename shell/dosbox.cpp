#include "shell/dosbox.h"

#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool IsExecutableFile(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

std::string Var(const VarLookup& vars, const char* name) {
    std::string value;
    return vars(name, &value) ? value : "";
}

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

std::string OnSearchPath(const std::string& name, const std::string& searchPath) {
    std::istringstream dirs(searchPath);
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && IsExecutableFile(dir + "/" + name)) return dir + "/" + name;
    return "";
}

}  // namespace

bool FindDosbox(const VarLookup& vars, const std::string& hostSearchPath, DosboxCommand* cmd,
                std::string* why) {
    std::vector<std::string> words = Words(Var(vars, kDosboxVariable));
    bool named = !words.empty();
    if (!named) words = {"dosbox"};
    const std::string& program = words[0];
    std::string exe = program.find('/') != std::string::npos ? program : OnSearchPath(program, hostSearchPath);
    if (exe.empty() || !IsExecutableFile(exe)) {
        if (named)
            *why = "the DOSBox command " + program + " named by " + kDosboxVariable + " is not there or cannot run";
        else
            *why = "DOSBox is not installed (no dosbox on the search path): install the dosbox package, or name the "
                   "command in " + std::string(kDosboxVariable);
        return false;
    }
    cmd->exe = exe;
    cmd->argv = words;
    return true;
}

std::string UserDosboxConfig(const VarLookup& vars) {
    // A relative XDG_CONFIG_HOME is to be ignored, as the XDG rules say.
    std::string base = Var(vars, "XDG_CONFIG_HOME");
    if (base.empty() || base[0] != '/') {
        std::string home = Var(vars, "HOME");
        if (home.empty()) return "";
        base = home + "/.config";
    }
    std::string path = base + "/harbourne/dosbox.conf";
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? path : "";
}

std::string WhyNoDisplay(const VarLookup& vars) {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
        if (!Var(vars, name).empty()) return "";
    return "there is no display to open the DOSBox window on (DISPLAY is not set)";
}
