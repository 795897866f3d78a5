// The batch files a rescan left out of the menu, counted by reason with the
// first names of each, for the refresh's closing message: a file that does
// not make it onto the menu is never left out without a word.
#pragma once

enum {
    LEFT_UNREADABLE,        // the file could not be opened
    LEFT_NOT_CP437,         // a line of UTF-8 with a character code page 437 lacks
    LEFT_SHORT_RUNPROG,     // "CALL RUNPROG" with fewer than six words
    LEFT_NOT_FOUND,         // its program is not found and absent ones are left out
    LEFT_NO_ROOM,           // the store was full
    LEFT_REASONS
};

void ForgetLeftOut();
void NoteLeftOut(int reason, const char* batchName);
// Every file left out, all reasons together.
short LeftOutTotal();
// From the given row down: one line with the total, then one for each
// reason that left a file out, with its count and first names, each cut
// to the screen.  Nothing when no file was left out.  Rows used: at most
// LEFT_REASONS + 1.
void DisplayLeftOut(int row);
