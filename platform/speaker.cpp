// The PC speaker becomes the terminal bell.  A bell has no length, so only
// the start of a tone is heard; the program's own wait before NoSound keeps
// its duration.
#include "platform/speaker.h"

#include "platform/backendchoice.h"
#include "platform/internal.h"

void Sound(int) { CurrentBackend()->Bell(); }

void NoSound() {}

// The screen is shown before the wait, so that what was drawn is seen
// during the pause.
void Delay(int ms) {
    PresentScreen();
    if (ms > 0) CurrentBackend()->Sleep(ms);
}
