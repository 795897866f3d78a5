// Glyph table of code page 437.
#include "platform/cp437.h"

namespace {

// Bytes 0-31: the ROM draws pictures for the control codes (0 is blank).
const char16_t kLow[32] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
};

// Bytes 127-255: accented letters, box drawing, Greek and mathematics.
const char16_t kHigh[129] = {
    0x2302, 0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5,
    0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4,
    0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB,
    0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7,
    0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB,
    0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562,
    0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B,
    0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E,
    0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C,
    0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553,
    0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590,
    0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5,
    0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5,
    0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7,
    0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0,
    0x00A0,
};

}  // namespace

char32_t Cp437ToUnicode(unsigned char ch) {
    if (ch < 32) return kLow[ch];
    if (ch < 127) return ch;
    return kHigh[ch - 127];
}

int Cp437ToUtf8(unsigned char ch, char out[4]) {
    char32_t cp = Cp437ToUnicode(ch);
    if (cp < 0x80) {
        out[0] = static_cast<char>(cp);
        return 1;
    }
    if (cp < 0x800) {
        out[0] = static_cast<char>(0xC0 | (cp >> 6));
        out[1] = static_cast<char>(0x80 | (cp & 0x3F));
        return 2;
    }
    out[0] = static_cast<char>(0xE0 | (cp >> 12));
    out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (cp & 0x3F));
    return 3;
}

int Cp437FromUnicode(char32_t cp) {
    if (cp >= 32 && cp < 127) return static_cast<int>(cp);
    // Byte 0 and byte 32 both show a blank; a typed blank is byte 32.
    for (int ch = 1; ch < 256; ch++) {
        if (ch >= 32 && ch < 127) continue;
        if (Cp437ToUnicode(static_cast<unsigned char>(ch)) == cp) return ch;
    }
    return -1;
}

int Cp437TextByte(char32_t cp) {
    int ch = Cp437FromUnicode(cp);
    return ch >= 32 ? ch : -1;
}

int DecodeUtf8(const unsigned char* b, int len, char32_t* cp) {
    if (len <= 0) return 0;
    if (b[0] < 0x80) {
        *cp = b[0];
        return 1;
    }
    if (b[0] < 0xC2 || b[0] > 0xF4) return -1;
    int need = b[0] >= 0xF0 ? 4 : b[0] >= 0xE0 ? 3 : 2;
    char32_t value = b[0] & (0x3F >> (need - 1));
    for (int i = 1; i < need; i++) {
        if (i == len) return 0;
        if ((b[i] & 0xC0) != 0x80) return -1;
        value = (value << 6) | (b[i] & 0x3F);
        // The second byte already tells an overlong form, a surrogate or a
        // character beyond U+10FFFF: refuse it there, not after more bytes.
        if (i == 1) {
            bool overlong = (need == 3 && value < 0x20) || (need == 4 && value < 0x10);
            bool surrogate = need == 3 && value >= 0x360 && value < 0x380;
            if (overlong || surrogate || (need == 4 && value > 0x10F)) return -1;
        }
    }
    *cp = value;
    return need;
}

Cp437Text TextToCp437(const char* in, int len, char* out, int size) {
    if (size <= 0) return CP437_COPIED;
    const unsigned char* b = reinterpret_cast<const unsigned char*>(in);
    bool multibyte = false;
    for (int i = 0; i < len;) {
        char32_t cp;
        int n = DecodeUtf8(b + i, len - i, &cp);
        if (n <= 0) {
            int room = len < size - 1 ? len : size - 1;
            for (int k = 0; k < room; k++) out[k] = in[k];
            out[room] = '\0';
            return CP437_COPIED;
        }
        multibyte = multibyte || n > 1;
        i += n;
    }
    int used = 0;
    for (int i = 0; i < len;) {
        char32_t cp;
        int n = DecodeUtf8(b + i, len - i, &cp);
        int ch = cp < 0x80 ? static_cast<int>(cp) : Cp437TextByte(cp);
        if (ch < 0) {
            out[used] = '\0';
            return CP437_LACKING;
        }
        if (used < size - 1) out[used++] = static_cast<char>(ch);
        i += n;
    }
    out[used] = '\0';
    return multibyte ? CP437_CONVERTED : CP437_COPIED;
}

namespace {

// Lower case, then upper case: the pairs of letters code page 437 has.
const unsigned char kCasePairs[][2] = {
    {0x81, 0x9A}, {0x82, 0x90}, {0x84, 0x8E}, {0x86, 0x8F}, {0x87, 0x80},
    {0x91, 0x92}, {0x94, 0x99}, {0xA4, 0xA5}, {0xE5, 0xE4}, {0xED, 0xE8},
};

}  // namespace

unsigned char Cp437Upper(unsigned char ch) {
    if (ch >= 'a' && ch <= 'z') return static_cast<unsigned char>(ch - 'a' + 'A');
    if (ch < 0x80) return ch;
    for (const auto& pair : kCasePairs)
        if (pair[0] == ch) return pair[1];
    return ch;
}

unsigned char Cp437Lower(unsigned char ch) {
    if (ch >= 'A' && ch <= 'Z') return static_cast<unsigned char>(ch - 'A' + 'a');
    if (ch < 0x80) return ch;
    for (const auto& pair : kCasePairs)
        if (pair[1] == ch) return pair[0];
    return ch;
}
