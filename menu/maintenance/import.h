// DOSPILOT /I: a whole tree of programs put on the menu in one step, one
// RunProg batch file for each directory that holds a program, written as
// the batch form writes it, and the catalogue rebuilt; /L with it lists
// what would be written and writes nothing.
#pragma once

// Imports the programs under the DOS directory path (listOnly: only lists
// them), with the configuration already read.  A summary goes to standard
// output.  The exit code: 0 when the import (or the listing) went through,
// 1 when it was refused or stopped, with a line saying why.
int ImportPrograms(const char* path, short listOnly);
