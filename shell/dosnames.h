// What the built-in commands ask of the drives about a name they are given:
// its directory part, whether it has wildcards, whether it is there.
#pragma once

#include <string>

bool HasWildcards(const std::string& s);
// The directory part of a DOS path, with its backslash or colon.
std::string DirPart(const std::string& path);
// The first word of a command's arguments, the rest ignored.
std::string FirstWord(const std::string& s);
bool IsDirectory(const std::string& dosPath);
// What "if exist" tests: a file matching the pattern, a file that can be
// opened, or "NUL" in a directory that is there ("\GAMES\NUL").
bool Exists(const std::string& pattern);
