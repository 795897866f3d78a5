// PC speaker and timing.  A tone becomes the terminal bell; durations are kept.
#pragma once

void Sound(int hz);         // start a tone (rings the bell once)
void NoSound();             // stop it
void Delay(int ms);         // wait; shows the screen first.  Headless: advances the clock.
