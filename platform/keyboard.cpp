// The keyboard: the type-ahead queue the backends fill, and the BIOS-style
// reads over it.
#include "platform/keyboard.h"

#include <climits>
#include <cstdlib>

#include "platform/backendchoice.h"
#include "platform/clock.h"
#include "platform/internal.h"

namespace {

KeyQueue keys;
// GetCh hands an extended key out in two reads: 0, then this scan code.
bool scanPending = false;
int pendingScan = 0;

MouseEvent lastMouse = {MOUSE_NONE, MOUSE_LEFT, 0, 0};

bool KeyWaiting() { return scanPending || KeyQueueHasKey(keys); }

// A mouse event in the queue: KEY_MOUSE in the low 16 bits, above them the
// column (7 bits), the row (5), the action less one (2) and the button (2).
bool IsMouseCode(int code) { return (code & 0xFFFF) == KEY_MOUSE && ((unsigned)code >> 16) != 0; }

MouseEvent MouseOfCode(int code) {
    unsigned details = (unsigned)code >> 16;
    return MouseEvent{(int)((details >> 12) & 3) + 1, (int)(details >> 14), (int)(details & 0x7F), (int)((details >> 7) & 0x1F)};
}

// When no key can come any more, a wait that would sleep gets Escape: the
// key that leaves every screen, so a program whose input has ended (a
// closed pipe, /dev/null) goes out the way its user would, rather than
// waiting forever.  A poll (KbHit) never gets one, so a loop that drains
// the keyboard still ends.  A screen that takes no Escape (a yes/no
// question) would go round for ever without sleeping: after that many
// Escapes the program ends, its exit handlers giving the terminal back.
enum { ESCAPES_AT_END = 1000 };

void EscapeAtEndOfInput() {
    if (KeyQueueHasKey(keys) || !CurrentBackend()->InputEnded()) return;
    static int given = 0;
    if (++given > ESCAPES_AT_END) std::exit(1);
    KeyQueuePush(keys, KEY_ESCAPE);
}

}  // namespace

bool PushKeyCode(int code) { return KeyQueuePush(keys, code); }
bool KeyQueueEmpty() { return !KeyQueueHasKey(keys); }

// A mouse event leaves the queue as KEY_MOUSE, its details kept aside.
int PopKeyCode() {
    int code = KeyQueuePop(keys);
    if (!IsMouseCode(code)) return code & 0xFFFF;
    lastMouse = MouseOfCode(code);
    return KEY_MOUSE;
}

MouseEvent LastMouse() { return lastMouse; }

int MouseKeyCode(const MouseEvent& e) {
    if (e.action < MOUSE_PRESS || e.action > MOUSE_WHEEL_DOWN || e.col < 1 || e.col > 127 || e.row < 1 || e.row > 31)
        return 0;
    unsigned details = (unsigned)e.col | (unsigned)e.row << 7 | (unsigned)(e.action - 1) << 12 | (unsigned)(e.button & 3) << 14;
    return (int)(details << 16 | KEY_MOUSE);
}

void ClearKeyQueue() {
    KeyQueueClear(keys);
    scanPending = false;
}

// The keys are taken before the screen is shown, never after: a key can
// only come from a user who has seen the screen as it is now once it is
// shown, so a loop that discards waiting keys (while KbHit, read) never
// loses one typed in answer to the screen it put up.
int KbHit() {
    if (!KeyWaiting()) {
        CurrentBackend()->Poll(keys);
        PresentScreen();
    }
    return KeyWaiting() ? 1 : 0;
}

int BiosKey() {
    while (!KeyQueueHasKey(keys)) {
        PresentScreen();
        CurrentBackend()->WaitInput(-1, keys);
        EscapeAtEndOfInput();
    }
    return PopKeyCode();
}

int GetCh() {
    if (scanPending) {
        scanPending = false;
        return pendingScan;
    }
    int code = BiosKey();
    int ch = code & 0xFF;
    if (ch == 0) {
        scanPending = true;
        pendingScan = (code >> 8) & 0xFF;
    }
    return ch;
}

int KeyWait(int ms) {
    if (KeyWaiting()) return 1;
    PresentScreen();
    CurrentBackend()->WaitInput(ms, keys);
    if (ms != 0) EscapeAtEndOfInput();
    return KeyWaiting() ? 1 : 0;
}

void SleepUnlessKey(int ms) {
    if (!KeyWaiting()) CurrentBackend()->SleepUntilKey(ms, keys);
}

int KeyWaitUntil(long long dueMs) {
    long long left = dueMs - MillisNow();
    if (left <= 0) return KeyWait(0);
    return KeyWait(left > INT_MAX ? INT_MAX : (int)left);
}

namespace {

// Scan codes of the US keyboard, unshifted and shifted character per key.
struct KeyCap {
    unsigned char scan;
    char plain, shifted;
};

const KeyCap keyCaps[] = {
    {0x02, '1', '!'}, {0x03, '2', '@'}, {0x04, '3', '#'}, {0x05, '4', '$'},
    {0x06, '5', '%'}, {0x07, '6', '^'}, {0x08, '7', '&'}, {0x09, '8', '*'},
    {0x0A, '9', '('}, {0x0B, '0', ')'}, {0x0C, '-', '_'}, {0x0D, '=', '+'},
    {0x10, 'q', 'Q'}, {0x11, 'w', 'W'}, {0x12, 'e', 'E'}, {0x13, 'r', 'R'},
    {0x14, 't', 'T'}, {0x15, 'y', 'Y'}, {0x16, 'u', 'U'}, {0x17, 'i', 'I'},
    {0x18, 'o', 'O'}, {0x19, 'p', 'P'}, {0x1A, '[', '{'}, {0x1B, ']', '}'},
    {0x1E, 'a', 'A'}, {0x1F, 's', 'S'}, {0x20, 'd', 'D'}, {0x21, 'f', 'F'},
    {0x22, 'g', 'G'}, {0x23, 'h', 'H'}, {0x24, 'j', 'J'}, {0x25, 'k', 'K'},
    {0x26, 'l', 'L'}, {0x27, ';', ':'}, {0x28, '\'', '"'}, {0x29, '`', '~'},
    {0x2B, '\\', '|'}, {0x2C, 'z', 'Z'}, {0x2D, 'x', 'X'}, {0x2E, 'c', 'C'},
    {0x2F, 'v', 'V'}, {0x30, 'b', 'B'}, {0x31, 'n', 'N'}, {0x32, 'm', 'M'},
    {0x33, ',', '<'}, {0x34, '.', '>'}, {0x35, '/', '?'}, {0x39, ' ', ' '},
};

// Keys whose control character is not Ctrl and a letter.
int ControlKeyCode(unsigned char ch) {
    switch (ch) {
    case '\r': return 0x1C0D;   // Enter
    case '\n': return 0x1C0A;   // Ctrl-Enter
    case '\b': return 0x0E08;   // Backspace
    case '\t': return 0x0F09;   // Tab
    case 0x1B: return 0x011B;   // Escape
    case 0x7F: return 0x0E7F;   // Ctrl-Backspace
    default: return 0;
    }
}

}  // namespace

int AsciiKeyCode(unsigned char ch) {
    if (int code = ControlKeyCode(ch)) return code;
    for (const KeyCap& k : keyCaps) {
        if (ch == (unsigned char)k.plain || ch == (unsigned char)k.shifted) return k.scan << 8 | ch;
        // Ctrl and a letter gives the letter's scan code with 1..26.
        if (ch >= 1 && ch <= 26 && k.shifted == 'A' + ch - 1) return k.scan << 8 | ch;
    }
    return 0;
}
