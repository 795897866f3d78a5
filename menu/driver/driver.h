// Program entry, command line and main loop of the menu program.
#pragma once

#include "menu/common/globals.h"

int DospilotMain(int argc, char** argv);     // the whole program; returns its exit code
void ProcessParameters(int argc, char** argv);

// /I PATH and /L on the command line: the program tree to import, and
// whether only to list what the import would write.
extern short ImportFlag;
extern short ListOnlyFlag;
extern char ImportPath[LINE_BUF];
short Atoi(const char* text);                // C atoi, truncated to 16 bits
