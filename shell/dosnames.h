// What the built-in commands ask of the drives about a name they are given:
// its directory part, whether it has wildcards, whether it is there.
#pragma once

#include <string>
#include <vector>

#include "shell/command.h"

bool HasWildcards(const std::string& s);
// The directory part of a DOS path, with its backslash or colon.
std::string DirPart(const std::string& path);
// The first word of a command's arguments, the rest ignored.
std::string FirstWord(const std::string& s);
bool IsDirectory(const std::string& dosPath);
// A command's arguments as DOS separates them: at blanks, tabs, commas,
// semicolons and '='; a switch glued to a word ("A.TXT/P") is a word of
// its own.
std::vector<std::string> DosWords(const std::string& args);
// A word of a command that takes one file name or wildcard (ATTRIB, DIR)
// and is no switch: the first such word becomes `*pattern`, a second one
// is one too many.  The message for it, or "" when the word was taken.
std::string TakePattern(const std::string& word, std::string* pattern);
// Reads the answer to a question such as "Are you sure (Y/N)?" as a line
// typed and Enter (a terminal is read as it is, not through the prompt's
// line editor).  Its first letter, upper case, or 0 for an empty line or
// the end of the input.
int ReadAnswerLine(CommandContext& ctx);
// One key that answers a question such as "Delete (Y/N)?": one of the
// upper-case letters of `keys`, shown with the line end, or 0 at the end
// of the input.  Other keys are no answer.
int ReadAnswerKey(CommandContext& ctx, const std::string& keys);
// The device a DOS path names by its last name, whatever its directory
// and extension: "CON" for the console, "NUL" for NUL and for the devices
// this system has nothing behind (PRN, AUX, LPT1-3, COM1-4), else "".
std::string DeviceName(const std::string& path);
// The last name of a DOS path as DOS takes it for a file it creates: at
// most one point, none of the characters DOS refuses in a name
// (wildcards, quotes, blanks and the like), the name cut to 8 characters
// and the extension to 3 ("LONGFILENAME.TEXT" is LONGFILE.TEX).  False for
// a name DOS cannot have.
bool CutToDosName(std::string* path);
// What "if exist" tests: a file matching the pattern, a file that can be
// opened, or "NUL" in a directory that is there ("\GAMES\NUL").
bool Exists(const std::string& pattern);
