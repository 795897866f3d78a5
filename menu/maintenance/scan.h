// Rebuilding the catalogue from the batch directory.
#pragma once

extern short QuitScan;

void RefreshMenuList();
void MakeMenu();
void ScanBatchDirectory();
// The rebuild for the import of the command line, without a screen: the
// batch directory scanned, the catalogue sorted and MENULIST.DAT written
// under the update lock; no key is looked at and nothing is drawn, and
// the scan's messages go to standard output.  0 when the batch directory
// could not be entered: nothing was changed.
short RebuildWithoutScreen();
void DisplayRefreshEnd();
void DisplayMMInformation();
