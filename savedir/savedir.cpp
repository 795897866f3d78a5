// SAVEDIR's procedures.  Every failure prints one line naming the file and
// ends the program with exit code 1.
#include "savedir/savedir.h"

#include <cstring>

#include "platform/drives.h"
#include "platform/files.h"
#include "platform/process.h"

char ProgramPath[82];
char PathToBatch[82];
short CurrentDisk;
char CurrentPath[82];

namespace {

// File names are built in a buffer that holds any directory buffer plus a
// file name, so that the name shown in a message is the whole one.
enum { FILE_NAME_SIZE = 82 + 13 };
// An 8.3 name (12 characters) must fit after the batch path in 81.
enum { MAX_BATCH_PATH = 81 - 12 };

void CopyBounded(char* dst, int size, const char* src) {
    int i = 0;
    for (; i < size - 1 && src[i]; ++i) dst[i] = src[i];
    dst[i] = '\0';
}

void AppendBounded(char* dst, int size, const char* src) {
    int len = (int)strlen(dst);
    if (len < size) CopyBounded(dst + len, size - len, src);
}

void UpperCase(char* s) {
    for (; *s; ++s)
        if (*s >= 'a' && *s <= 'z') *s = char(*s - 'a' + 'A');
}

[[noreturn]] void CannotCreate(const char* fileName) {
    StdPrintf("Cannot create %s\n", fileName);
    ExitProgram(1);
}

}  // namespace

void ProcessParameters(int argc, char** argv) {
    char ownPath[82];
    char drive[FN_MAXDRIVE];
    char dir[FN_MAXDIR];
    OwnPathOrExit(argc > 0 ? argv[0] : nullptr, ownPath, sizeof ownPath);
    FnSplit(ownPath, drive, dir, nullptr, nullptr);
    CopyBounded(ProgramPath, sizeof ProgramPath, drive);
    AppendBounded(ProgramPath, sizeof ProgramPath, dir);
}

void ReadConfigFile() {
    char fileName[FILE_NAME_SIZE];
    CopyBounded(fileName, sizeof fileName, ProgramPath);
    AppendBounded(fileName, sizeof fileName, "DOSPILOT.CFG");
    DosFile* f = FOpen(fileName, "rt");
    if (!f) {
        StdPrintf("\nError: Unable to open configuration file %s.\n", fileName);
        ExitProgram(1);
    }
    if (!FGets(PathToBatch, sizeof PathToBatch, f)) {
        StdPrintf("\nError reading BATCH PATH from %s\n", fileName);
        FClose(f);
        ExitProgram(1);
    }
    size_t len = strlen(PathToBatch);
    if (len > 0 && PathToBatch[len - 1] == '\n') PathToBatch[len - 1] = '\0';
    UpperCase(PathToBatch);
    // The batch path as the menu program takes it, so that both write into
    // the same directory: a path without its closing backslash gets one
    // (else SAVEDIR.BAT would land beside the directory), and a path that
    // leaves no room for a file name is refused with the menu's message.
    len = strlen(PathToBatch);
    if (len > 0 && PathToBatch[len - 1] != '\\') AppendBounded(PathToBatch, sizeof PathToBatch, "\\");
    if (strlen(PathToBatch) > MAX_BATCH_PATH) {
        StdPrintf("\nError: BATCH PATH in %s is longer than %d characters\n", fileName, (int)MAX_BATCH_PATH);
        FClose(f);
        ExitProgram(1);
    }
    FClose(f);
}

void WriteSaveDirBatch() {
    char fileName[FILE_NAME_SIZE];
    CopyBounded(fileName, sizeof fileName, PathToBatch);
    AppendBounded(fileName, sizeof fileName, "SAVEDIR.BAT");
    // A directory too deep to name in full cannot be returned to: writing
    // part of it would send the user somewhere else, so the old file stays.
    if (CurrentPath[0] == '\0') {
        StdPrintf("Cannot save the current directory in %s: its name is longer than %d characters\n",
                  fileName, (int)sizeof CurrentPath - 1);
        ExitProgram(1);
    }
    DosFile* f = FOpen(fileName, "wt+");
    if (!f) CannotCreate(fileName);
    FPrintf(f, "@echo off\n");
    FPrintf(f, "%c:\n", 'A' + CurrentDisk);
    // The file is run as a batch file, where "%" starts a parameter or a
    // variable: a directory named with one (C:\50%OFF) is written "%%".
    char line[3 + 2 * sizeof CurrentPath] = "cd ";
    for (char *out = line + 3, *in = CurrentPath; *in; ++in) {
        if (*in == '%') *out++ = '%';
        *out++ = *in;
        *out = '\0';
    }
    FPuts(line, f);
    if (FClose(f) != 0) CannotCreate(fileName);
}
