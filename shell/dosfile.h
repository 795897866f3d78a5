// Which files the command search finds are DOS programs, run in DOSBox.
#pragma once

#include <string>

enum class DosFileKind {
    NotDos,      // a batch file, a host program, or something else altogether
    Program,     // an MZ .EXE (a Windows one too: DOS runs its stub) or a .COM
    Misnamed,    // an MZ file without .EXE or .COM, which DOS would not start
};

// `dosName` is the name the search tried (its extension counts, as in DOS);
// `hostPath` the file it found.
DosFileKind ClassifyDosFile(const std::string& hostPath, const std::string& dosName);
