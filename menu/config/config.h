// The configuration: the file DOSPILOT.CFG and the values it holds, and
// the generator of RUNPROG.BAT (runprog.h).  The configuration form, which
// rescans the catalogue when the omit-absent flag changes, is one of the
// maintenance flows (menu/maintenance/cfgform.h).
#pragma once

#include "menu/common/globals.h"

extern char PathToBatch[LINE_BUF];
extern char DriveList[LINE_BUF];
extern char SearchDriveList[LINE_BUF];
extern char StandardDriveList[LINE_BUF];
extern char OmitAbsentPrograms[2];
extern char DriveCharSet[LINE_BUF];

// DOSPILOT.CFG read into the values above; 0 when there is no such file,
// and the values are then as they were.  A file that is there but cannot
// be read, or holds a value that does not fit, ends the program with a
// message.  ReadConfigFile (menu/maintenance/cfgform.h) falls back on the
// configuration form when there is none.
short LoadConfigFile();
void WriteConfigFile();
void SetDefaultConfig();
void DeriveDriveCharSet();
