// Ctrl-C as the interpreter sees it.
//
// SIGINT never ends the interpreter.  Its handler only notes the interrupt
// (and makes a blocked read return), so that a batch file can be stopped
// between two of its lines, as DOS asks "Terminate batch job (Y/N)?"; the
// question itself is asked here too.
#pragma once

#include "shell/io.h"

void InstallInterruptHandler();
bool InterruptPending();
void ClearInterrupt();
// A Ctrl-C typed at the terminal reaches the program in the foreground as
// well; when the program lived on through it, it was the program's to deal
// with and is forgotten.  One sent to the interpreter alone (kill -INT)
// stays.
void ForgetTerminalInterrupt();

// One key from the descriptor (a terminal is read without waiting for
// Enter, and without echo; the rest of a cursor key's sequence is dropped),
// or -1 at the end of the input, or -2 when a Ctrl-C came first, also one
// that came just before the wait began, or kNoKeyYet when the platform
// clock's MillisNow() reached `deadlineMs` first.
constexpr long long kNoDeadline = 1LL << 62;
int ReadKeyUnlessInterrupted(int fd, long long deadlineMs = kNoDeadline);

// Asks "Terminate batch job (Y/N)?" on the console until it is answered:
// a Ctrl-C at the question asks again, and the end of the input counts as
// yes, since nobody is there to answer.  True for yes.
bool AskTerminateBatchJob(Output& out, Input& in);
