// The command line: the program's own directory, the refresh switch and
// the import's two.
#include "menu/driver/driver.h"

#include <cstring>

#include "menu/common/textbuf.h"
#include "platform/files.h"
#include "platform/process.h"

// ProgramPath = drive and directory of the program, from the first word of
// the command line.  A host path (the program started from a host shell)
// becomes the DOS path of the drive that holds it.
static void TakeProgramPath(const char* argv0) {
    char own[LINE_BUF];
    char drive[FN_MAXDRIVE];
    char dir[FN_MAXDIR];
    OwnPathOrExit(argv0, own, sizeof own);
    drive[0] = dir[0] = '\0';
    FnSplit(own, drive, dir, nullptr, nullptr);
    JoinBounded(ProgramPath, sizeof ProgramPath, drive, dir);
}

short ImportFlag = 0;
short ListOnlyFlag = 0;
char ImportPath[LINE_BUF] = "";

// The word after /I is the directory to import.  One longer than a line
// buffer cannot be a DOS path, and is refused whole rather than cut into
// some other directory's name.
static void TakeImportPath(int argc, char** argv, int* i) {
    if (ImportFlag) {
        StdPrintf("Only one /I at a time.\n");
        ExitProgram(1);
    }
    if (*i + 1 >= argc || argv[*i + 1] == nullptr) {
        StdPrintf("/I needs the directory to import: DOSPILOT /I D:\\PATH\\\n");
        ExitProgram(1);
    }
    const char* path = argv[++*i];
    if (!CopyBounded(ImportPath, sizeof ImportPath, path)) {
        StdPrintf("Not a directory on a mapped drive: %s: nothing was imported.\n", path);
        ExitProgram(1);
    }
    ImportFlag = 1;
}

void ProcessParameters(int argc, char** argv) {
    ProgramPath[0] = '\0';
    if (argc > 0 && argv[0] != nullptr) TakeProgramPath(argv[0]);
    for (int i = 1; i < argc; i++) {
        char word[LINE_BUF];
        CopyBounded(word, sizeof word, argv[i]);
        UpperText(word);
        // A word cut to the buffer can never be one of the switches.
        bool whole = strlen(argv[i]) < sizeof word;
        if (whole && (strcmp(word, "/R") == 0 || strcmp(word, "/REFRESH") == 0)) {
            RefreshFlag = 1;
            continue;
        }
        if (whole && strcmp(word, "/I") == 0) {
            TakeImportPath(argc, argv, &i);
            continue;
        }
        if (whole && strcmp(word, "/L") == 0) {
            ListOnlyFlag = 1;
            continue;
        }
        StdPrintf("Unrecognized parameter: %s\n", word);
        ExitProgram(1);
    }
    if (ListOnlyFlag && !ImportFlag) {
        StdPrintf("/L lists what /I would import: DOSPILOT /I D:\\PATH\\ /L\n");
        ExitProgram(1);
    }
}
