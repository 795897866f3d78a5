// Running a DOS program in DOSBox, on the same drives, in the same current
// drive and directory, its exit code coming back.
#pragma once

#include <string>
#include <vector>

#include "shell/cmdline.h"
#include "shell/io.h"

struct DosProgramRun {
    std::string program;             // full DOS path, as the command search found it
    std::string tail;                // the command line after the name, as typed
    std::string dosPath;             // the interpreter's DOS PATH
    std::string hostSearchPath;      // the host's PATH, where "dosbox" is looked for
    std::vector<std::string> env;    // "NAME=value": what DOSBox gets
    std::string hostCwd;             // DOSBox's own working directory
    VarLookup vars;                  // the interpreter's variables
};

// Runs the program and waits for DOSBox to end.  `note` is told which
// program runs in the DOSBox window meanwhile.  Returns the program's exit
// code, or -1 with the reason in *why when it could not be run.
int RunDosProgram(const DosProgramRun& run, Output& note, std::string* why);

// Why DOSBox would not reach `dosPath` by the name the system shows, or "":
// a host name that is no 8.3 name has an alias here that DOSBox would not
// make the same.
std::string WhyNotReachable(const std::string& dosPath);
