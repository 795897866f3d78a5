// The menu screen and its keys; ClrKeyBuffer and Beep for every screen.
#pragma once

// A wait for a key sleeps until something is due (IdlePassUntil,
// KeyWaitUntil), never a fixed short pass.
enum { IDLE_SECONDS = 60 };   // idle time before the saver

extern short OldFirstChoice;
extern short OldCurrentChoice;
extern long LastUsed;
// Calendar seconds read by the last idle pass, against LastUsed.
extern long TimeNow;

short GetUserChoice();
void DisplayChoices(int first, int current);
void UpdateDisplayedChoices(int first, int current, int oldFirst, int oldCurrent);
void PreviousChoice();
void NextChoice();
void PageUpChoice();
void PageDownChoice();
void HomeChoice();
void EndChoice();
void JumpToLetter(signed char key);
void ClrKeyBuffer();
void Beep();
// A white on blue bar across the whole of a row (a screen's title on row 1,
// its keys on row 25); the colours are light grey on black again after it.
void ShowBar(int row, const char* text);
// One pass of a wait for a key, for every screen that waits with the menu's
// idle rule: the screen saver after IDLE_SECONDS without a key since LastUsed.
// Otherwise it sleeps until a key, the saver's start or `dueMs` (a
// MillisNow() time: when the screen itself next has something to draw; 0
// for nothing), so an idle screen wakes only when something is due.
void IdlePassUntil(long long dueMs);
void IdlePass();                        // nothing due but the saver
// The MillisNow() time the saver is due, IDLE_SECONDS after LastUsed; for
// a screen whose saver waits `seconds`, SaverDueAfter.
long long SaverDue();
long long SaverDueAfter(long seconds);
// Sleeps on the keyboard until a key, `saverDue` or `dueMs` (0: nothing),
// whichever comes first, and never longer than a second.
void SleepUntilDue(long long saverDue, long long dueMs);
