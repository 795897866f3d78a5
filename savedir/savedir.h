// SAVEDIR: writes SAVEDIR.BAT into the batch directory, a batch file that
// takes the user back to the drive and directory current when it ran.
#pragma once

extern char ProgramPath[82];     // drive and directory of SAVEDIR itself, "C:\MENU\"
extern char PathToBatch[82];     // first line of DOSPILOT.CFG, upper case
extern short CurrentDisk;        // 0 = A
extern char CurrentPath[82];     // "C:\GAMES\UW2"; empty when longer than 81 characters

void ProcessParameters(int argc, char** argv);
void ReadConfigFile();
void WriteSaveDirBatch();
