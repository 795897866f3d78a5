// Program entry, command line and main loop of the menu program.
#pragma once

enum { LINE_BUF = 82 };   // every path, drive list, field and level name

extern short OldDisk;
extern char ProgramPath[LINE_BUF];
extern short RefreshFlag;
extern short ExitFlag;

int DospilotMain(int argc, char** argv);     // the whole program; returns its exit code
void ProcessParameters(int argc, char** argv);
short Atoi(const char* text);                // C atoi, truncated to 16 bits
