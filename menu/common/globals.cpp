/*
 * Holds the program's shared state, zero or empty until assigned.
 */
#include "menu/common/globals.h"

short OldDisk = 0;
char ProgramPath[LINE_BUF] = "";
short RefreshFlag = 0;
short ExitFlag = 0;
