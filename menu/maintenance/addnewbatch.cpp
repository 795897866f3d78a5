// Creating a new RunProg batch file from the menu, in its interim form.
//
// The batch form is not built yet.  Until it is, the menu entry CREATE NEW
// BATCH FILE behaves as a form the user left without accepting: no file is
// written and the catalogue and both lists stay as they are.
#include "menu/maintenance/maintenance.h"

void AddNewBatch() {}
