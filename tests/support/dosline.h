// The first line of a DOS file as a program reads it through the drives,
// for the tests that check which file a name opens.
#pragma once

#include <string>

// Read with FOpen and FGets (at most 79 bytes, its line end kept), or
// "<none>" when the file cannot be opened.
std::string FOpenLine(const std::string& dosPath);
