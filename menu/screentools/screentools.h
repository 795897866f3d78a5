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
#pragma once

// A wait for a key sleeps until something is due (IdlePassUntil,
// KeyWaitUntil), never a fixed short pass.
enum { IDLE_SECONDS = 60 };   // idle time before the saver

extern long LastUsed;
// Calendar seconds read by the last idle pass, against LastUsed.
extern long TimeNow;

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
// One pass of a form's wait for a key: sleeps until a key or the moment
// the forms' saver is due, more than IDLE_SECONDS after LastUsed, so that a
// form left alone wakes only for that.
void FormIdleWait();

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
