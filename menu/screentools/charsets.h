// The named character sets: which characters may be typed into each field
// of the forms.  Only membership counts; the order and a repeated character
// mean nothing.  None holds a double quote, a semicolon, a plus sign or a
// tab; only the description and the sub-menu path take the characters of
// code page 437 above 126 (é, ñ, the box pieces).  The drive field's set,
// DriveCharSet, follows the configuration and lives with it
// (menu/config/config.h).
#pragma once

extern const char FileNameCharSet[];     // batch file and executable names: no point
extern const char ProgramCharSet[];      // program descriptions, code page 437 beyond ASCII included
extern const char SubMenuCharSet[];      // sub-menu paths: descriptions and the comma
extern const char PathCharSet[];         // program directories: no colon, point or space
extern const char BatchPathCharSet[];    // the batch directory: a path with its drive
extern const char CommandCharSet[];      // arguments and the commands run around a program
extern const char DriveLetters[];        // A to Z

// True when c is one of the characters of set (the terminator never is).
bool InCharSet(const char* set, char c);
