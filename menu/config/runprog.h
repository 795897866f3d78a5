// Generator of RUNPROG.BAT, the drive-search subroutine.
#pragma once

void WriteRunProg();
void WriteRunProgIfMissing();                // at start-up, for a fresh installation
