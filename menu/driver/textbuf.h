// Bounded text operations on the menu program's fixed buffers.  Every copy
// of text that comes from a file, the environment or the command line into a
// buffer of the driver, the configuration or the store goes through these,
// so that no value, however long, is written beyond its buffer.
#pragma once

#include <cstring>

// dst = src, cut to size - 1 characters; dst is always terminated.
inline void CopyBounded(char* dst, int size, const char* src) {
    if (size <= 0) return;
    int n = 0;
    while (n < size - 1 && src[n] != '\0') {
        dst[n] = src[n];
        n++;
    }
    dst[n] = '\0';
}

// dst += src, cut so that dst keeps within size - 1 characters.
inline void AppendBounded(char* dst, int size, const char* src) {
    if (size <= 0) return;
    int n = (int)strnlen(dst, (size_t)size - 1);
    for (int i = 0; n < size - 1 && src[i] != '\0'; i++) dst[n++] = src[i];
    dst[n] = '\0';
}

// dst = a + b, cut to the buffer: how every full file name is formed.
inline void JoinBounded(char* dst, int size, const char* a, const char* b) {
    CopyBounded(dst, size, a);
    AppendBounded(dst, size, b);
}

// Letters a to z become A to Z; every other byte stays as it is.
inline void UpperText(char* s) {
    for (; *s; s++)
        if (*s >= 'a' && *s <= 'z') *s = (char)(*s - 'a' + 'A');
}

inline void LowerText(char* s) {
    for (; *s; s++)
        if (*s >= 'A' && *s <= 'Z') *s = (char)(*s - 'A' + 'a');
}

// Remove one line feed from the end, as a line read from a file ends.
inline void StripLineFeed(char* s) {
    size_t n = strlen(s);
    if (n > 0 && s[n - 1] == '\n') s[n - 1] = '\0';
}
