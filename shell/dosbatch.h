// The batch file DOSBox runs for one DOS program: the drives, the current
// drive and directory, PATH, the program with its command line, and its
// exit code written out to a file, since DOSBox's own exit status does not
// carry it.
#pragma once

#include <string>
#include <vector>

// DOS keeps a command line in 127 bytes, its CR among them.
inline constexpr size_t kDosCommandTailMax = 126;

struct DosboxBatch {
    struct Mount { char letter; std::string hostDir; };
    std::vector<Mount> mounts;   // host directories made by the caller: no blanks, quotes or DOS punctuation
    std::vector<std::string> otherDirs;   // the current directories of the other drives, "D:\WORK"
    std::string currentDir;      // "C:\GAMES\UW2"
    std::string path;            // the DOS PATH; "" leaves DOSBox's own
    std::string program;         // "C:\GAMES\UW2\UW2.EXE"
    std::string tail;            // what followed the name, as typed
    std::string codeFile;        // "T:\RC.TXT": where the exit code goes
};

// The file's text (CR LF lines), or "" with the reason in *why when a piece
// would not reach DOSBox as it is.  Every piece goes into the file as a
// plain DOS command line: nothing in it may add a command, redirect or
// pipe, or stand for a variable.
std::string DosboxBatchText(const DosboxBatch& b, std::string* why);

// The exit code the batch file wrote, or -1 when it never got that far.
int ReadExitCodeFile(const std::string& hostPath);
