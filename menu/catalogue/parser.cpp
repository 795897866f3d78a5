// RunProg batch files: reading one back into the word table.
//
// The parser accepts far more than the batch form writes, because users
// edit these files by hand: any case for the keywords, extra blanks, long
// lines, stray words.  Whatever a file holds, every copy is bounded by the
// 82-character entries of WordList.
#include "menu/catalogue/parser.h"

#include "menu/common/textbuf.h"
#include "platform/files.h"
#include "platform/process.h"

char WordList[NUM_WORDS][WORD_BUF];
short NumOfWords;

enum { MAX_SPLIT_WORDS = 10, SPLIT_LIMIT = BATCH_LINE - 1 };

// A word is made of printable ASCII; blanks separate words, and anything
// else (a control character such as the line end or a tab, or a byte of
// 128 and above) ends the words of the line.
static bool IsWordChar(char c) {
    unsigned char u = (unsigned char)c;
    return u > ' ' && u < 128;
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

static bool IsRunProgLine() {
    return NumOfWords > 5 && CompareNoCase(WordList[0], "CALL") == 0 &&
           CompareNoCase(WordList[1], "RUNPROG") == 0;
}

// A line before the RunProg line: "@ECHO OFF", a sub-menu line, or the
// pre-execute command (the last such line wins, an empty one included).
static void ClassifyLeadingLine(const char* line) {
    static const char subMenuPrefix[] = "REM Sub-Menu: ";
    const int prefixLen = (int)sizeof subMenuPrefix - 1;
    if (CompareNoCase(line, "@ECHO OFF", 9) == 0) return;
    if (CompareNoCase(line, subMenuPrefix, prefixLen) == 0)
        CopyBounded(WordList[W_SUBMENU], WORD_BUF, line + prefixLen, WORD_MAX);
    else
        CopyBounded(WordList[W_PRE], WORD_BUF, line, WORD_MAX);
}

short ParseBatch(const char* path) {
    DosFile* file = FOpen(path, "rt");
    if (file == nullptr) {
        StdPrintf("Cannot open batch file %s\n", path);
        return 0;
    }
    WordList[W_PRE][0] = '\0';
    WordList[W_POST][0] = '\0';
    WordList[W_SUBMENU][0] = '\0';

    char line[BATCH_LINE];
    short found = 0;
    while (!found && FGets(line, BATCH_LINE, file) != nullptr) {
        SplitString(WordList, &NumOfWords, line);
        if (IsRunProgLine()) {
            found = 1;
            if (FGets(line, BATCH_LINE, file) != nullptr) {
                StripLineFeed(line);
                if (line[0] != '\0') CopyBounded(WordList[W_POST], WORD_BUF, line, WORD_MAX);
            }
        } else {
            StripLineFeed(line);
            ClassifyLeadingLine(line);
        }
    }
    FClose(file);
    return found;
}
