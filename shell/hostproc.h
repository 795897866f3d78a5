// Running a host program as a child process.
#pragma once

#include <string>
#include <vector>

#include "shell/io.h"

struct HostLaunch {
    std::string exe;                     // host path of the file to run
    std::vector<std::string> argv;       // argv[0] first: the host path of the file
    std::string name;                    // how messages name it: its DOS path, or as typed
    std::vector<std::string> env;        // "NAME=value"
    std::string cwd;                     // host working directory
};

// Runs the program with its standard input and output connected to `in`
// and `out` (a string end is lent a temporary file) and waits for it.
// Returns its exit code, 128 + the signal that ended it, or -1 when it could
// not be started at all (the reason is written to `err`).
int RunHostProgram(const HostLaunch& launch, Input& in, Output& out, Output& err);

// A file of the host that this process may run: regular and executable.
bool IsHostExecutable(const std::string& hostPath);

// Why a file found by the command search cannot run here, or "" when it
// looks like something the host can run.
std::string WhyNotRunnable(const std::string& hostPath);
