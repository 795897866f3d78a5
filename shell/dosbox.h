// Which DOSBox runs DOS programs, with which settings, and whether it can
// open its window at all.
#pragma once

#include <string>
#include <vector>

#include "shell/cmdline.h"

// The variable that names the DOSBox command ("dosbox" when unset).  Its
// value is split at blanks into a program and its first arguments
// ("flatpak run com.dosbox.DOSBox"); no shell ever reads it.
inline constexpr const char* kDosboxVariable = "HARBOURNE_DOSBOX";

struct DosboxCommand {
    std::string exe;                  // host path of the program to start
    std::vector<std::string> argv;    // argv[0] and the arguments from the variable
};

// Finds the program: a name with a '/' is taken as it is, any other is
// looked up in `hostSearchPath` (the host's PATH).  False, with the reason
// in *why, when there is nothing to start.
bool FindDosbox(const VarLookup& vars, const std::string& hostSearchPath, DosboxCommand* cmd,
                std::string* why);

// The user's own DOSBox settings (cycles, machine, sound...):
// ${XDG_CONFIG_HOME:-$HOME/.config}/harbourne/dosbox.conf, or "" when it
// is not there.
std::string UserDosboxConfig(const VarLookup& vars);

// Why DOSBox would find no display to open its window on, or "".  SDL's
// own driver choice (SDL_VIDEODRIVER) counts as a display.
std::string WhyNoDisplay(const VarLookup& vars);
