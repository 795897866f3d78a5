// RunProg batch files: reading one back into the word table.
//
// The parser accepts far more than the batch form writes, because users
// edit these files by hand: any case for the keywords, extra blanks, long
// lines, stray words, text in code page 437 or in UTF-8.  Whatever a file
// holds, every copy is bounded by the 82-character entries of WordList.
#include "menu/catalogue/parser.h"

#include "menu/common/textbuf.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/process.h"

char WordList[NUM_WORDS][WORD_BUF];
short NumOfWords;
short BatchProblem = BATCH_NOT_RUNPROG;

enum { MAX_SPLIT_WORDS = 10, SPLIT_LIMIT = BATCH_LINE - 1 };

// A word is made of the printable characters of code page 437, accented
// letters and the rest above 127 included; blanks separate words, and a
// control character (the line end, a tab) ends the words of the line.
static bool IsWordChar(char c) {
    return (unsigned char)c > ' ';
}

// A word that begins with a double quote runs to the closing quote, blanks
// included, and ends there, as the command interpreter counts the
// parameters that RUNPROG.BAT receives; the word keeps its quotes, so that
// the line can be written back as it was.
static short QuotedWordEnd(const char* line, short pos, short limit) {
    pos++;
    while (pos < limit && line[pos] != '"' && (line[pos] == ' ' || IsWordChar(line[pos]))) pos++;
    return pos < limit && line[pos] == '"' ? (short)(pos + 1) : pos;
}

short NextWord(char* word, const char* line, short* position, short limit) {
    short pos = *position;
    while (pos < limit && line[pos] == ' ') pos++;
    short start = pos;
    if (pos < limit && line[pos] == '"')
        pos = QuotedWordEnd(line, pos, limit);
    else
        while (pos < limit && IsWordChar(line[pos])) pos++;
    short copied = (short)(pos - start);
    if (copied > WORD_MAX) copied = WORD_MAX;
    CopyBounded(word, WORD_BUF, line + start, copied);
    *position = pos;
    return copied;
}

void SplitString(char words[][WORD_BUF], short* count, const char* line) {
    char word[WORD_BUF];
    short position = 0;
    *count = 0;
    while (NextWord(word, line, &position, SPLIT_LIMIT) != 0) {
        if (*count >= MAX_SPLIT_WORDS) break;
        CopyBounded(words[*count], WORD_BUF, word);
        (*count)++;
    }
}

short IsRunProgWords(char words[][WORD_BUF], short count) {
    return count > 5 && CompareNoCase(words[0], "CALL") == 0 && CompareNoCase(words[1], "RUNPROG") == 0;
}

static bool IsRunProgLine() {
    return IsRunProgWords(WordList, NumOfWords);
}

short LeadingLineKind(const char* line) {
    if (CompareNoCase(line, "@ECHO OFF", 9) == 0) return LINE_ECHO_OFF;
    if (CompareNoCase(line, SUB_MENU_PREFIX, SUB_MENU_PREFIX_LEN) == 0) return LINE_SUB_MENU;
    return LINE_PRE_EXECUTE;
}

// "CALL RUNPROG" with too few words behind it: meant as the RunProg line,
// most likely, so a file without a better one is reported for it.
static bool IsShortRunProgLine() {
    return NumOfWords >= 2 && NumOfWords <= 5 && CompareNoCase(WordList[0], "CALL") == 0 &&
           CompareNoCase(WordList[1], "RUNPROG") == 0;
}

// A line before the RunProg line: "@ECHO OFF", a sub-menu line, or the
// pre-execute command (the last such line wins, an empty one included).
static void ClassifyLeadingLine(const char* line) {
    short kind = LeadingLineKind(line);
    if (kind == LINE_SUB_MENU)
        CopyBounded(WordList[W_SUBMENU], WORD_BUF, line + SUB_MENU_PREFIX_LEN, WORD_MAX);
    else if (kind == LINE_PRE_EXECUTE)
        CopyBounded(WordList[W_PRE], WORD_BUF, line, WORD_MAX);
}

// The lines of the file as the parser takes them: code page 437 text, at
// most 159 characters and the line end at a time, a longer line giving
// several.  Each line is read whole (up to RAW_LINE - 1 bytes) and turned
// into code page 437 before it is cut, so that a line of UTF-8, with two or
// three bytes to a character, is cut where the same line written in code
// page 437 is.  RAW_LINE - 1 is four times 159, so that a longer line of
// code page 437 is cut every 159 characters all along.
enum { RAW_LINE = 4 * (BATCH_LINE - 1) + 1 };

static char RawLine[RAW_LINE];
static char TextLine[RAW_LINE];
static int TextLen = 0, TextPos = 0;
static bool FirstLine = true;
static bool LineLacking = false;     // a line of UTF-8 that code page 437 cannot hold

static void StartBatchLines() {
    TextLen = TextPos = 0;
    FirstLine = true;
    LineLacking = false;
}

// The next line into line (BATCH_LINE bytes).  False at the end of the
// file and at a line that cannot be taken into code page 437.
static bool ReadBatchLine(DosFile* file, char* line) {
    if (TextPos >= TextLen) {
        if (LineLacking || FGets(RawLine, RAW_LINE, file) == nullptr) return false;
        const char* raw = RawLine;
        // The byte-order mark some editors put before UTF-8 is no text.
        if (FirstLine && strncmp(raw, "\xEF\xBB\xBF", 3) == 0) raw += 3;
        FirstLine = false;
        if (TextToCp437(raw, (int)strlen(raw), TextLine, RAW_LINE) == CP437_LACKING) {
            LineLacking = true;
            return false;
        }
        TextLen = (int)strlen(TextLine);
        TextPos = 0;
    }
    int n = 0;
    while (n < BATCH_LINE - 1 && TextPos < TextLen) {
        char c = TextLine[TextPos++];
        line[n++] = c;
        if (c == '\n') break;
    }
    line[n] = '\0';
    return true;
}

short ParseBatch(const char* path) {
    DosFile* file = FOpen(path, "rt");
    if (file == nullptr) {
        StdPrintf("Cannot open batch file %s\n", path);
        BatchProblem = BATCH_UNREADABLE;
        return 0;
    }
    WordList[W_PRE][0] = '\0';
    WordList[W_POST][0] = '\0';
    WordList[W_SUBMENU][0] = '\0';
    StartBatchLines();
    BatchProblem = BATCH_NOT_RUNPROG;

    char line[BATCH_LINE];
    short found = 0;
    while (!found && ReadBatchLine(file, line)) {
        SplitString(WordList, &NumOfWords, line);
        if (IsRunProgLine()) {
            found = 1;
            if (ReadBatchLine(file, line)) {
                StripLineFeed(line);
                if (line[0] != '\0') CopyBounded(WordList[W_POST], WORD_BUF, line, WORD_MAX);
            }
        } else {
            if (IsShortRunProgLine()) BatchProblem = BATCH_SHORT_RUNPROG;
            StripLineFeed(line);
            ClassifyLeadingLine(line);
        }
    }
    FClose(file);
    // A line the menu cannot hold leaves the file out whole: a command or a
    // sub-menu shown without its characters would not be what runs.
    if (LineLacking) {
        BatchProblem = BATCH_NOT_CP437;
        return 0;
    }
    if (found) BatchProblem = BATCH_PARSED;
    return found;
}
