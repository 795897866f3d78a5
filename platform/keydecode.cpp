// Decoding of terminal key sequences.  Only what the key reader needs: the
// keys the programs look at, in the forms common terminals send them.
// Modifier parameters (ESC [ 1 ; 5 A) are read past and the plain key is
// given, as a DOS keyboard without those modifiers would.
#include "platform/keydecode.h"

#include "platform/cp437.h"
#include "platform/keyboard.h"

namespace {

constexpr unsigned char ESC = 0x1B;

KeyDecode Key(int consumed, int code) { return {KeyDecode::KEY, consumed, code}; }
KeyDecode Report(int consumed) { return {KeyDecode::REPORT, consumed, 0}; }
KeyDecode Drop(int consumed) { return {KeyDecode::DROPPED, consumed, 0}; }
KeyDecode More() { return {KeyDecode::NEED_MORE, 0, 0}; }
// An unfinished sequence: wait for the rest, or drop it once nothing came.
KeyDecode Unfinished(int len, bool timedOut) { return timedOut ? Drop(len) : More(); }

int FunctionKey(int n) { return KEY_F1 + (n - 1) * 0x100; }

// The final letter of a cursor or keypad key (CSI and SS3 forms alike).
int LetterKey(unsigned char final) {
    switch (final) {
    case 'A': return KEY_UP;
    case 'B': return KEY_DOWN;
    case 'C': return KEY_RIGHT;
    case 'D': return KEY_LEFT;
    case 'H': return KEY_HOME;
    case 'F': return KEY_END;
    case 'Z': return KEY_SHIFT_TAB;
    case 'P': case 'Q': case 'R': case 'S': return FunctionKey(final - 'P' + 1);
    default: return 0;
    }
}

// ESC O p .. ESC O y and the operators: the keypad in application mode.
// With Num Lock on a PC keypad gives its digit with the scan code of the
// cursor key on it, so the digit types and the scan code moves.
int KeypadKey(unsigned char final) {
    static const struct { unsigned char final; int code; } kKeypad[] = {
        {'p', 0x5230}, {'q', 0x4F31}, {'r', 0x5032}, {'s', 0x5133}, {'t', 0x4B34},
        {'u', 0x4C35}, {'v', 0x4D36}, {'w', 0x4737}, {'x', 0x4838}, {'y', 0x4939},
        {'n', 0x532E}, {'j', 0x372A}, {'k', 0x4E2B}, {'m', 0x4A2D}, {'o', 0x352F},
    };
    for (const auto& k : kKeypad) {
        if (k.final == final) return k.code;
    }
    return 0;
}

// ESC [ n ~ : VT220 editing keys (1/4 and 7/8 are Home/End of different
// terminals) and function keys, whose numbers skip 16.
int TildeKey(int n) {
    switch (n) {
    case 1: case 7: return KEY_HOME;
    case 4: case 8: return KEY_END;
    case 2: return KEY_INS;
    case 3: return KEY_DEL;
    case 5: return KEY_PGUP;
    case 6: return KEY_PGDN;
    default: break;
    }
    if (n >= 11 && n <= 15) return FunctionKey(n - 10);
    if (n >= 17 && n <= 21) return FunctionKey(n - 11);
    return 0;
}

// A control sequence after ESC [ or ESC O: parameter bytes, intermediate
// bytes, one final byte.  A byte that cannot belong to it ends it early and
// is left for the next key.
KeyDecode ControlSequence(const unsigned char* b, int len, bool timedOut, bool ss3) {
    int first = -1;                  // later parameters are modifiers
    bool inFirst = true;
    int i = 2;
    for (; i < len && b[i] >= 0x30 && b[i] <= 0x3F; i++) {
        if (b[i] == ';' || b[i] == ':') inFirst = false;
        bool digit = b[i] >= '0' && b[i] <= '9';
        if (inFirst && digit && first < 1000) first = (first < 0 ? 0 : first * 10) + (b[i] - '0');
    }
    for (; i < len && b[i] >= 0x20 && b[i] <= 0x2F; i++) {}
    if (i == len) return Unfinished(len, timedOut);
    if (b[i] < 0x40 || b[i] > 0x7E) return Drop(i);
    // ESC [ 0 n: the terminal is ready, the answer to the status request.
    if (!ss3 && b[i] == 'n' && first == 0 && inFirst) return Report(i + 1);
    int code = 0;
    if (b[i] == '~' && !ss3) code = TildeKey(first);
    else if (ss3 && b[i] == 'M') code = KEY_ENTER;
    else if (ss3 && KeypadKey(b[i])) code = KeypadKey(b[i]);
    else if (b[i] != '~') code = LetterKey(b[i]);
    return code ? Key(i + 1, code) : Drop(i + 1);
}

// A press or a turn of the wheel; shift, alt and ctrl held are read past.
// Releases, motion and the further buttons are taken and dropped.
KeyDecode MouseReport(int consumed, int cb, int col, int row, bool release) {
    int button = cb & ~(4 | 8 | 16);
    bool known = button <= MOUSE_REPORT_RIGHT || button == MOUSE_REPORT_WHEEL_UP || button == MOUSE_REPORT_WHEEL_DOWN;
    if (release || !known || col < 1 || row < 1) return Drop(consumed);
    KeyDecode d{KeyDecode::MOUSE, consumed, button};
    d.col = col;
    d.row = row;
    return d;
}

// ESC [ < button ; col ; row M (a press) or m (a release): the SGR form.
KeyDecode SgrMouse(const unsigned char* b, int len, bool timedOut) {
    int n[3] = {0, 0, 0}, k = 0;
    int i = 3;
    for (; i < len && ((b[i] >= '0' && b[i] <= '9') || b[i] == ';'); i++) {
        if (b[i] == ';') k++;
        else if (k < 3 && n[k] < 10000) n[k] = n[k] * 10 + (b[i] - '0');
    }
    if (i == len) return Unfinished(len, timedOut);
    if (b[i] < 0x40 || b[i] > 0x7E) return Drop(i);
    if (k != 2 || (b[i] != 'M' && b[i] != 'm')) return Drop(i + 1);
    return MouseReport(i + 1, n[0], n[1], n[2], b[i] == 'm');
}

// ESC [ M and three bytes, each 32 more than its value: the form a
// terminal that knows no SGR reports sends; button 3 is a release.
KeyDecode X10Mouse(const unsigned char* b, int len, bool timedOut) {
    if (len < 6) return Unfinished(len, timedOut);
    int cb = b[3] - 32;
    return MouseReport(6, cb, b[4] - 32, b[5] - 32, (cb & 3) == 3 && !(cb & 64));
}

// ESC [ [ A .. ESC [ [ E: F1-F5 of the Linux console.
KeyDecode LinuxFunctionKey(const unsigned char* b, int len, bool timedOut) {
    if (len < 4) return Unfinished(len, timedOut);
    if (b[3] >= 'A' && b[3] <= 'E') return Key(4, FunctionKey(b[3] - 'A' + 1));
    return Drop(4);
}

// Alt with a letter or digit: character 0 and the key's scan code.
KeyDecode AltKey(unsigned char ch) {
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<unsigned char>(ch - 'A' + 'a');
    if (ch >= 'a' && ch <= 'z') return Key(2, AsciiKeyCode(ch) & 0xFF00);
    if (ch >= '1' && ch <= '9') return Key(2, 0x7800 + (ch - '1') * 0x100);
    if (ch == '0') return Key(2, 0x8100);
    return Drop(2);
}

KeyDecode Escape(const unsigned char* b, int len, bool timedOut) {
    if (len == 1) return timedOut ? Key(1, KEY_ESCAPE) : More();
    if (b[1] == ESC) return Key(1, KEY_ESCAPE);
    if (b[1] == '[') {
        if (len >= 3 && b[2] == '[') return LinuxFunctionKey(b, len, timedOut);
        if (len >= 3 && b[2] == '<') return SgrMouse(b, len, timedOut);
        if (len >= 3 && b[2] == 'M') return X10Mouse(b, len, timedOut);
        return ControlSequence(b, len, timedOut, false);
    }
    if (b[1] == 'O') {
        if (len == 2 && timedOut) return AltKey('O');
        return ControlSequence(b, len, timedOut, true);
    }
    return AltKey(b[1]);
}

// A UTF-8 character: the code page 437 byte of the same glyph as its
// character, with scan code 0 as DOS gives a character typed with Alt and
// the keypad.  A character that code page 437 has no text byte for still
// arrives, as KEY_NOT_CP437, so that a form can say why it takes nothing.
KeyDecode Utf8Char(const unsigned char* b, int len, bool timedOut) {
    char32_t cp;
    int n = DecodeUtf8(b, len, &cp);
    if (n == 0) return Unfinished(len, timedOut);
    if (n < 0) return Drop(1);
    int ch = Cp437TextByte(cp);
    return Key(n, ch >= 0 ? ch : KEY_NOT_CP437);
}

KeyDecode SingleByte(unsigned char ch) {
    switch (ch) {
    case '\r': case '\n': return Key(1, KEY_ENTER);
    case 0x7F: case 0x08: return Key(1, KEY_BACKSPACE);
    case '\t': return Key(1, KEY_TAB);
    default: break;
    }
    // Ctrl with a letter: the letter's scan code and the control character.
    if (ch >= 1 && ch <= 26) return Key(1, (AsciiKeyCode(static_cast<unsigned char>(ch + 0x60)) & 0xFF00) | ch);
    int code = ch >= 0x20 && ch < 0x7F ? AsciiKeyCode(ch) : 0;
    return code ? Key(1, code) : Drop(1);
}

// The longest of the terminal's own sequences that the bytes start with.
KeyDecode TableKey(const unsigned char* b, int len, const std::vector<TermKey>& keys) {
    KeyDecode best = More();
    for (const TermKey& k : keys) {
        int n = static_cast<int>(k.bytes.size());
        if (n > len || n <= best.consumed) continue;
        if (k.bytes.compare(0, n, reinterpret_cast<const char*>(b), n) == 0) best = Key(n, k.code);
    }
    return best;
}

}  // namespace

KeyDecode DecodeKey(const unsigned char* bytes, int len, bool timedOut, const std::vector<TermKey>* keys) {
    if (len <= 0) return More();
    if (keys) {
        KeyDecode k = TableKey(bytes, len, *keys);
        if (k.status == KeyDecode::KEY) return k;
    }
    if (bytes[0] == ESC) return Escape(bytes, len, timedOut);
    if (bytes[0] >= 0x80) return Utf8Char(bytes, len, timedOut);
    return SingleByte(bytes[0]);
}
