// The panel around the menu (heading on row 2, key help on row 25) and the
// info line on row 1, which scrolls a ring of text one character at a time.
#include "menu/display/infoline.h"

#include <cstdio>
#include <cstring>

#include "menu/catalogue/store.h"
#include "menu/config/config.h"
#include "menu/common/textbuf.h"
#include "menu/display/displist.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/drives.h"

char InfoBuffer[INFO_BUF];
short InfoLen = 0;
short PosInInfo = 0;
long long InfoStepDue = 0;
const char Version[] = "6.30";

// Every field of the text lies in its fixed tail (pieces 5 to 9, 157
// characters), so the fields are placed from the end of the text.
enum {
    CLOCK_AT = 138,         // "00:00:00" at L - 138 to L - 131
    FREE_END = 90,          // last digit of the free space at L - 90
    FREE_DIGITS = 11,       // the blanks after "SPACE:" take 11 digits
    COUNT_END = 68,         // last digit of the item count at L - 68
    COUNT_DIGITS = 4,       // the blanks before " MENU" take 4 digits;
    COUNT_DIGITS_MAX = 5,   // 10,000 items and more take the point at L - 72
    PAUSE_AT_CLOCK = 153, PAUSE_AT_COUNT = 75,
    // Paced by the clock, not by calls: 8 characters a second, 6 seconds
    // still at each pause, however often the line is drawn (a held key
    // draws it at the key-repeat rate).
    STEP_MS = 125, PAUSE_MS = 6000,
    ATTR_NORMAL = 0x07, ATTR_WHITE = 0x0F, ATTR_BAR = 0x1F,
};

static const char HELP_TEXT[] =
    "Cursor, letter etc. to move. <ENTER> to run. <SPACE> for info. <ESCAPE> to exit";

// On a terminal of 24 rows the menu gives up its blank row 24.
void DisplayInformation() {
    SetSpareRow(24);
    TextBackground(0);
    ClrScr();
    GotoXY(1, 2);
    TextAttr(ATTR_WHITE);
    if (SubMenuDepth == 0) {
        CPuts("Main Menu:");
    } else {
        // Cut to the row: a longer path would run on into the list area.
        char heading[SCREEN_COLS + 1];
        CopyBounded(heading, sizeof heading, "Sub-Menu: ");
        AppendBounded(heading, sizeof heading, CurrentSubMenu);
        CPuts(heading);
    }
    GotoXY(1, 25);
    TextAttr(ATTR_BAR);
    CPuts(HELP_TEXT);
    ClrEol();
    TextAttr(ATTR_NORMAL);
}

// Writes the digits of value right-aligned so that the last one lands at
// index end of InfoBuffer, over at most width characters.
static void PutNumberEndingAt(unsigned long long value, int end, int width) {
    char digits[24];
    int len = snprintf(digits, sizeof digits, "%llu", value);
    if (len > width || end - len + 1 < 0 || end >= InfoLen) return;
    memcpy(InfoBuffer + end - len + 1, digits, (size_t)len);
}

// The free space is the drive's whole figure in bytes.  Eleven digits fit
// between "SPACE:" and " BYTES"; a drive with more free space than that
// shows 99999999999, the largest figure the field holds, rather than a
// number cut or wrapped round.
static void PutFreeSpace() {
    unsigned long long bytes = DiskFreeBytes(OldDisk);
    const unsigned long long most = 99999999999ULL;
    if (bytes > most) bytes = most;
    PutNumberEndingAt(bytes, InfoLen - FREE_END, FREE_DIGITS);
}

void SetupInfoLine() {
    InfoBuffer[0] = '\0';
    AppendBounded(InfoBuffer, INFO_BUF, " . . . . . . ");
    AppendBounded(InfoBuffer, INFO_BUF, "Harbourne");
    AppendBounded(InfoBuffer, INFO_BUF, " - Release Version ");
    AppendBounded(InfoBuffer, INFO_BUF, Version);
    AppendBounded(InfoBuffer, INFO_BUF,
                     " . . . . . . TIME: 00:00:00 . . . . . . HARD DRIVE SPACE:            BYTES");
    AppendBounded(InfoBuffer, INFO_BUF, " . . . . . .     MENU ITEMS LISTED");
    AppendBounded(InfoBuffer, INFO_BUF, " . . . . . ");
    AppendBounded(InfoBuffer, INFO_BUF,
                     OmitAbsentPrograms[0] == 'Y' ? "Only the Available" : ". All of the known");
    AppendBounded(InfoBuffer, INFO_BUF, " Programs are listed");
    InfoLen = (short)strlen(InfoBuffer);
    PutFreeSpace();
}

// The clock and the count are rewritten on every pass, so they are current
// whenever they scroll into view.  All four count places are blanked first,
// and the point before them put back: a count that drops (10000 to 9999,
// 10 to 9) leaves no old digit behind.
static void UpdateClockAndCount() {
    ClockTime now = LocalTimeNow();
    char clock[16];
    snprintf(clock, sizeof clock, "%02d:%02d:%02d", now.hour % 100, now.minute % 100,
             now.second % 100);
    memcpy(InfoBuffer + InfoLen - CLOCK_AT, clock, 8);

    memset(InfoBuffer + InfoLen - COUNT_END - COUNT_DIGITS + 1, ' ', COUNT_DIGITS);
    InfoBuffer[InfoLen - COUNT_END - COUNT_DIGITS] = '.';
    int count = NumOfItems < 0 ? 0 : NumOfItems;
    PutNumberEndingAt((unsigned long long)count, InfoLen - COUNT_END, COUNT_DIGITS_MAX);
}

void InfoLine() {
    if (InfoLen <= CLOCK_AT) SetupInfoLine();   // not built yet: build it now
    if (PosInInfo < 0 || PosInInfo >= InfoLen) PosInInfo = 0;
    UpdateClockAndCount();

    char window[SCREEN_COLS + 1];
    for (int k = 0; k < SCREEN_COLS; k++) window[k] = InfoBuffer[(PosInInfo + k) % InfoLen];
    window[SCREEN_COLS] = '\0';
    GotoXY(1, 1);
    TextAttr(ATTR_BAR);
    CPuts(window);
    TextAttr(ATTR_NORMAL);

    // One step when due, the next one counted from now: after a long time
    // away (a program, the saver) the line goes on, it does not catch up.
    long long now = MillisNow();
    if (InfoStepDue == 0) InfoStepDue = now + STEP_MS;
    if (now < InfoStepDue) return;
    PosInInfo = (short)((PosInInfo + 1) % InfoLen);
    bool pause = PosInInfo == InfoLen - PAUSE_AT_CLOCK || PosInInfo == InfoLen - PAUSE_AT_COUNT;
    InfoStepDue = now + (pause ? PAUSE_MS : STEP_MS);
}

// The clock's eight characters are in the window when one of them lies
// within 80 characters after PosInInfo, round the ring.
static bool ClockInView() {
    if (InfoLen <= CLOCK_AT) return false;
    int offset = (InfoLen - CLOCK_AT - PosInInfo + InfoLen) % InfoLen;
    return offset < SCREEN_COLS || offset > InfoLen - 8;
}

long long InfoLineDue() {
    long long due = InfoStepDue;
    if (ClockInView()) {
        long long tick = MillisNow() + MillisToNextSecond();
        if (due == 0 || tick < due) due = tick;
    }
    return due;
}
