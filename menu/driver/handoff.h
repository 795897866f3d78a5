// Hand-off between runs: LASTCHCE.BAT, MENU.BAT and the position variables.
#pragma once

// The exit code of a run that could not take the call line out of
// LASTCHCE.BAT: MENU.BAT's exit branch then leaves that file alone.  Every
// other end is 0 (a choice) or 1 (the menu left, or a fatal error).
enum { END_CALL_NOT_REMOVED = 2 };

void ReadPreviousChoices();
void DropPreviousCall();       // LASTCHCE.BAT keeps its position, loses its call line
void WriteCommandBatch(int choice);
void WriteMenuBatch();
