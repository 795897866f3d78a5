// The command line: the program's own directory and the refresh switch.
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
        StdPrintf("Unrecognized parameter: %s\n", word);
        ExitProgram(1);
    }
}
