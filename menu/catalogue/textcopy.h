// Bounded copies into the fixed text buffers of the catalogue code.
// Whatever a batch file or a configuration line holds, nothing is ever
// written past a buffer: text that does not fit is cut, and the callers
// that must not work on cut text ask whether it fitted.
#pragma once

#include <cstring>

// Copy src into dst (size bytes in all); at most `limit` characters when
// limit >= 0.  Returns 1 when the whole text fitted, 0 when it was cut.
static inline short TextCopyFits(char* dst, int size, const char* src, int limit = -1) {
    int n = 0;
    int room = size - 1;
    if (limit >= 0 && limit < room) room = limit;
    while (src[n] != '\0' && n < room) {
        dst[n] = src[n];
        n++;
    }
    dst[n] = '\0';
    return src[n] == '\0' ? 1 : 0;
}

// Append src to the text in dst (size bytes in all).  Returns 1 when the
// whole text fitted, 0 when it was cut.
static inline short TextAppendFits(char* dst, int size, const char* src) {
    int used = (int)strlen(dst);
    if (used >= size) return 0;
    return TextCopyFits(dst + used, size - used, src);
}

static inline char TextUpperChar(char c) {
    return (c >= 'a' && c <= 'z') ? (char)(c - 'a' + 'A') : c;
}

// Comparisons of keywords and file names ignore the case of a-z only.
static inline int TextCompareNoCase(const char* a, const char* b, int n = -1) {
    for (int i = 0; n < 0 || i < n; i++) {
        unsigned char ca = (unsigned char)TextUpperChar(a[i]);
        unsigned char cb = (unsigned char)TextUpperChar(b[i]);
        if (ca != cb) return ca < cb ? -1 : 1;
        if (ca == '\0') return 0;
    }
    return 0;
}
