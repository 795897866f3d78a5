// Inside the import of a program tree (import.h): which program of a
// directory goes on the menu, and the names the batch form's fields get
// from the directories' names as they stand on the host.
#pragma once

#include "menu/common/globals.h"

enum { PROGRAM_NAME_BUF = 9 };   // a DOS name without its extension, and the NUL

// How the program of a directory was chosen.
enum ProgramPick {
    PICK_ONLY,               // the directory holds one program
    PICK_NAMED_LIKE_DIR,     // the one named like its directory
    PICK_ONLY_NO_INSTALLER,  // the only one that is no installer or set-up tool
    PICK_FIRST_IN_ORDER,     // the first in name order (of those no installer, if any)
};

// The programs of one directory, gathered entry by entry: a DOS .EXE,
// .COM or .BAT, or a file without an extension that the host may run.
// Names that differ only in their extension are one program, as the
// command interpreter finds NAME by trying NAME.COM, NAME.EXE, NAME.BAT.
void ForgetPrograms();
// dir: the directory's DOS path with its final backslash; name: the 8.3
// name of a file found in it.
void NoteFileOfDirectory(const char* dir, const char* name);
short NumOfPrograms();
// The program of the directory whose DOS name is dirName (without its
// extension), copied to program; how it was chosen.  Only with programs.
ProgramPick PickProgram(const char* dirName, char* program, int size);
// Whether the directory holds the program as a .EXE or .COM: a file that
// may be a DOS program, which DOSBox runs.
bool ProgramIsForDos(const char* program);

// The texts the form's fields get from a directory's host name (its DOS
// name standing in where nothing of the host name is left): the
// description, blanks as underscores, at most 56 characters; a sub-menu
// level name in upper case; the batch file's name, at most 8 characters
// of the file name set, upper case.
void DescriptionFromName(const char* hostName, const char* dosName, char* out, int size);
void LevelFromName(const char* hostName, const char* dosName, char* out, int size);
void BatchBaseFromName(const char* hostName, const char* dosName, char* out, int size);
