// Hand-off between runs: LASTCHCE.BAT, MENU.BAT and the position variables.
#pragma once

void ReadPreviousChoices();
void DropPreviousCall();       // LASTCHCE.BAT keeps its position, loses its call line
void WriteCommandBatch(int choice);
void WriteMenuBatch();
