// Alt-E's rewrite of a RunProg batch file: what the user changed in the
// form is put back into the file the form was filled from, and everything
// the form has no field for stays where it was: other "set" lines,
// "pause" and "echo" lines, superseded sub-menu lines, and the words
// beyond the fourth argument on the CALL RUNPROG line.  A line the user did
// not change is written back exactly as it was, in its own case and
// spacing.
//
// The file is read as the parser reads it, line by line and in code page
// 437 (a line of UTF-8 turned into it), so that the fields land on the
// lines the parser took them from.  A line left as it was is written back
// byte for byte, in whichever of the two it was; a line made from the form
// is code page 437, as the batch form writes its files.  A file for which
// that cannot be done (a line the parser reads in pieces, or stops at for
// a character code page 437 lacks, more lines than are kept here, text on
// the RunProg line that the parser does not see) is not rewritten.
#include <cstring>

#include "menu/catalogue/parser.h"
#include "menu/common/createfile.h"
#include "menu/common/globals.h"
#include "menu/common/textbuf.h"
#include "menu/config/config.h"
#include "menu/maintenance/batchform.h"
#include "menu/maintenance/maintenance.h"
#include "menu/screentools/screentools.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/process.h"

// A line of the file is read whole up to RAW_LINE - 1 bytes, as the parser
// reads it: four times its 159 characters, for UTF-8.
enum { MAX_KEPT_LINES = 200, CALL_WORDS = 10, REBUILT_LINE = 1024, RAW_LINE = 4 * (BATCH_LINE - 1) + 1 };

// The file as read, its lines without their line ends: each as its bytes
// are, and as its text in code page 437.
static char KeptRaw[MAX_KEPT_LINES][RAW_LINE];
static char KeptLine[MAX_KEPT_LINES][BATCH_LINE];
static short NumOfKeptLines;
static short LastLineEnded;        // the file's last line had a line end

// Where the parser found the form's values: -1 where there is none.
static short CallLine, SubMenuLine, PreLine, PostLine;
static short SubMenuLines;         // sub-menu lines before the RunProg line
// The words of the RunProg line: where each begins and ends.
static short CallWordStart[CALL_WORDS], CallWordEnd[CALL_WORDS];
static short NumOfCallWords;

// The form as it was filled, in written form, to tell what the user changed.
static char FilledField[NUM_BATCH_FIELDS][LINE_BUF];

static char LineWords[NUM_WORDS][WORD_BUF];

// The RunProg line's words, as the parser counts them.  The rest of the
// line after them is kept when it holds further words; anything else there
// (a tab, a control character, a byte the parser takes for no word) would
// end up in another place once the line is rebuilt.
static bool FindCallWords(const char* line) {
    short pos = 0;
    char word[WORD_BUF];
    NumOfCallWords = 0;
    while (NumOfCallWords < CALL_WORDS) {
        while (pos < BATCH_LINE - 1 && line[pos] == ' ') pos++;
        short start = pos;
        if (NextWord(word, line, &pos, BATCH_LINE - 1) == 0) break;
        CallWordStart[NumOfCallWords] = start;
        CallWordEnd[NumOfCallWords] = pos;
        NumOfCallWords++;
    }
    if (NumOfCallWords == CALL_WORDS) return true;
    for (const char* rest = line + pos; *rest; rest++)
        if (*rest != ' ') return false;
    return true;
}

// The lines as the parser classifies them (see ParseBatch).
static bool LocateFields() {
    CallLine = SubMenuLine = PreLine = PostLine = -1;
    SubMenuLines = 0;
    for (short i = 0; i < NumOfKeptLines && CallLine < 0; i++) {
        short count;
        SplitString(LineWords, &count, KeptLine[i]);
        if (IsRunProgWords(LineWords, count)) {
            CallLine = i;
            break;
        }
        short kind = LeadingLineKind(KeptLine[i]);
        if (kind == LINE_SUB_MENU) {
            SubMenuLine = i;
            SubMenuLines++;
        } else if (kind == LINE_PRE_EXECUTE) {
            PreLine = i;
        }
    }
    if (CallLine < 0) return false;
    if (CallLine + 1 < NumOfKeptLines && KeptLine[CallLine + 1][0] != '\0') PostLine = (short)(CallLine + 1);
    return FindCallWords(KeptLine[CallLine]);
}

// One line of the file into KeptRaw and KeptLine; false when the parser
// would not read it as one line of text.  A line read whole has its line
// end, or ends the file; one that filled the buffer and goes on is read in
// pieces, and so is a text of 159 characters or more with a line end
// after it.
static bool KeepLine(DosFile* f, char* raw, char* text, short* ended) {
    size_t n = strlen(raw);
    *ended = n > 0 && raw[n - 1] == '\n';
    if (*ended) raw[--n] = '\0';
    if (!*ended && n == RAW_LINE - 1 && FGetC(f) != -1) return false;
    // The byte-order mark some editors put before UTF-8 is no text.
    const char* from = raw;
    if (NumOfKeptLines == 0 && strncmp(from, "\xEF\xBB\xBF", 3) == 0) from += 3;
    static char converted[RAW_LINE];
    if (TextToCp437(from, (int)strlen(from), converted, sizeof converted) == CP437_LACKING) return false;
    size_t len = strlen(converted);
    if (len > BATCH_LINE - 1 || (len == BATCH_LINE - 1 && *ended)) return false;
    CopyBounded(text, BATCH_LINE, converted);
    return true;
}

static bool ReadKeptLines(const char* path) {
    DosFile* f = FOpen(path, "rt");
    if (f == nullptr) return false;
    NumOfKeptLines = 0;
    LastLineEnded = 1;
    bool fits = true;
    static char raw[RAW_LINE];
    while (fits && FGets(raw, RAW_LINE, f) != nullptr) {
        short ended;
        fits = NumOfKeptLines < MAX_KEPT_LINES && KeepLine(f, raw, KeptLine[NumOfKeptLines], &ended);
        if (!fits) break;
        CopyBounded(KeptRaw[NumOfKeptLines], RAW_LINE, raw);
        NumOfKeptLines++;
        LastLineEnded = ended;
    }
    FClose(f);
    return fits && LocateFields();
}

static const char CannotKeep[] = "The batch file holds lines the form cannot keep: edit it by hand!";

short KeepViewedBatch(const char* path) {
    if (ReadKeptLines(path)) return 1;
    BatchError(CannotKeep);
    return 0;
}

void RememberFilledForm() {
    for (int n = 0; n < NUM_BATCH_FIELDS; n++) {
        CopyBounded(FilledField[n], LINE_BUF, BatchField[n]);
        NormaliseBatchField(n, FilledField[n], LINE_BUF);
    }
}

static bool Changed(int n) {
    return strcmp(BatchField[n], FilledField[n]) != 0;
}

// The RunProg line with the changed fields in the places of their words:
// its own "CALL RUNPROG", then the eight fields (an unchanged one as the
// file had it), then whatever followed the fourth argument.
static void RebuildCallLine(char* out, int size) {
    const char* line = KeptLine[CallLine];
    CopyBounded(out, size, line, CallWordEnd[1]);
    for (int n = BF_DESCRIPTION; n <= BF_ARG1 + 3; n++) {
        AppendBounded(out, size, " ");
        int word = n + 1;
        if (Changed(n))
            AppendBounded(out, size, BatchField[n]);
        else if (word < NumOfCallWords)
            AppendBounded(out, size, line + CallWordStart[word], CallWordEnd[word] - CallWordStart[word]);
    }
    if (NumOfCallWords == CALL_WORDS) AppendBounded(out, size, line + CallWordEnd[CALL_WORDS - 1]);
}

// Lines go out one after the other; the last keeps the file's own ending.
static short LinesOut;

static void PutLine(DosFile* f, const char* text) {
    if (LinesOut++ > 0) FPuts("\n", f);
    FPuts(text, f);
}

static void PutSubMenuLine(DosFile* f, const char* prefix) {
    char text[LINE_BUF + (int)SUB_MENU_PREFIX_LEN];
    CopyBounded(text, sizeof text, prefix, SUB_MENU_PREFIX_LEN);
    AppendBounded(text, sizeof text, BatchField[BF_SUBMENU]);
    PutLine(f, text);
}

// Each kept line as it was, or as its field now says; new lines where the
// batch form would put them.
static void WriteKeptLines(DosFile* f) {
    const char* subMenu = BatchField[BF_SUBMENU];
    const char* pre = BatchField[BF_PRE];
    const char* post = BatchField[BF_POST];
    bool newSubMenu = Changed(BF_SUBMENU) && SubMenuLine < 0 && subMenu[0] != '\0';
    short subMenuAt = (CallLine > 0 && LeadingLineKind(KeptLine[0]) == LINE_ECHO_OFF) ? 1 : 0;
    bool preHadLine = PreLine >= 0 && KeptLine[PreLine][0] != '\0';
    bool newPre = Changed(BF_PRE) && !preHadLine && pre[0] != '\0';
    bool newPost = Changed(BF_POST) && PostLine < 0 && post[0] != '\0';
    bool callChanged = false;
    for (int n = BF_DESCRIPTION; n <= BF_ARG1 + 3; n++) callChanged = callChanged || Changed(n);
    LinesOut = 0;
    for (short i = 0; i < NumOfKeptLines; i++) {
        if (newSubMenu && i == subMenuAt) PutSubMenuLine(f, SUB_MENU_PREFIX);
        if (i == CallLine) {
            if (newPre) PutLine(f, pre);
            static char rebuilt[REBUILT_LINE];
            if (callChanged) RebuildCallLine(rebuilt, sizeof rebuilt);
            PutLine(f, callChanged ? rebuilt : KeptRaw[i]);
            if (newPost) PutLine(f, post);
        } else if (i == SubMenuLine && Changed(BF_SUBMENU)) {
            // Emptied: the line goes, unless an earlier sub-menu line
            // would then count; it then names the main menu itself.
            if (subMenu[0] != '\0' || SubMenuLines > 1) PutSubMenuLine(f, KeptLine[i]);
        } else if (i == PreLine && preHadLine && Changed(BF_PRE)) {
            if (pre[0] != '\0') PutLine(f, pre);
        } else if (i == PostLine && Changed(BF_POST)) {
            if (post[0] != '\0') PutLine(f, post);
        } else {
            PutLine(f, KeptRaw[i]);
        }
    }
    if (LastLineEnded) FPuts("\n", f);
}

short RewriteViewedBatch(const char* oldFile) {
    // Read again: the file may have changed on disk while the form was
    // open, and the change goes into the file as it is now.
    if (!KeepViewedBatch(oldFile)) return 0;
    char name[LINE_BUF];
    if (!JoinBounded(name, sizeof name, PathToBatch, BatchField[BF_NAME]) ||
        !AppendBounded(name, sizeof name, ".BAT")) {
        StdPrintf("Cannot create %s%s.BAT\n", PathToBatch, BatchField[BF_NAME]);
        ExitProgram(1);
    }
    DosFile* f = CreateOrExit(name);
    WriteKeptLines(f);
    CloseCreatedOrExit(f, name);
    return 1;
}
