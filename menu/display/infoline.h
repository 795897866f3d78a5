// The panel around the menu and the scrolling info line.
#pragma once

enum { INFO_BUF = 300 };

extern char InfoBuffer[INFO_BUF];
extern short InfoLen;
extern short PosInInfo;
extern short InfoDelay;
extern const char Version[];

void DisplayInformation();
void SetupInfoLine();
void InfoLine();
