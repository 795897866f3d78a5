// The prompt as PROMPT sets it: its text with DOS's $ codes.
#pragma once

#include <string>

// `promptText` with its codes replaced: $P the current drive and directory, $N
// the drive, $G > $L < $B | $Q = $$ $, $T the time, $D the date, $V the
// version, $_ a new line, $E the escape character, $H takes the character
// before it back.  Other codes stand for nothing.
std::string ExpandPrompt(const std::string& promptText);
