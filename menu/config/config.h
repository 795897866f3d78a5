// The configuration file DOSPILOT.CFG and the values it holds.
#pragma once

#include "menu/common/globals.h"

extern char PathToBatch[LINE_BUF];
extern char DriveList[LINE_BUF];
extern char SearchDriveList[LINE_BUF];
extern char StandardDriveList[LINE_BUF];
extern char OmitAbsentPrograms[2];
extern char DriveCharSet[LINE_BUF];

void ReadConfigFile();
void WriteConfigFile();
void SetDefaultConfig();
void DeriveDriveCharSet();
short EditConfigFile();                      // the configuration form
