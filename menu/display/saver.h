// The screen saver.
#pragma once

extern unsigned char ScreenBuffer[4000];

void ScreenSaver();
