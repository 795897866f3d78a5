// Program entry, command line and main loop of the menu program.
#pragma once

#include "menu/common/globals.h"

int DospilotMain(int argc, char** argv);     // the whole program; returns its exit code
void ProcessParameters(int argc, char** argv);
short Atoi(const char* text);                // C atoi, truncated to 16 bits
