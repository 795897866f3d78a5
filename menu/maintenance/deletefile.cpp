// Deleting one file that the maintenance functions have decided to remove.
#include "menu/maintenance/maintenance.h"

#include "platform/drives.h"
#include "platform/files.h"
#include "platform/process.h"

// Whether the name still names anything, a hidden or read-only file or a
// directory included: a deletion that failed on a file that is there is
// told from one whose file or path is not found.
static bool EntryExists(const char* path) {
    FindData found;
    bool exists = FindFirst(path, &found, FA_RDONLY | FA_HIDDEN | FA_SYSTEM | FA_DIREC | FA_ARCH) == 0;
    if (exists) FindClose(&found);
    return exists;
}

void DeleteFile(const char* path) {
    // A read-only file is made writable first; if that fails the deletion
    // below reports it.
    ClearReadOnly(path);
    if (RemoveFile(path) == 0) return;
    StdPrintf("ERROR : Unable to delete %s\n", path);
    if (!EntryExists(path)) StdPrintf("Path or file name not found\n");
    ExitProgram(1);
}
