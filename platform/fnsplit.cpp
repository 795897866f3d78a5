// Splitting a DOS path into drive, directory, name and extension.
#include <cctype>
#include <cstring>

#include "platform/files.h"

namespace {

// Copy `len` characters of `src` into `dst` of `size`, cutting what does
// not fit.  A null `dst` is skipped.
void CopyPart(char* dst, int size, const char* src, size_t len) {
    if (!dst || size <= 0) return;
    if (len > size_t(size - 1)) len = size_t(size - 1);
    memcpy(dst, src, len);
    dst[len] = '\0';
}

bool IsSep(char c) { return c == '\\' || c == '/'; }

}  // namespace

int FnSplit(const char* path, char* drive, char* dir, char* name, char* ext) {
    if (!path) path = "";
    int flags = 0;
    const char* p = path;
    CopyPart(drive, FN_MAXDRIVE, "", 0);
    if (isalpha((unsigned char)p[0]) && p[1] == ':') {
        CopyPart(drive, FN_MAXDRIVE, p, 2);
        flags |= FN_DRIVE;
        p += 2;
    }
    const char* rest = p;
    for (const char* q = p; *q; ++q)
        if (IsSep(*q)) rest = q + 1;
    size_t dirLen = size_t(rest - p);
    // "." and ".." are directories, not a name with an extension.
    if (strcmp(rest, ".") == 0 || strcmp(rest, "..") == 0) {
        dirLen += strlen(rest);
        rest += strlen(rest);
    }
    CopyPart(dir, FN_MAXDIR, p, dirLen);
    if (dirLen) flags |= FN_DIRECTORY;
    const char* dot = strrchr(rest, '.');
    size_t nameLen = dot ? size_t(dot - rest) : strlen(rest);
    CopyPart(name, FN_MAXFILE, rest, nameLen);
    CopyPart(ext, FN_MAXEXT, dot ? dot : "", dot ? strlen(dot) : 0);
    if (nameLen) flags |= FN_FILENAME;
    if (dot) flags |= FN_EXTENSION;
    if (strpbrk(rest, "*?")) flags |= FN_WILDCARDS;
    return flags;
}
