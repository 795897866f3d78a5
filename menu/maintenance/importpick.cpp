// The import's choice of program in a directory, and the names its batch
// file gets from the directories' host names.
#include "menu/maintenance/importpick.h"

#include <cstring>

#include "menu/common/textbuf.h"
#include "menu/screentools/charsets.h"
#include "platform/cp437.h"
#include "platform/files.h"

enum { MAX_PROGRAMS = 1024, DESCRIPTION_MAX = 56, BATCH_BASE_MAX = 8, NAME_MAX_BYTES = 255 };

// The programs of the directory at hand, one name each.  A directory of
// more than a thousand programs is a collection of its own rather than one
// program; the names beyond the table take no part in the choice.
static char ProgramName[MAX_PROGRAMS][PROGRAM_NAME_BUF];
static bool ProgramForDos[MAX_PROGRAMS];   // a .EXE or .COM of that name, which DOSBox runs
static short NumOfProgramNames = 0;

void ForgetPrograms() {
    NumOfProgramNames = 0;
}

short NumOfPrograms() {
    return NumOfProgramNames;
}

static void NoteProgram(const char* name, int len, bool forDos) {
    for (int i = 0; i < NumOfProgramNames; i++)
        if (strncmp(ProgramName[i], name, (size_t)len) == 0 && ProgramName[i][len] == '\0') {
            ProgramForDos[i] = ProgramForDos[i] || forDos;
            return;
        }
    if (NumOfProgramNames >= MAX_PROGRAMS) return;
    ProgramForDos[NumOfProgramNames] = forDos;
    CopyBounded(ProgramName[NumOfProgramNames++], PROGRAM_NAME_BUF, name, len);
}

bool ProgramIsForDos(const char* program) {
    for (int i = 0; i < NumOfProgramNames; i++)
        if (strcmp(ProgramName[i], program) == 0) return ProgramForDos[i];
    return false;
}

// A DOS program by its extension; a host program only without one, since
// a RunProg batch file names its program without an extension and the
// command interpreter tries the bare name last.
void NoteFileOfDirectory(const char* dir, const char* name) {
    const char* dot = strchr(name, '.');
    int len = dot != nullptr ? (int)(dot - name) : (int)strlen(name);
    if (len == 0 || len >= PROGRAM_NAME_BUF) return;
    if (dot != nullptr) {
        bool forDos = strcmp(dot, ".EXE") == 0 || strcmp(dot, ".COM") == 0;
        if (forDos || strcmp(dot, ".BAT") == 0) NoteProgram(name, len, forDos);
        return;
    }
    char path[LINE_BUF];
    if (JoinBounded(path, sizeof path, dir, name) && FileIsHostProgram(path)) NoteProgram(name, len, false);
}

// Installers, set-up and configuration tools and their like: the names
// such programs go by in DOS collections, by the way they begin, and a
// few that are whole words only.
static const char* const INSTALLER_PREFIXES[] = {"INSTAL", "SETUP", "UNINST", "DEINST", "CONFIG", "SETSOUND",
                                                 "SNDSETUP", "SOUNDSET", "SETSND", "SNDCFG", "SETBLAST"};
static const char* const INSTALLER_NAMES[] = {"INST", "SET", "CFG", "REMOVE", "UNWISE"};

static bool IsInstaller(const char* name) {
    for (const char* prefix : INSTALLER_PREFIXES)
        if (strncmp(name, prefix, strlen(prefix)) == 0) return true;
    for (const char* whole : INSTALLER_NAMES)
        if (strcmp(name, whole) == 0) return true;
    return false;
}

// The first in name order of the programs that are installers or not.
static int FirstOf(bool installers) {
    int first = -1;
    for (int i = 0; i < NumOfProgramNames; i++)
        if (IsInstaller(ProgramName[i]) == installers && (first < 0 || strcmp(ProgramName[i], ProgramName[first]) < 0))
            first = i;
    return first;
}

ProgramPick PickProgram(const char* dirName, char* program, int size) {
    if (NumOfProgramNames == 1) {
        CopyBounded(program, size, ProgramName[0]);
        return PICK_ONLY;
    }
    for (int i = 0; i < NumOfProgramNames; i++)
        if (strcmp(ProgramName[i], dirName) == 0) {
            CopyBounded(program, size, ProgramName[i]);
            return PICK_NAMED_LIKE_DIR;
        }
    int others = 0;
    for (int i = 0; i < NumOfProgramNames; i++)
        if (!IsInstaller(ProgramName[i])) others++;
    int first = others > 0 ? FirstOf(false) : FirstOf(true);
    CopyBounded(program, size, ProgramName[first]);
    return others == 1 ? PICK_ONLY_NO_INSTALLER : PICK_FIRST_IN_ORDER;
}

// A host name in code page 437, as the forms hold text: UTF-8 converted
// character by character, a character code page 437 lacks left out; a
// name that is no UTF-8 is taken to be code page 437 already.
static void HostNameInCp437(const char* hostName, char* out, int size) {
    const unsigned char* b = (const unsigned char*)hostName;
    int len = (int)strnlen(hostName, NAME_MAX_BYTES);
    bool utf8 = true;
    for (int i = 0; i < len && utf8;) {
        char32_t cp;
        int n = DecodeUtf8(b + i, len - i, &cp);
        utf8 = n > 0;
        i += n > 0 ? n : 0;
    }
    int o = 0;
    for (int i = 0; i < len && o < size - 1;) {
        char32_t cp = b[i];
        int n = utf8 ? DecodeUtf8(b + i, len - i, &cp) : 1;
        int ch = cp < 0x80 ? (int)cp : (utf8 ? Cp437TextByte(cp) : (int)cp);
        if (ch >= 0) out[o++] = (char)ch;
        i += n;
    }
    out[o] = '\0';
}

// The characters of text that the set takes, blanks at both ends dropped.
static void KeepCharsOf(const char* set, const char* text, char* out, int size, int limit) {
    int o = 0;
    for (; *text == ' '; text++) {}
    for (; *text != '\0' && o < size - 1 && o < limit; text++)
        if (InCharSet(set, *text)) out[o++] = *text;
    while (o > 0 && out[o - 1] == ' ') o--;
    out[o] = '\0';
}

// The text of a name for a field: from the host name when anything of it
// is left, else from the DOS name.
static void FieldFromName(const char* set, const char* hostName, const char* dosName, char* out, int size,
                          int limit) {
    char text[NAME_MAX_BYTES + 1];
    HostNameInCp437(hostName, text, sizeof text);
    KeepCharsOf(set, text, out, size, limit);
    if (out[0] == '\0') KeepCharsOf(set, dosName, out, size, limit);
}

void DescriptionFromName(const char* hostName, const char* dosName, char* out, int size) {
    FieldFromName(ProgramCharSet, hostName, dosName, out, size, DESCRIPTION_MAX);
    for (char* c = out; *c != '\0'; c++)
        if (*c == ' ') *c = '_';
}

// A comma would end the level: the sub-menu field's set without it.
void LevelFromName(const char* hostName, const char* dosName, char* out, int size) {
    char set[LINE_BUF * 4];
    int n = 0;
    for (const char* c = SubMenuCharSet; *c != '\0' && n < (int)sizeof set - 1; c++)
        if (*c != ',') set[n++] = *c;
    set[n] = '\0';
    FieldFromName(set, hostName, dosName, out, size, LINE_BUF - 1);
    UpperText(out);
}

void BatchBaseFromName(const char* hostName, const char* dosName, char* out, int size) {
    char base[PROGRAM_NAME_BUF];
    CopyBounded(base, sizeof base, dosName, (int)strcspn(dosName, "."));
    FieldFromName(FileNameCharSet, hostName, base, out, size, BATCH_BASE_MAX);
    UpperText(out);
}
