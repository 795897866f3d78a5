// PC speaker and timing.  A tone becomes the terminal bell; durations are kept.
#pragma once

// Start a tone: rings the bell, unless the tone before started less than
// 200 ms ago (a burst of beeps is one bell).
void Sound(int hz);
void NoSound();             // stop it
// Wait; shows the screen first.  While a tone sounds the wait ends as soon
// as a key is waiting, so a beep never holds up the keys typed behind it.
// Headless: advances the clock.
void Delay(int ms);
