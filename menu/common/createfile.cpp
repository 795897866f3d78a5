/*
 * Opens text files for writing and closes them; either failure ends in CannotCreate, so a returned
 * handle is never null.
 */
#include "menu/common/createfile.h"

#include "platform/process.h"

[[noreturn]] static void CannotCreate(const char* name) {
    StdPrintf("Cannot create %s\n", name);
    ExitProgram(1);
}

DosFile* CreateOrExit(const char* name) {
    DosFile* f = FOpen(name, "wt");
    if (f == nullptr) CannotCreate(name);
    return f;
}

void CloseCreatedOrExit(DosFile* f, const char* name) {
    if (FClose(f) != 0) CannotCreate(name);
}
