// The PC speaker becomes the terminal bell.  A bell has no length, so only
// the start of a tone is heard; the program's own wait before NoSound keeps
// its duration.
//
// A program that beeps at every key it refuses (a full field, a paste that
// runs past the end of a line) would, on a PC, hold every key behind each
// beep for the tone's length.  Here the wait of a sounding tone ends as soon
// as a key is waiting, and a tone that starts within kBurstMs of the one
// before rings no second bell: a burst of refused keys is one bell, and the
// keys behind it are acted on at once.
#include "platform/speaker.h"

#include "platform/backendchoice.h"
#include "platform/clock.h"
#include "platform/internal.h"

namespace {

const long long kBurstMs = 200;   // the length of the menu's beep

bool toneOn = false;              // between Sound and NoSound
bool sounded = false;             // a tone has started before
long long lastToneMs = 0;         // when the last one started (MillisNow)

}  // namespace

void Sound(int) {
    long long now = MillisNow();
    bool inBurst = sounded && now >= lastToneMs && now - lastToneMs < kBurstMs;
    sounded = toneOn = true;
    lastToneMs = now;
    if (!inBurst) CurrentBackend()->Bell();
}

void NoSound() { toneOn = false; }

void ResetSpeaker() {
    toneOn = sounded = false;
    lastToneMs = 0;
}

// The screen is shown before the wait, so that what was drawn is seen
// during the pause.
void Delay(int ms) {
    PresentScreen();
    if (ms <= 0) return;
    if (toneOn)
        SleepUnlessKey(ms);
    else
        CurrentBackend()->Sleep(ms);
}
