// Is a RunProg item's program on the configured drives right now?
//
// Names are formed in line buffers.  The system's own batch files never
// give a name longer than 70 characters, but hand-written words can be 80
// characters each; a name that does not fit a buffer can be no DOS file,
// so it simply counts as not found.
#include "menu/catalogue/presence.h"

#include "menu/config/config.h"
#include "menu/common/textbuf.h"
#include "platform/drives.h"
#include "platform/files.h"

short SpecificFileFound(const char* fileName) {
    return FileCanOpen(fileName) ? 1 : 0;
}

// Most misses are programs whose directory is not on the drive at all
// (an X item tried on the drives before its own).  One look at the
// directory then answers for all three names, which matters when a
// rebuild looks up hundreds of programs; it never changes the answer.
static bool DirectoryOfNameExists(const char* drive, const char* name) {
    char dir[LINE_BUF];
    if (!JoinBounded(dir, LINE_BUF, drive, name)) return false;
    char* lastSeparator = strrchr(dir, '\\');
    if (lastSeparator == nullptr) return true;   // a name in the current directory
    lastSeparator[1] = '\0';
    return ResolveDosPath(dir, nullptr);
}

// The three DOS extensions first; then the name as it stands, which on
// this host is a program when it is an executable file, exactly as the
// command interpreter's own search finds host programs.  A bare name that
// is a directory, a plain file or a dangling link is no program.
short FoundOnDrive(const char* drive, const char* name) {
    static const char* const extensions[] = {".EXE", ".COM", ".BAT"};
    if (!DirectoryOfNameExists(drive, name)) return 0;
    char fileName[LINE_BUF];
    if (!JoinBounded(fileName, LINE_BUF, drive, name)) return 0;
    for (const char* extension : extensions) {
        char withExtension[LINE_BUF];
        if (!JoinBounded(withExtension, LINE_BUF, fileName, extension)) return 0;
        if (SpecificFileFound(withExtension)) return 1;
    }
    return FileIsHostProgram(fileName) ? 1 : 0;
}

short FoundOnStandardDrives(const char* name) {
    for (const char* letter = StandardDriveList; *letter != '\0'; letter++) {
        char drive[3] = {*letter, ':', '\0'};
        if (FoundOnDrive(drive, name)) return 1;
    }
    return 0;
}

short ProgramFound(const char* drive, const char* directory, const char* program) {
    char name[LINE_BUF];
    if (!JoinBounded(name, LINE_BUF, directory, program)) return 0;
    char letter = UpperChar(drive[0]);
    if (letter == 'X') return FoundOnStandardDrives(name);
    // The terminator is no drive: strchr would find it in any list.
    if (letter == '\0' || strchr(SearchDriveList, letter) == nullptr) return 0;
    char upperDrive[LINE_BUF];
    if (!CopyBounded(upperDrive, LINE_BUF, drive)) return 0;
    UpperText(upperDrive);
    return FoundOnDrive(upperDrive, name);
}
