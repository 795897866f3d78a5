// The configuration form: its five fields and the steps it is built from;
// and the reading of DOSPILOT.CFG at start, which makes a missing file
// with the form on the built-in defaults.
#pragma once

#include "menu/common/globals.h"

// DOSPILOT.CFG into the configuration values (menu/config/config.h); a
// missing file is made with the form, and a form abandoned then ends the
// program.  The derived drive set follows.
void ReadConfigFile();
// The form on the current configuration: 0 when it was accepted, stored,
// written and followed up, 1 when it was abandoned.
short EditConfigFile();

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
