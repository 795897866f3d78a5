// The screen saver.
#pragma once

enum { SAVER_TEXT_BUF = 3250 };   // the scroll text: at most 3249 characters

extern unsigned char ScreenBuffer[4000];

void ScreenSaver();
// Builds the saver's scroll text into text; returns its length.
int BuildSaverText(char text[SAVER_TEXT_BUF]);
