// Bounded text operations on the fixed buffers of the menu program and of
// SAVEDIR.  Every copy of text that comes from a file, the environment, the
// command line or a user's keys into a buffer goes through these, so that
// no value, however long, is written beyond its buffer: text that does not
// fit is cut, and the callers that must not work on cut text ask whether
// it fitted.
#pragma once

#include <climits>
#include <cstring>

#include "platform/cp437.h"

// dst = src, cut to size - 1 characters and, when limit is given, to at
// most limit characters (none when it is negative); dst is always
// terminated.  True when the whole of src was taken.
inline bool CopyBounded(char* dst, int size, const char* src, int limit = INT_MAX) {
    if (size <= 0) return false;
    int room = size - 1;
    if (limit < room) room = limit < 0 ? 0 : limit;
    int n = 0;
    while (n < room && src[n] != '\0') {
        dst[n] = src[n];
        n++;
    }
    dst[n] = '\0';
    return src[n] == '\0';
}

// dst += src (at most limit characters of it), cut so that dst keeps
// within size - 1 characters.  True when the whole of src was taken.
inline bool AppendBounded(char* dst, int size, const char* src, int limit = INT_MAX) {
    if (size <= 0) return false;
    int used = (int)strnlen(dst, (size_t)size - 1);
    return CopyBounded(dst + used, size - used, src, limit);
}

// dst = a + b, cut to the buffer: how every full file name is formed.
// True when the whole name fitted.  A cut a leaves the buffer full, so
// nothing of b is appended after it.
inline bool JoinBounded(char* dst, int size, const char* a, const char* b) {
    if (!CopyBounded(dst, size, a)) return false;
    return AppendBounded(dst, size, b);
}

// Upper and lower case of code page 437, the system's character set: a to
// z and the accented letters whose other case it has (é and É); every
// other byte stays as it is.
inline char UpperChar(char c) {
    if (c >= 'a' && c <= 'z') return (char)(c - 'a' + 'A');
    return (unsigned char)c < 0x80 ? c : (char)Cp437Upper((unsigned char)c);
}

inline char LowerChar(char c) {
    if (c >= 'A' && c <= 'Z') return (char)(c - 'A' + 'a');
    return (unsigned char)c < 0x80 ? c : (char)Cp437Lower((unsigned char)c);
}

// Eight bytes at once with a to z as A to Z, every other byte as it is
// (those of 128 and above too: UpperChar takes those one at a time).  The
// letters are found by comparing all eight bytes at once.
inline unsigned long long UpperAsciiWord(unsigned long long x) {
    const unsigned long long ONES = 0x0101010101010101ULL, HIGH = 0x8080808080808080ULL;
    unsigned long long low7 = x & ~HIGH;
    unsigned long long atLeastA = low7 + (0x80 - 'a') * ONES;
    unsigned long long aboveZ = low7 + (0x80 - 'z' - 1) * ONES;
    unsigned long long lower = (atLeastA ^ aboveZ) & ~x & HIGH;
    return x - (lower >> 2);   // 0x80 >> 2 is the 0x20 between the cases
}

inline void UpperText(char* s) {
    for (; *s; s++) *s = UpperChar(*s);
}

inline void LowerText(char* s) {
    for (; *s; s++) *s = LowerChar(*s);
}

// Keywords, file names and descriptions compare without regard to the case
// of the letters UpperChar knows; every other byte by its unsigned code, a prefix being the
// smaller.  At most count characters are compared.  Returns -1, 0 or 1.
inline int CompareNoCase(const char* a, const char* b, int count = INT_MAX) {
    for (int i = 0; i < count; i++) {
        unsigned char ca = (unsigned char)UpperChar(a[i]);
        unsigned char cb = (unsigned char)UpperChar(b[i]);
        if (ca != cb) return ca < cb ? -1 : 1;
        if (ca == '\0') return 0;
    }
    return 0;
}

// Remove one line feed from the end, as a line read from a file ends.
inline void StripLineFeed(char* s) {
    size_t n = strlen(s);
    if (n > 0 && s[n - 1] == '\n') s[n - 1] = '\0';
}

// The interpreter takes "<", ">" and "|" on any batch line for redirection
// and pipes, even inside "set NAME=...".  Text the menu puts into the batch
// files it hands off (sub-menu paths, batch names) has each of them as "-".
inline void ReplaceRedirectionChars(char* s) {
    for (; *s; s++)
        if (*s == '<' || *s == '>' || *s == '|') *s = '-';
}
