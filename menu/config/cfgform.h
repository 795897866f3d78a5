// The configuration form: its five fields and the steps it is built from.
// EditConfigFile itself is declared with the configuration (config.h).
#pragma once

#include "menu/common/globals.h"

enum { CFG_FIELDS = 5 };

// Batch path, allowed drives, searched drives, X drives, omit-absent flag:
// the form edits these copies; the configuration changes only on acceptance.
extern char CfgField[CFG_FIELDS][LINE_BUF];

void DisplayCfgForm();
// 1 when the fields can be stored; else the first problem is shown on
// row 25 and the result is 0.
short CfgValid();
// s (a line buffer) in upper case, then a lower-case copy appended, cut
// to the buffer: "cd" becomes "CDcd".
void ExpandString(char* s);
// Every character already met earlier in s is removed: "CDCA" becomes "CDA".
void RemoveDupChars(char* s);
