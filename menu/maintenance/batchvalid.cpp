// Validation of the batch form, and its two warnings, which never refuse.
#include "menu/maintenance/batchform.h"

#include <cstring>

#include "menu/catalogue/presence.h"
#include "menu/common/textbuf.h"
#include "menu/config/config.h"
#include "menu/display/displist.h"
#include "menu/display/menuscreen.h"
#include "menu/maintenance/fieldedit.h"
#include "platform/console.h"

// Whether the sub-menu field has more than ten levels, split as the menu
// splits its own position, which is put back afterwards.
static bool TooManyLevels(const char* path) {
    char saved[LINE_BUF];
    CopyBounded(saved, sizeof saved, CurrentSubMenu);
    CopyBounded(CurrentSubMenu, sizeof CurrentSubMenu, path);
    bool tooMany = SplitCurrentSubMenu() == 1;
    CopyBounded(CurrentSubMenu, sizeof CurrentSubMenu, saved);
    SplitCurrentSubMenu();
    return tooMany;
}

// The first failed test's message, or nullptr when every test passes.
static const char* FirstProblem() {
    const char* path = BatchField[BF_PATH];
    size_t pathLen = strlen(path);
    if (BatchField[BF_NAME][0] == '\0') return "You must enter a batch file name!";
    if (BatchField[BF_DESCRIPTION][0] == '\0') return "You must enter a program description!";
    if (BatchField[BF_DRIVE][0] == '\0') return "You must enter a drive letter!";
    if (pathLen == 0) return "You must enter a program path!";
    if (path[0] != '\\') return "The program path must begin with '\\'";
    if (path[pathLen - 1] != '\\') return "The program path must end with '\\'";
    if (BatchField[BF_EXECUTABLE][0] == '\0') return "You must enter an executable file name!";
    if (TooManyLevels(BatchField[BF_SUBMENU])) return "There can be no more than 10 levels of sub-menu!";
    return nullptr;
}

static void ShowWarning(const char* text) {
    TextColor(15);
    TextBackground(4);
    CPuts(text);
    ClrEol();
    TextColor(7);
    TextBackground(0);
    Beep();
}

static void WarnIfExecutableMissing() {
    char drive[3] = {BatchField[BF_DRIVE][0], ':', '\0'};
    GotoXY(1, 24);
    if (ProgramFound(drive, BatchField[BF_PATH], BatchField[BF_EXECUTABLE])) return;
    ShowWarning("WARNING! Executable not found in specified path");
    GotoXY(1, 23);
}

// "WARNING! NAME already exists" within 79 columns: with a long batch path
// the text would run on into the row below, where the other warning stands
// (and a character in column 80 moves the cursor there).  The front of the
// name gives way to "..." so that the file's own name and the words after
// it stay.
static void FormNameWarning(char* text, int size, const char* name) {
    static const char HEAD[] = "WARNING! ";
    static const char TAIL[] = " already exists";
    enum { ROOM = SCREEN_COLS - 1 - (int)(sizeof HEAD - 1) - (int)(sizeof TAIL - 1) };
    int len = (int)strlen(name);
    CopyBounded(text, size, HEAD);
    if (len > ROOM) {
        AppendBounded(text, size, "...");
        name += len - (ROOM - 3);
    }
    AppendBounded(text, size, name);
    AppendBounded(text, size, TAIL);
}

// Only a new name can clash with another file: the file's own name,
// unchanged, is never reported.
static void WarnIfNameTaken(const char* oldName) {
    if (CompareNoCase(BatchField[BF_NAME], oldName) == 0) return;
    char name[LINE_BUF];
    if (!JoinBounded(name, sizeof name, PathToBatch, BatchField[BF_NAME]) ||
        !AppendBounded(name, sizeof name, ".BAT"))
        return;
    UpperText(name);
    if (!SpecificFileFound(name)) return;
    char text[SCREEN_COLS];
    FormNameWarning(text, sizeof text, name);
    ShowWarning(text);
}

short BatchValid(const char* oldName) {
    const char* problem = FirstProblem();
    if (problem != nullptr) {
        BatchError(problem);
        return 0;
    }
    WarnIfExecutableMissing();
    WarnIfNameTaken(oldName);
    return 1;
}
