// RunProg batch files: the parser and its word table.
#pragma once

enum { NUM_WORDS = 13, WORD_BUF = 82, BATCH_LINE = 160, WORD_MAX = 80 };
enum { W_DESCRIPTION = 2, W_DRIVE = 3, W_DIRECTORY = 4, W_PROGRAM = 5,
       W_PRE = 10, W_POST = 11, W_SUBMENU = 12 };

extern char WordList[NUM_WORDS][WORD_BUF];
extern short NumOfWords;

// What the last ParseBatch found: a RunProg batch file, or why the file is
// none.  BATCH_SHORT_RUNPROG: a "CALL RUNPROG" line with fewer than six
// words (and no full one); BATCH_NOT_CP437: a line of UTF-8 with a
// character that code page 437 lacks.
enum { BATCH_PARSED, BATCH_NOT_RUNPROG, BATCH_UNREADABLE, BATCH_SHORT_RUNPROG, BATCH_NOT_CP437 };
extern short BatchProblem;

short ParseBatch(const char* path);
// The words of a line make a RunProg line: more than five, the first two
// CALL and RUNPROG in any case.
short IsRunProgWords(char words[][WORD_BUF], short count);
// What a line before the RunProg line is to the parser (line end removed).
enum { LINE_ECHO_OFF, LINE_SUB_MENU, LINE_PRE_EXECUTE };
short LeadingLineKind(const char* line);
inline constexpr char SUB_MENU_PREFIX[] = "REM Sub-Menu: ";
enum { SUB_MENU_PREFIX_LEN = sizeof SUB_MENU_PREFIX - 1 };
void SplitString(char words[][WORD_BUF], short* count, const char* line);
short NextWord(char* word, const char* line, short* position, short limit);
