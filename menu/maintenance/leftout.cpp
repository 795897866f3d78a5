// The batch files a rescan left out, and how the closing message of the
// refresh lists them.
#include "menu/maintenance/leftout.h"

#include <climits>
#include <cstdio>
#include <cstring>

#include "menu/catalogue/store.h"
#include "menu/common/textbuf.h"
#include "platform/console.h"

enum { NAMES_KEPT = 8, NAME_BUF = 13, LIST_COL = 4, LAST_COL = SCREEN_COLS - 1 };

struct LeftOutReason {
    short Count;
    char Names[NAMES_KEPT][NAME_BUF];    // the first ones, as the directory gave them
};

static LeftOutReason LeftOut[LEFT_REASONS];

void ForgetLeftOut() {
    for (auto& reason : LeftOut) reason.Count = 0;
}

void NoteLeftOut(int reason, const char* batchName) {
    if (reason < 0 || reason >= LEFT_REASONS) return;
    LeftOutReason* r = &LeftOut[reason];
    if (r->Count < NAMES_KEPT) CopyBounded(r->Names[r->Count], NAME_BUF, batchName);
    if (r->Count < SHRT_MAX) r->Count++;
}

short LeftOutTotal() {
    int total = 0;
    for (const auto& reason : LeftOut) total += reason.Count;
    return (short)(total < SHRT_MAX ? total : SHRT_MAX);
}

// The reason's words, then its count and as many names as the row holds;
// ", ..." says that there are more.
static void FormReasonLine(char* text, int size, int reason) {
    static const char* const WHY[LEFT_REASONS] = {
        "Could not be read",
        "A character that code page 437 lacks",
        "Too few words after CALL RUNPROG",
        "Program not found",
        nullptr,
    };
    static const char MORE[] = ", ...";
    const LeftOutReason* r = &LeftOut[reason];
    char why[SCREEN_COLS];
    if (WHY[reason] != nullptr)
        CopyBounded(why, sizeof why, WHY[reason]);
    else
        snprintf(why, sizeof why, "No room: the menu holds at most %d items", (int)MAX_ITEMS);
    int room = LAST_COL - LIST_COL + 1;
    if (room > size - 1) room = size - 1;
    char count[16];
    snprintf(count, sizeof count, " (%d): ", r->Count);
    CopyBounded(text, size, why);
    AppendBounded(text, size, count);
    int kept = r->Count;
    if (kept > NAMES_KEPT) kept = NAMES_KEPT;
    for (int i = 0; i < kept; i++) {
        bool more = i + 1 < r->Count;
        int used = (int)strlen(text);
        int need = (i > 0 ? 2 : 0) + (int)strlen(r->Names[i]) + (more ? (int)sizeof MORE - 1 : 0);
        if (used + need > room) {
            AppendBounded(text, room + 1, i > 0 ? MORE : MORE + 2);
            return;
        }
        if (i > 0) AppendBounded(text, room + 1, ", ");
        AppendBounded(text, room + 1, r->Names[i]);
    }
    if (kept < r->Count) AppendBounded(text, room + 1, MORE);
}

void DisplayLeftOut(int row) {
    short total = LeftOutTotal();
    if (total == 0) return;
    GotoXY(2, row++);
    CPrintf("%d batch file%s left out of the menu:", total, total == 1 ? " was" : "s were");
    for (int reason = 0; reason < LEFT_REASONS; reason++) {
        if (LeftOut[reason].Count == 0) continue;
        char text[SCREEN_COLS];
        FormReasonLine(text, sizeof text, reason);
        GotoXY(LIST_COL, row++);
        CPuts(text);
    }
}
