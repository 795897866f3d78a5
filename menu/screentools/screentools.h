// The screen tools: the small pieces every screen of the menu program is
// built from, below all of them.  Nothing here knows a screen, the
// catalogue or the configuration; everything here draws on the platform
// alone.
//
//   rows.cpp      the bars across a row, the beep, the yes/no question, the
//                 error row and the note rows of the forms
//   saver.cpp     the key buffer, the idle wait of every screen and the screen
//                 saver it starts (saver.h)
//   fieldedit.cpp the one-line field editor of the forms (fieldedit.h)
//   charsets.cpp  the named character sets of the form fields (charsets.h)
//   clicks.cpp    what a mouse click or the wheel does on a list
#pragma once

struct MouseEvent;

// A wait for a key sleeps until something is due (IdlePassUntil,
// KeyWaitUntil), never a fixed short pass.
enum { IDLE_SECONDS = 60 };   // idle time before the saver, unless HARBOURNE_SAVER says

// The idle time before the saver in seconds: IDLE_SECONDS, or the number
// of seconds (1 to 86400) that HARBOURNE_SAVER gives; 0 when it says "off"
// or 0 (no saver at all).
long SaverIdleSeconds();
// Whether `idle` seconds without a key start the saver: as many as the
// idle time on the menu, more than it on the forms (`beyond`).
bool TimeForSaver(long idle, bool beyond);

extern long LastUsed;
// Calendar seconds read by the last idle pass, against LastUsed.
extern long TimeNow;

void ClrKeyBuffer();
void Beep();
// A white on blue bar across the whole of a row (a screen's title on row 1,
// its keys on row 25); the colours are light grey on black again after it.
void ShowBar(int row, const char* text);

// One pass of a wait for a key, for every screen that waits with the menu's
// idle rule: the screen saver after the idle time without a key since LastUsed.
// Otherwise it sleeps until a key, the saver's start or `dueMs` (a
// MillisNow() time: when the screen itself next has something to draw; 0
// for nothing), so an idle screen wakes only when something is due.
void IdlePassUntil(long long dueMs);
void IdlePass();                        // nothing due but the saver
// The MillisNow() time the saver is due, the idle time after LastUsed; for
// a screen whose saver waits `seconds`, SaverDueAfter.  0 with the saver off.
long long SaverDue();
long long SaverDueAfter(long seconds);
// Sleeps on the keyboard until a key, `saverDue` or `dueMs` (0: nothing),
// whichever comes first, and never longer than a second.
void SleepUntilDue(long long saverDue, long long dueMs);
// One pass of a form's wait for a key: sleeps until a key or the moment
// the forms' saver is due, more than the idle time after LastUsed, so that
// a form left alone wakes only for that.
void FormIdleWait();

// A mouse event on a list of entries (the menu, the find results): what it
// does to the entry under it, `under` (-1: none), while `highlighted` is
// the highlighted one.  A click highlights; a click on the highlighted
// entry, or the second of a double click whose first this list took, runs
// it; the wheel moves the highlight by WHEEL_ENTRIES.
enum { WHEEL_ENTRIES = 3 };
enum ListClickAction { CLICK_NOTHING, CLICK_HIGHLIGHT, CLICK_RUN, CLICK_WHEEL_UP, CLICK_WHEEL_DOWN };
int ListClick(const MouseEvent& event, int under, int highlighted);
// A key that is no mouse event came to the list: a double click begun
// before it is no longer this list's.
void ForgetListClick();

// Waits for Y or N (either case) to a question already on the screen;
// 1 for yes, 0 for no.  Writes nothing.
short Confirm();
// "ERROR : " and the message, white on red across row 25, a beep and a
// pause of 2500 ms; the row stays red.
void BatchError(const char* message);
// The longest note: "NOTES:  " and the note keep to row 24, since a
// character in column 80 would move the cursor onto the key line, and
// clearing the rest of the row would then wipe it.
enum { FIELD_NOTE_ROOM = 80 - 1 - 8 };
// Before a field of either form is edited: the key line on row 25, row 23
// cleared, "NOTES:  " and the field's note (at most FIELD_NOTE_ROOM
// characters) on row 24.
void ShowFieldHelp(const char* note);
// Row 24 cleared when the field is left.
void ClearFieldNote();
