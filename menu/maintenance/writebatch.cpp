// Writing a RunProg batch file from the accepted batch form.
#include "menu/maintenance/maintenance.h"

#include "menu/common/createfile.h"
#include "menu/common/globals.h"
#include "menu/common/textbuf.h"
#include "menu/config/config.h"
#include "menu/display/infoline.h"
#include "menu/maintenance/batchform.h"
#include "platform/files.h"
#include "platform/process.h"

// Fields 1 to 8: description, drive, path, executable, four arguments.
static const int LAST_CALL_FIELD = 8;

// The file is replaced whole, so a failure at any point leaves the old file
// as it was; the failure ends the program rather than pass for a written
// file.  A name too long for a line buffer is never cut into the name of
// some other file: it counts as a file that cannot be created.
void WriteBatch() {
    char name[LINE_BUF];
    if (!JoinBounded(name, sizeof name, PathToBatch, BatchField[BF_NAME]) ||
        !AppendBounded(name, sizeof name, ".BAT")) {
        StdPrintf("Cannot create %s%s.BAT\n", PathToBatch, BatchField[BF_NAME]);
        ExitProgram(1);
    }
    DosFile* f = CreateOrExit(name);
    FPuts("@ECHO OFF\n", f);
    if (BatchField[BF_SUBMENU][0] != '\0') FPrintf(f, "REM Sub-Menu: %s\n", BatchField[BF_SUBMENU]);
    if (BatchField[BF_PRE][0] != '\0') FPrintf(f, "%s\n", BatchField[BF_PRE]);
    // Every field of the call line is written, an empty one too, so that
    // each missing argument leaves its space.  The last line has no line
    // end after it.
    FPuts("CALL RUNPROG", f);
    for (int i = BF_DESCRIPTION; i <= LAST_CALL_FIELD; i++) FPrintf(f, " %s", BatchField[i]);
    if (BatchField[BF_POST][0] != '\0') FPrintf(f, "\n%s", BatchField[BF_POST]);
    CloseCreatedOrExit(f, name);
    SetupInfoLine();
}
