// Rebuilding the catalogue from the batch directory.
#pragma once

extern short QuitScan;

void RefreshMenuList();
void MakeMenu();
void ScanBatchDirectory();
void DisplayRefreshEnd();
void DisplayMMInformation();
