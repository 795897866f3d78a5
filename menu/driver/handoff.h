// Hand-off between runs: LASTCHCE.BAT, MENU.BAT and the position variables.
#pragma once

void ReadPreviousChoices();
void WriteCommandBatch(int choice);
void WriteMenuBatch();
