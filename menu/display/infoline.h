// The panel around the menu and the scrolling info line.
#pragma once

enum { INFO_BUF = 300 };

extern char InfoBuffer[INFO_BUF];
extern short InfoLen;
extern short PosInInfo;
// MillisNow() time of the next one-character step; 0 until the line is
// first drawn (then a step's time from that draw).
extern long long InfoStepDue;
extern const char Version[];

void DisplayInformation();
void SetupInfoLine();
// Draws the info line and takes the step that is due.
void InfoLine();
// The MillisNow() time the info line next looks different: its next step,
// or the clock's next second while the clock is in view.
long long InfoLineDue();
