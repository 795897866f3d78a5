// Inside the import of a program tree (import.h): its two sets of texts,
// looked up once for every directory of the tree.
#pragma once

enum {
    SET_KNOWN,   // the programs the batch directory's RunProg files name: "D:\GAMES\DOOM\DOOM"
    SET_TAKEN,   // the batch file names taken, without ".BAT": "DOOM"
    NUM_SETS,
};

void ForgetSet(int set);
// False when the set is full (or the text too long for it); a text that
// is in the set already is left as it is.
bool AddToSet(int set, const char* text);
bool InSet(int set, const char* text);
// A number kept with a text of the set, 0 at first; nullptr when the text
// is not in the set.  The taken names keep the next number to try when a
// name is made from them.
int* NumberOf(int set, const char* text);
