// Keyboard: BIOS key codes (scan code in the high byte, character in the low).
#pragma once

enum {
    KEY_ENTER = 0x1C0D, KEY_ESCAPE = 0x011B, KEY_BACKSPACE = 0x0E08,
    KEY_TAB = 0x0F09, KEY_SHIFT_TAB = 0x0F00, KEY_SPACE = 0x3920,
    KEY_HOME = 0x4700, KEY_UP = 0x4800, KEY_PGUP = 0x4900, KEY_LEFT = 0x4B00,
    KEY_RIGHT = 0x4D00, KEY_END = 0x4F00, KEY_DOWN = 0x5000, KEY_PGDN = 0x5100,
    KEY_INS = 0x5200, KEY_DEL = 0x5300, KEY_F1 = 0x3B00, KEY_F10 = 0x4400,
    KEY_ALT_E = 0x1200, KEY_ALT_D = 0x2000, KEY_ALT_X = 0x2D00,
};

// A character typed on the terminal that code page 437 cannot hold (the
// euro sign, a Chinese letter): character 0 and a scan code no keyboard
// has, so a screen that takes no text passes over it like any key it does
// not use, and a form can refuse it with a message.
enum { KEY_NOT_CP437 = 0xFE00 };

// The mouse, where the terminal reports it.  A press of a button, a second
// press of it on the same cell soon after (a double click) or a turn of the
// wheel arrives as the key KEY_MOUSE: character 0 and a scan code no
// keyboard has, so a screen that knows nothing of the mouse passes over it
// as over any key it does not use.  LastMouse says what and where.
enum { KEY_MOUSE = 0xFF00 };
enum MouseAction { MOUSE_NONE, MOUSE_PRESS, MOUSE_DOUBLE, MOUSE_WHEEL_UP, MOUSE_WHEEL_DOWN };
enum MouseButton { MOUSE_LEFT, MOUSE_MIDDLE, MOUSE_RIGHT };
struct MouseEvent {
    int action;         // MouseAction
    int button;         // MouseButton of a press or double click
    int col, row;       // the cell of the screen, 1-based
};
// The mouse event of the last KEY_MOUSE that BiosKey or GetCh gave out;
// action MOUSE_NONE before the first.
MouseEvent LastMouse();
// The event as it waits in the type-ahead queue, for the backends and the
// tests (PushKeyCode); BiosKey gives out KEY_MOUSE for it.
int MouseKeyCode(const MouseEvent& event);

int KbHit();                // 1 when a key is waiting (never blocks)
int BiosKey();              // the next key as a 16-bit code; blocks until there is one
int GetCh();                // one character; an extended key gives 0, then its scan code
// Sleep on the keyboard until a key is waiting or `ms` milliseconds have
// passed (ms < 0: until a key); shows the screen first.  Returns 1 when a
// key is waiting.  This is how every key loop avoids spinning.
int KeyWait(int ms);
// The same until the clock's MillisNow() reaches `dueMs`.  The one wait for
// every screen that waits for a key while something on it is due later (a
// scrolling line, a clock, the screen saver's start): work out when the next
// thing is due, sleep until then or a key, do it, repeat.  An idle screen
// then wakes only when there is something to draw; never wait a fixed short
// pass in a loop instead.  A due time already past returns at once.
int KeyWaitUntil(long long dueMs);

// The BIOS code of a plain ASCII character as typed on a US keyboard
// ('a' -> 0x1E61, '\r' -> 0x1C0D, ...); 0 for bytes without one.
int AsciiKeyCode(unsigned char ch);

// The type-ahead queue the backends fill (tests fill it directly): a key
// pushed into a full queue is dropped (false).
bool PushKeyCode(int code);
bool KeyQueueEmpty();
int PopKeyCode();
void ClearKeyQueue();
