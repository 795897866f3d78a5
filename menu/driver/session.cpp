// The session's own hand-off file, and the files of ended sessions.
#include "menu/driver/session.h"

#include <cstring>

#include "menu/common/globals.h"
#include "menu/common/textbuf.h"
#include "menu/config/config.h"
#include "platform/drives.h"
#include "platform/process.h"

enum { SESSION_ID_LEN = 8, HOST_NAME_ROOM = 40, MAX_SWEPT = 64, OWNER_LINE_BUF = 128 };

static const char OwnerHead[] = "rem Harbourne session of process ";
static const char OwnerHost[] = " on ";

static bool IsIdChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

static bool IsSessionId(const char* id) {
    for (int i = 0; i < SESSION_ID_LEN; i++)
        if (!IsIdChar(id[i])) return false;
    return id[SESSION_ID_LEN] == '\0';
}

// The batch directory with its drive ("C:\BATCH\"), as a line of
// LASTCHCE.BAT can name it wherever the current directory is: a blank, a
// "%" or a redirection in the path would break that line, so such a
// directory (only a hand-edited DOSPILOT.CFG has one) has no session files.
static bool BatchDirWithDrive(char* dir, int size) {
    for (const char* c = PathToBatch; *c; c++)
        if ((unsigned char)*c <= ' ' || strchr("%<>|\"", *c) != nullptr) return false;
    if (PathToBatch[0] != '\0' && PathToBatch[1] == ':') return CopyBounded(dir, size, PathToBatch);
    char drive[3] = {(char)('A' + OldDisk), ':', '\0'};
    return JoinBounded(dir, size, drive, PathToBatch);
}

short SessionFileName(char* name, int size) {
    const char* id = GetEnv("HBSESSION");
    if (id == nullptr || !IsSessionId(id)) return 0;
    if (!BatchDirWithDrive(name, size)) return 0;
    return AppendBounded(name, size, id) && AppendBounded(name, size, ".BAT") ? 1 : 0;
}

void WriteSessionDispatch(DosFile* f) {
    char dir[LINE_BUF];
    if (!BatchDirWithDrive(dir, sizeof dir)) return;
    FPrintf(f, "if exist %s%%HBSESSION%%.BAT %s%%HBSESSION%%.BAT\n", dir, dir);
}

// The host name as the owner line holds it: letters, digits, "-", "_" and
// "." only, so that the line reads back as it was written.
static void OwnerHostName(char* host, int size) {
    GetHostName(host, size);
    for (char* c = host; *c; c++)
        if (!((*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9') ||
              strchr("-_.", *c) != nullptr))
            *c = '_';
}

void WriteSessionOwner(DosFile* f) {
    char host[HOST_NAME_ROOM + 1];
    OwnerHostName(host, sizeof host);
    FPrintf(f, "%s%ld%s%s\n", OwnerHead, ParentProcessId(), OwnerHost, host);
}

// Whether the file is a session file of this host whose session has
// ended: its second line is an owner line naming this host and a process
// that is gone.  Any other file is left alone, whatever its name.
static bool SessionHasEnded(const char* name, const char* host) {
    DosFile* f = FOpen(name, "rt");
    if (f == nullptr) return false;
    char line[OWNER_LINE_BUF];
    bool ended = false;
    if (FGets(line, sizeof line, f) != nullptr && FGets(line, sizeof line, f) != nullptr) {
        StripLineFeed(line);
        const int headLen = (int)sizeof OwnerHead - 1;
        if (strncmp(line, OwnerHead, headLen) == 0) {
            long pid = 0;
            const char* c = line + headLen;
            while (*c >= '0' && *c <= '9' && pid < 100000000L) pid = pid * 10 + (*c++ - '0');
            ended = strncmp(c, OwnerHost, 4) == 0 && strcmp(c + 4, host) == 0 && !ProcessRunning(pid);
        }
    }
    FClose(f);
    return ended;
}

static bool LooksLikeSessionFile(const char* found) {
    char id[SESSION_ID_LEN + 1];
    if (strlen(found) != SESSION_ID_LEN + 4 || strcmp(found + SESSION_ID_LEN, ".BAT") != 0) return false;
    CopyBounded(id, sizeof id, found, SESSION_ID_LEN);
    return IsSessionId(id);
}

// The ended sessions' files are gathered first and removed afterwards, so
// that no removal disturbs the search; any beyond the table wait for the
// next start.
void SweepEndedSessions() {
    char own[LINE_BUF], dir[LINE_BUF], pattern[LINE_BUF];
    if (!SessionFileName(own, sizeof own) || !BatchDirWithDrive(dir, sizeof dir) ||
        !JoinBounded(pattern, sizeof pattern, dir, "*.BAT"))
        return;
    char host[HOST_NAME_ROOM + 1];
    OwnerHostName(host, sizeof host);
    static char ended[MAX_SWEPT][LINE_BUF];
    int count = 0;
    FindData fd;
    int more = FindFirst(pattern, &fd, 0) == 0;
    while (more && count < MAX_SWEPT) {
        char* name = ended[count];
        if (LooksLikeSessionFile(fd.name) && JoinBounded(name, LINE_BUF, dir, fd.name) &&
            CompareNoCase(name, own) != 0 && SessionHasEnded(name, host))
            count++;
        more = FindNext(&fd) == 0;
    }
    if (more) FindClose(&fd);
    for (int i = 0; i < count; i++) RemoveFile(ended[i]);
}
