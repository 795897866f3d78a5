// DOSPILOT /I: the import of a tree of programs.  The tree is walked in
// name order, each directory that holds a program gets one RunProg batch
// file in the batch directory, written by the batch form's own writer, and
// the catalogue is then rebuilt from the batch directory as a refresh does.
// Everything the import does is told on standard output as it happens;
// where it had to choose a program and what it left out follow at the end.
//
// The batch files are one group of new files (files.h): each written whole
// to a temporary as the walk goes, without the batch directory being read
// again, and all of them flushed to the disk together and named when the
// walk is over, so that thousands of them cost seconds.
//
// Nothing outside the batch directory is written, and nothing at all with
// /L or when the import is refused.  A failed write stops the walk: the
// files written before it stay, each a whole file, and the summary says
// where it stopped.
#include "menu/maintenance/import.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "menu/catalogue/parser.h"
#include "menu/catalogue/store.h"
#include "menu/common/textbuf.h"
#include "menu/config/config.h"
#include "menu/maintenance/batchform.h"
#include "menu/maintenance/importpick.h"
#include "menu/maintenance/importsets.h"
#include "menu/maintenance/scan.h"
#include "menu/screentools/charsets.h"
#include "platform/cp437.h"
#include "platform/drives.h"
#include "platform/files.h"
#include "platform/process.h"

enum {
    MAX_LEVELS = 10, FORM_FIELD_MAX = 56, MAX_WALK_DEPTH = 40, NOTE_LEN = 2 * LINE_BUF,
    MAX_NOTES = 4096, FIND_DIRECTORIES = FA_DIREC,
};

// What the walk found, for the summary.
enum { NOTE_CHOSEN, NOTE_LEFT_OUT, NOTE_LONG_NAMES };
struct ImportNote {
    char Kind;
    char Text[NOTE_LEN];
};
static ImportNote Notes[MAX_NOTES];
static int NumOfNotes, NotesNotKept;

static short ListOnly;
static char BaseDir[LINE_BUF];         // the tree's root, a full DOS path ending in "\"
static char BatchDir[LINE_BUF];        // the batch directory and the menu's own, full, to be
static char MenuDir[LINE_BUF];         // left out of the walk
// The sub-menu level names of the directories between the root and the
// directory at hand; LevelName[1] is the first below the root.
static char LevelName[MAX_WALK_DEPTH + 1][LINE_BUF];
static int Written, AlreadyOnMenu;
static bool Stopped;
static int StopError;                  // why it stopped: an errno

// Text of the system's files (code page 437) for standard output, which a
// terminal of today reads as UTF-8: three bytes at most for each, cut to
// the buffer at a whole character.
enum { SHOWN_BUF = 3 * LINE_BUF };

static const char* Shown(const char* text, char* out, int size) {
    int o = 0;
    for (const unsigned char* c = (const unsigned char*)text; *c != '\0'; c++) {
        char utf8[4] = {(char)*c};
        int n = *c < 0x80 ? 1 : Cp437ToUtf8(*c, utf8);
        if (o + n > size - 1) break;
        memcpy(out + o, utf8, (size_t)n);
        o += n;
    }
    out[o] = '\0';
    return out;
}

static void Note(char kind, const char* dir, const char* text) {
    if (NumOfNotes >= MAX_NOTES) {
        NotesNotKept++;
        return;
    }
    ImportNote* n = &Notes[NumOfNotes++];
    n->Kind = kind;
    JoinBounded(n->Text, sizeof n->Text, dir, "  ");
    AppendBounded(n->Text, sizeof n->Text, text);
}

// The full DOS form of a directory, ending in "\": "D:\GAMES\" for
// d:\games, and for D: while D's current directory is \GAMES; false when
// it is no directory on a mapped drive.
static bool FullDirectory(const char* path, char* full, int size) {
    char asDir[LINE_BUF + 2];
    if (!CopyBounded(asDir, sizeof asDir, path) || path[0] == '\0') return false;
    size_t n = strlen(asDir);
    if (asDir[n - 1] == ':')
        AppendBounded(asDir, sizeof asDir, ".\\");
    else if (asDir[n - 1] != '\\' && asDir[n - 1] != '/')
        AppendBounded(asDir, sizeof asDir, "\\");
    std::string dos;
    if (!ResolveDosPath(asDir, nullptr, &dos)) return false;
    if (dos.empty() || dos.back() != '\\') dos += '\\';
    return CopyBounded(full, size, dos.c_str());
}

// The batch directory's RunProg files: the programs they name, and every
// name of the directory that a new batch file must not take.
static void SurveyBatchDirectory() {
    static const char* const RESERVED[] = {"RUNPROG", "EXECUTE", "LASTCHCE", "MENU", "SAVEDIR", "CON", "PRN", "AUX",
                                           "NUL", "COM1", "COM2", "COM3", "COM4", "LPT1", "LPT2", "LPT3"};
    for (const char* name : RESERVED) AddToSet(SET_TAKEN, name);
    char pattern[LINE_BUF];
    if (!JoinBounded(pattern, sizeof pattern, BatchDir, "*.BAT")) return;
    FindData found;
    for (int more = FindFirst(pattern, &found, FA_RDONLY | FA_HIDDEN | FA_SYSTEM | FA_DIREC | FA_ARCH) == 0; more;
         more = FindNext(&found) == 0) {
        char base[PROGRAM_NAME_BUF];
        CopyBounded(base, sizeof base, found.name, (int)strcspn(found.name, "."));
        AddToSet(SET_TAKEN, base);
        char file[LINE_BUF];
        if ((found.attrib & FA_DIREC) || !JoinBounded(file, sizeof file, BatchDir, found.name)) continue;
        if (!ParseBatch(file)) continue;
        const char* drive = WordList[W_DRIVE];
        if (!(drive[0] != '\0' && drive[1] == ':' && drive[2] == '\0')) continue;
        char key[LINE_BUF];
        if (!JoinBounded(key, sizeof key, drive, WordList[W_DIRECTORY]) || !AppendBounded(key, sizeof key, WordList[W_PROGRAM]))
            continue;
        UpperText(key);
        AddToSet(SET_KNOWN, key);
    }
}

// On the menu already: the same drive, directory and program, or a file
// that looks for them on the X drives, which this drive is one of.
static bool AlreadyKnown(char drive, const char* dir, const char* program) {
    char key[LINE_BUF];
    char driveWord[3] = {drive, ':', '\0'};
    if (!JoinBounded(key, sizeof key, driveWord, dir) || !AppendBounded(key, sizeof key, program)) return false;
    if (InSet(SET_KNOWN, key)) return true;
    key[0] = 'X';
    return strchr(StandardDriveList, drive) != nullptr && InSet(SET_KNOWN, key);
}

// A batch file name of its own: the base itself, or with a number in
// place of its end (DOOM2, SPACETR2, SPACET10), never a name the batch
// directory or this import has taken, nor one of the system's own.
static bool NameOfItsOwn(const char* base, char* name, int size) {
    if (!InSet(SET_TAKEN, base)) {
        CopyBounded(name, size, base);
        return AddToSet(SET_TAKEN, name);
    }
    int* next = NumberOf(SET_TAKEN, base);
    for (int n = *next < 2 ? 2 : *next; n < 100000000; n++) {
        char digits[12];
        snprintf(digits, sizeof digits, "%d", n);
        int keep = 8 - (int)strlen(digits);
        CopyBounded(name, size, base, keep);
        AppendBounded(name, size, digits);
        if (InSet(SET_TAKEN, name)) continue;
        *next = n + 1;
        return AddToSet(SET_TAKEN, name);
    }
    return false;
}

// The sub-menu of a program depth levels below the root: the names of the
// levels above its own directory, ten at most, and as many of them as fit
// the 56 characters of the form's field.
static void SubMenuOf(int depth, char* path, int size) {
    path[0] = '\0';
    int levels = depth - 1 < MAX_LEVELS ? depth - 1 : MAX_LEVELS;
    for (int k = 1; k <= levels; k++) {
        size_t before = strlen(path);
        if (k > 1) AppendBounded(path, size, ",");
        AppendBounded(path, size, LevelName[k]);
        if ((int)strlen(path) > FORM_FIELD_MAX) {
            path[k == 1 ? (size_t)FORM_FIELD_MAX : before] = '\0';
            return;
        }
    }
}

// Whether every character of text is one the set takes (the backslashes of
// a path aside).
static bool AllCharsIn(const char* set, const char* text) {
    for (; *text != '\0'; text++)
        if (*text != '\\' && !InCharSet(set, *text)) return false;
    return true;
}

static const char* PickText(ProgramPick pick) {
    switch (pick) {
    case PICK_ONLY_NO_INSTALLER: return "the only one that is no installer or set-up tool";
    case PICK_FIRST_IN_ORDER: return "the first in name order";
    default: return "";
    }
}

// The fields as the batch form holds them once accepted.
static void FillForm(const char* name, const char* description, char drive, const char* dir, const char* program,
                     const char* subMenu) {
    for (auto& field : BatchField) field[0] = '\0';
    CopyBounded(BatchField[BF_NAME], LINE_BUF, name);
    CopyBounded(BatchField[BF_DESCRIPTION], LINE_BUF, description);
    char driveWord[3] = {drive, ':', '\0'};
    CopyBounded(BatchField[BF_DRIVE], LINE_BUF, driveWord);
    CopyBounded(BatchField[BF_PATH], LINE_BUF, dir);
    CopyBounded(BatchField[BF_EXECUTABLE], LINE_BUF, program);
    CopyBounded(BatchField[BF_SUBMENU], LINE_BUF, subMenu);
}

static const char* WhyNotWritten(int error) {
    switch (error) {
    case ENOSPC: case EDQUOT: return "the disk is full";
    case EACCES: case EPERM: case EROFS: return "the batch directory cannot be written";
    default: return strerror(error);
    }
}

// The line of one batch file, as the menu will show it.
static void TellBatchFile(const char* dosDir, const char* program) {
    char description[LINE_BUF];
    CopyBounded(description, sizeof description, BatchField[BF_DESCRIPTION]);
    for (char* c = description; *c != '\0'; c++)
        if (*c == '_') *c = ' ';
    char name[PROGRAM_NAME_BUF + 4];
    JoinBounded(name, sizeof name, BatchField[BF_NAME], ".BAT");
    const char* subMenu = BatchField[BF_SUBMENU];
    char shownDescription[SHOWN_BUF], shownSubMenu[SHOWN_BUF];
    StdPrintf("  %-12s  %s  (%s%s, %s%s)\n", name, Shown(description, shownDescription, SHOWN_BUF), dosDir, program,
              subMenu[0] != '\0' ? "sub-menu " : "main menu", Shown(subMenu, shownSubMenu, SHOWN_BUF));
}

// The directory holds programs: one batch file for the one chosen.
// longNames: its path goes through a name that is no 8.3 name.
static void ImportDirectory(const char* dosDir, const char* dosName, const char* hostName, int depth,
                            bool longNames) {
    char dirBase[PROGRAM_NAME_BUF], program[PROGRAM_NAME_BUF];
    CopyBounded(dirBase, sizeof dirBase, dosName, (int)strcspn(dosName, "."));
    ProgramPick pick = PickProgram(dirBase, program, sizeof program);
    const char* dir = dosDir + 2;    // the path without its drive, as the form has it
    if ((int)strlen(dir) > FORM_FIELD_MAX) {
        Note(NOTE_LEFT_OUT, dosDir, "its path is longer than the 56 characters the batch form takes");
        return;
    }
    if (!AllCharsIn(PathCharSet, dir) || !AllCharsIn(FileNameCharSet, program)) {
        Note(NOTE_LEFT_OUT, dosDir, "its path or program name holds a character the batch form does not take");
        return;
    }
    if (AlreadyKnown(dosDir[0], dir, program)) {
        AlreadyOnMenu++;
        return;
    }
    if (pick == PICK_ONLY_NO_INSTALLER || pick == PICK_FIRST_IN_ORDER) {
        char text[NOTE_LEN];
        snprintf(text, sizeof text, "%s, of %d programs: %s", program, NumOfPrograms(), PickText(pick));
        Note(NOTE_CHOSEN, dosDir, text);
    }
    char description[LINE_BUF], base[PROGRAM_NAME_BUF], name[PROGRAM_NAME_BUF], subMenu[LINE_BUF];
    // A drive's root has no name: its program names the file then.
    DescriptionFromName(hostName, dosName, description, sizeof description);
    if (description[0] == '\0') CopyBounded(description, sizeof description, program);
    BatchBaseFromName(hostName, dosName, base, sizeof base);
    if (base[0] == '\0') BatchBaseFromName(program, program, base, sizeof base);
    SubMenuOf(depth, subMenu, sizeof subMenu);
    if (!NameOfItsOwn(base, name, sizeof name)) {
        Note(NOTE_LEFT_OUT, dosDir, "no batch file name is left for it");
        return;
    }
    FillForm(name, description, dosDir[0], dir, program, subMenu);
    if (!ListOnly) {
        char file[LINE_BUF];
        int error = WriteNewBatchFile(file, sizeof file);
        if (error != 0) {
            StdPrintf("Stopped at %s: %s, %s could not be written.\n", dosDir, WhyNotWritten(error), file);
            Stopped = true;
            StopError = error;
            return;
        }
    }
    Written++;
    TellBatchFile(dosDir, program);
    if (longNames && ProgramIsForDos(program)) Note(NOTE_LONG_NAMES, dosDir, BatchField[BF_NAME]);
}

// Whether a host name is its own DOS name, as a valid 8.3 name is, and so
// a name DOSBox finds the directory by too.
static bool OwnDosName(const char* hostName, const char* dosName) {
    char upper[LINE_BUF];
    if (!CopyBounded(upper, sizeof upper, hostName)) return false;
    for (char* c = upper; *c != '\0'; c++)
        if (*c >= 'a' && *c <= 'z') *c = (char)(*c - 'a' + 'A');
    return strcmp(upper, dosName) == 0;
}

// The names of a directory: its programs first, then its directories in
// the order the search gives them (the host's name order), each looked
// into in turn.  The first search gives both, files and directories; a
// directory that holds no directory, as most that hold a program, is
// searched only once.
static void WalkDirectory(const char* dosDir, const char* dosName, const char* hostName, int depth,
                          bool longNames) {
    char pattern[LINE_BUF];
    if (!JoinBounded(pattern, sizeof pattern, dosDir, "*.*")) {
        Note(NOTE_LEFT_OUT, dosDir, "not looked into: its DOS path is too long");
        return;
    }
    bool own = strcmp(dosDir, BatchDir) == 0 || strcmp(dosDir, MenuDir) == 0;
    FindData found;
    ForgetPrograms();
    int directories = 0;
    for (int more = FindFirst(pattern, &found, FIND_DIRECTORIES) == 0; more; more = FindNext(&found) == 0) {
        if (found.attrib & FA_DIREC)
            directories += found.name[0] != '.';
        else if (!own)
            NoteFileOfDirectory(dosDir, found.name);
    }
    if (NumOfPrograms() > 0) ImportDirectory(dosDir, dosName, hostName, depth, longNames);
    if (depth >= MAX_WALK_DEPTH || directories == 0) return;
    for (int more = FindFirst(pattern, &found, FIND_DIRECTORIES) == 0; more && !Stopped;
         more = FindNext(&found) == 0) {
        if (!(found.attrib & FA_DIREC) || found.name[0] == '.') continue;
        char child[LINE_BUF + 16], childHost[LINE_BUF * 4];
        JoinBounded(child, sizeof child, dosDir, found.name);
        AppendBounded(child, sizeof child, "\\");
        if ((int)strlen(child) >= LINE_BUF || FindHostName(&found, childHost, sizeof childHost) != 0) {
            Note(NOTE_LEFT_OUT, child, "not looked into: its DOS path is too long");
            continue;
        }
        LevelFromName(childHost, found.name, LevelName[depth + 1], LINE_BUF);
        WalkDirectory(child, found.name, childHost, depth + 1, longNames || !OwnDosName(childHost, found.name));
    }
}

static void TellNotes(char kind, const char* heading) {
    bool first = true;
    for (int i = 0; i < NumOfNotes; i++) {
        if (Notes[i].Kind != kind) continue;
        if (first) StdPrintf("%s\n", heading);
        first = false;
        StdPrintf("  %s\n", Notes[i].Text);
    }
}

static void TellSummary() {
    TellNotes(NOTE_CHOSEN, "Chosen from several programs:");
    TellNotes(NOTE_LEFT_OUT, "Left out:");
    TellNotes(NOTE_LONG_NAMES,
              "DOSBox cannot run these DOS programs where they are: their paths go through names that are no 8.3 "
              "names (rename those directories, and import again):");
    if (NotesNotKept > 0) StdPrintf("  and %d more directories not listed here\n", NotesNotKept);
    if (AlreadyOnMenu > 0)
        StdPrintf("%d program%s already on the menu left alone.\n", AlreadyOnMenu, AlreadyOnMenu == 1 ? "" : "s");
}

// Whether the root's own path goes through a name that is no 8.3 name:
// each directory on the way from the drive's root looked at in turn.
static bool RootThroughLongNames() {
    char prefix[LINE_BUF];
    for (int end = 3; BaseDir[end] != '\0'; end++) {
        if (BaseDir[end] != '\\') continue;
        CopyBounded(prefix, sizeof prefix, BaseDir, end + 1);
        int start = end;
        while (start > 0 && BaseDir[start - 1] != '\\') start--;
        char dosName[LINE_BUF], hostName[LINE_BUF * 4];
        CopyBounded(dosName, sizeof dosName, BaseDir + start, end - start);
        if (HostNameOf(prefix, hostName, sizeof hostName) != 0 || !OwnDosName(hostName, dosName)) return true;
    }
    return false;
}

// The files written reach the disk together and only then get their
// names; a failure there stops the import as a failed write does.
static void NameNewFiles() {
    int named = 0;
    char failed[LINE_BUF];
    int error = EndNewFiles(&named, failed, sizeof failed);
    if (error == 0) return;
    if (named == Written)
        StdPrintf("Stopped: %s, the names of the batch files written into %s may not last.\n", WhyNotWritten(error),
                  BatchDir);
    else
        StdPrintf("Stopped: %s, %s could not be written.\n", WhyNotWritten(error), failed);
    int lost = Written - named - 1;
    if (lost > 0)
        StdPrintf("The %d batch file%s listed after it %s not written either.\n", lost, lost == 1 ? "" : "s",
                  lost == 1 ? "was" : "were");
    Written = named;
    Stopped = true;
    StopError = error;
}

// The import refused: one line, and nothing has been written.
static int Refuse(const char* what, const char* name) {
    StdPrintf("%s%s: nothing was imported.\n", what, name);
    return 1;
}

static void StartImport(short listOnly) {
    ListOnly = listOnly;
    NumOfNotes = NotesNotKept = Written = AlreadyOnMenu = 0;
    Stopped = false;
    StopError = 0;
    ForgetSet(SET_KNOWN);
    ForgetSet(SET_TAKEN);
}

// The batch directory takes a new file: one is made there and thrown away
// again before it replaces anything.
static bool BatchDirectoryWritable() {
    char probe[LINE_BUF];
    if (!JoinBounded(probe, sizeof probe, BatchDir, "IMPORT$$.BAT") || FileExists(probe)) return true;
    DosFile* f = FOpen(probe, "wt");
    if (f == nullptr) return errno != EACCES && errno != EPERM && errno != EROFS;
    FAbandon(f);
    return true;
}

int ImportPrograms(const char* path, short listOnly) {
    StartImport(listOnly);
    if (!FullDirectory(path, BaseDir, sizeof BaseDir)) return Refuse("Not a directory on a mapped drive: ", path);
    if (strchr(DriveList, BaseDir[0]) == nullptr) {
        StdPrintf("Drive %c: is not one of the drives DOSPILOT.CFG allows (%s): nothing was imported.\n", BaseDir[0],
                  DriveList);
        return 1;
    }
    if (!FullDirectory(PathToBatch, BatchDir, sizeof BatchDir)) return Refuse("No batch directory ", PathToBatch);
    if (!FullDirectory(ProgramPath, MenuDir, sizeof MenuDir)) MenuDir[0] = '\0';
    if (!listOnly && !BatchDirectoryWritable()) return Refuse("Cannot write into the batch directory ", BatchDir);
    SurveyBatchDirectory();
    if (!listOnly && BeginNewFiles(BatchDir) != 0) return Refuse("Cannot write into the batch directory ", BatchDir);
    if (listOnly)
        StdPrintf("The programs under %s, as an import would put them on the menu (nothing is written):\n", BaseDir);
    else
        StdPrintf("Importing the programs under %s into %s\n", BaseDir, BatchDir);
    // The root's own names, for a program that lies in the root itself; a
    // drive's root has none.
    char rootName[LINE_BUF] = "", rootHost[LINE_BUF * 4] = "";
    if (BaseDir[3] != '\0') {
        int end = (int)strlen(BaseDir) - 1;
        int start = end;
        while (start > 0 && BaseDir[start - 1] != '\\') start--;
        CopyBounded(rootName, sizeof rootName, BaseDir + start, end - start);
        HostNameOf(BaseDir, rootHost, sizeof rootHost);
    }
    WalkDirectory(BaseDir, rootName, rootHost, 0, RootThroughLongNames());
    if (!listOnly) NameNewFiles();
    TellSummary();
    if (Stopped) {
        bool full = StopError == ENOSPC || StopError == EDQUOT;
        StdPrintf("The %d batch file%s written before it stay%s; the menu was not rebuilt: choose REFRESH MENU ITEM "
                  "LIST, or start MENU /R%s.\n",
                  Written, Written == 1 ? "" : "s", Written == 1 ? "s" : "", full ? ", once there is room" : "");
        return 1;
    }
    if (listOnly) {
        StdPrintf("%d batch file%s would be written; nothing was written.\n", Written, Written == 1 ? "" : "s");
        return 0;
    }
    if (Written == 0) {
        StdPrintf("No batch file written; the menu is as it was.\n");
        return 0;
    }
    if (!RebuildWithoutScreen()) return Refuse("No batch directory ", PathToBatch);
    StdPrintf("%d batch file%s written; the menu holds %d entries, one for each sub-menu counted.\n", Written,
              Written == 1 ? "" : "s", NumOfItems);
    return 0;
}
