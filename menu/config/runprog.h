// Generator of RUNPROG.BAT, the drive-search subroutine.
#pragma once

// Writes it for the X drives of the configuration; a failure ends the program.
void WriteRunProg();
// Writes it only when it is missing, or was written by this program for
// other X drives; never over a file the user wrote.  Failures are quiet.
void RenewRunProg();
