// The waits for a key of every screen: the key buffer emptied, the idle
// wait, and the screen saver that it starts: a long
// letter-spaced message scrolls left across rows 1 to 24 while the rows
// sway into a slant and back; any key ends it and the screen comes back
// cell for cell.
#include "menu/screentools/saver.h"

#include <cstdlib>
#include <cstring>

#include "menu/common/textbuf.h"
#include "menu/screentools/screentools.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/process.h"

unsigned char ScreenBuffer[4000];
long LastUsed = 0;
long TimeNow = 0;

enum {
    TEXT_BUF = SAVER_TEXT_BUF, START_POS = 150, ROWS = 24, MIDDLE_ROW = 13, MAX_SWAY = 15,
    FRAME_MS = 25,
    // The position runs from 150 to L - 284, so a frame's widest reach
    // (192 characters right of it on row 1, and 79 more) stays inside T.
    WRAP_MARGIN = 433,
};

static const char TITLE[] =
    "Harbourne Screen Saver  -  (Musn't burn into that monitor screen!)...";

// The message in plain words; AppendSpaced writes each character followed by
// two blanks.
static const char* const MESSAGE[] = {
    "Press a key to return to the Menu program......",
    "Harbourne and all of its component parts were created by the Harbourne team....."
    "General support came from the Harbourne team....."
    "Quality assurance personnel: the Harbourne team, who pressed every key at least twice....."
    "Constructive criticism was offered freely and frequently by the team and all who used "
    "the menu.....",
    "....If this message moves too slowly then you ",
    "may have mistaken an Old Tin Box for a computer!.....",
    "Have you tried to get information about the 'EXIT from menu' option yet?.....",
    "I Wouldn't bother if I was you.....You'll only regret it",
    ".....At least you have a PC instead of one of those nasty ",
    "toy abacus game things.....Thank god for small mercies!.....",
};

// The text under construction and its length so far.
struct SaverText {
    char* text;
    int len;
};

// Appends plain letter-spaced: each character followed by two blanks, cut
// at the end of the buffer.
static void AppendSpaced(SaverText* t, const char* plain, bool blanksAfterLast = true) {
    for (const char* c = plain; *c != '\0'; c++) {
        int cells = blanksAfterLast || c[1] != '\0' ? 3 : 1;
        for (int i = 0; i < cells && t->len < TEXT_BUF - 1; i++)
            t->text[t->len++] = i == 0 ? *c : ' ';
    }
    t->text[t->len] = '\0';
}

static void AppendDots(SaverText* t, int count) {
    for (int i = 0; i < count; i++) AppendSpaced(t, ".");
}

int BuildSaverText(char text[SAVER_TEXT_BUF]) {
    SaverText built = {text, 0};
    SaverText* t = &built;
    t->text[0] = '\0';
    AppendDots(t, 50);                          // 150 characters: the title starts at 150
    AppendSpaced(t, TITLE);
    for (const char* piece : MESSAGE) AppendSpaced(t, piece);
    AppendSpaced(t, "Come on then! Get on with it!.....DO SOMETHING!!", false);
    AppendDots(t, 94);
    AppendSpaced(t, TITLE);
    AppendSpaced(t, "Press a key to return");
    return t->len;
}

// The 80 characters of T from index start on.  Near the start of T the
// sway can reach before it; those columns are blank.
static void FillRow(char* row, const char* text, int len, int start) {
    for (int k = 0; k < SCREEN_COLS; k++) {
        int at = start + k;
        row[k] = at >= 0 && at < len ? text[at] : ' ';
    }
    row[SCREEN_COLS] = '\0';
}

// One frame: 24 rows of exactly 80 characters written in one run from the
// top left; the last leaves the cursor at the start of row 25, which stays
// empty, so the screen never scrolls.
static void DrawFrame(const char* text, int len, unsigned short pos, short sway) {
    char row[SCREEN_COLS + 1];
    GotoXY(1, 1);
    for (int r = 1; r <= ROWS; r++) {
        FillRow(row, text, len, (int)pos + sway * (MIDDLE_ROW - r));
        CPuts(row);
    }
}

void ScreenSaver() {
    GetText(1, 1, SCREEN_COLS, SCREEN_ROWS, ScreenBuffer);
    int callerAttr = GetTextAttr();
    // Row 25 stays empty: a terminal of 24 rows shows rows 1 to 24.
    int callerSpareRow = GetSpareRow();
    SetSpareRow(SCREEN_ROWS);
    ClrScr();
    TextColor(7);

    char text[TEXT_BUF];
    int len = BuildSaverText(text);
    unsigned short pos = START_POS;
    short sway = 0, step = 1;
    // A frame every FRAME_MS, counted from the start so that the time spent
    // drawing does not slow it; in between it sleeps until the next frame
    // or a key.  The wait itself says whether a key came: no second look at
    // the keyboard (and no second showing of the same frame) each frame.
    long long due = MillisNow();
    int key = KbHit();
    // A terminal behind (a slow link) gets each frame one step on from the
    // one it has: the next step waits for it, and the frames stay small.
    while (!key) {
        if (!ScreenBehind()) {
            DrawFrame(text, len, pos, sway);
            pos = (unsigned short)(((unsigned)(pos - (START_POS - 1)) % (unsigned)(len - WRAP_MARGIN)) +
                                   START_POS);
            sway = (short)(sway + step);
            if (abs(sway) > MAX_SWAY) step = (short)-step;
        }
        due += FRAME_MS;
        if (due < MillisNow()) due = MillisNow();   // behind (a stopped program): no burst of frames
        key = KeyWaitUntil(due);
    }

    // The key that ended the saver, and any typed before now, belong to
    // no one: the caller must not act on them.
    ClrKeyBuffer();
    ClrScr();
    PutText(1, 1, SCREEN_COLS, SCREEN_ROWS, ScreenBuffer);
    TextAttr(callerAttr);
    SetSpareRow(callerSpareRow);
    GotoXY(1, 1);
}

void ClrKeyBuffer() {
    while (KbHit()) BiosKey();
}

// HARBOURNE_SAVER: "off" or 0 switches the saver off, a number of seconds
// sets its idle time; anything else keeps the minute.
long SaverIdleSeconds() {
    const char* setting = GetEnv("HARBOURNE_SAVER");
    if (setting == nullptr || setting[0] == '\0') return IDLE_SECONDS;
    if (CompareNoCase(setting, "off") == 0) return 0;
    enum { LONGEST = 86400 };   // a day
    long seconds = 0;
    for (const char* c = setting; *c != '\0'; c++) {
        if (*c < '0' || *c > '9' || seconds > LONGEST) return IDLE_SECONDS;
        seconds = seconds * 10 + (*c - '0');
    }
    if (seconds > LONGEST) return IDLE_SECONDS;
    return seconds;
}

bool TimeForSaver(long idle, bool beyond) {
    long seconds = SaverIdleSeconds();
    if (seconds == 0) return false;
    return beyond ? idle > seconds : idle >= seconds;
}

long long SaverDueAfter(long seconds) {
    if (seconds <= 0) return 0;
    long left = LastUsed + seconds - CalendarNow();   // calendar seconds still to go
    if (left <= 0) return MillisNow();
    return MillisNow() + MillisToNextSecond() + (left - 1) * 1000LL;
}

long long SaverDue() {
    return SaverDueAfter(SaverIdleSeconds());
}

// A sleep lasts at most a second: the saver's start is counted on the
// calendar clock, which may be set while the program sleeps.
void SleepUntilDue(long long saverDue, long long dueMs) {
    long long latest = MillisNow() + 1000;
    long long due = saverDue > 0 ? saverDue : latest;
    if (dueMs > 0 && dueMs < due) due = dueMs;
    KeyWaitUntil(due < latest ? due : latest);
}

// No key waiting: start the saver after the idle time without one (a clock
// that went back gives a negative difference and starts nothing), else
// sleep on the keyboard until the next thing is due.
void IdlePassUntil(long long dueMs) {
    TimeNow = CalendarNow();
    if (TimeForSaver(TimeNow - LastUsed, false)) {
        ScreenSaver();
        LastUsed = CalendarNow();
        return;
    }
    SleepUntilDue(SaverDue(), dueMs);
}

void IdlePass() {
    IdlePassUntil(0);
}

// The forms start their saver a second later than the menu does.
void FormIdleWait() {
    long seconds = SaverIdleSeconds();
    SleepUntilDue(seconds > 0 ? SaverDueAfter(seconds + 1) : 0, 0);
}
