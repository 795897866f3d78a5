// Tab at the prompt: the DOS file or directory name being typed, completed
// from the names the drives give (8.3, upper case, as DIR lists them).
#pragma once

#include <string>
#include <vector>

struct Completion {
    size_t replace = 0;                 // characters before the cursor to take away
    std::string insert;                 // and what to put in their place
    bool unique = false;                // one name fits: it is complete
    std::vector<std::string> choices;   // every name that fits, directories with "\"
};

// What Tab does to `word`, a DOS path that may name a drive and
// directories, its last name begun: the one name that fits, with "\" after
// a directory and a blank after a file; or, with several, as much as they
// have in common.  Names are given in lower case when the name typed is,
// else as DOS spells them.  Nothing fits a word with wildcards.
Completion CompleteDosName(const std::string& word);

// The choices in columns across `width`, as DIR /W sets them out.
std::string ChoicesInColumns(const std::vector<std::string>& choices, int width);
