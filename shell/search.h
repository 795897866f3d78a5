// The command search: what a command word that is no built-in command
// names, found as DOS finds it (the current directory, then each directory
// of the DOS PATH, trying .COM, .EXE, .BAT and the bare name), and then,
// unless it is one of DOS's own command names, on the host's own search
// path.
#pragma once

#include <string>

struct Found {
    enum Kind { BatchFile, HostProgram, HostPathProgram, DosProgram, NotRunnable } kind;
    std::string hostPath;
    std::string dosPath;                    // argv[0] of a host program
    std::string reason;                     // for NotRunnable
};

// `dosPath` is the DOS PATH ("" when unset), `hostSearchPath` the host's.
bool SearchCommand(const std::string& typed, const std::string& dosPath, const std::string& hostSearchPath,
                   Found* found);

// One of DOS's own command names (doscommandnames.cpp), which are looked
// for on the DOS drives only, never on the host's search path.
bool IsDosCommandName(const std::string& typed);

bool IsRegularFile(const std::string& hostPath);
