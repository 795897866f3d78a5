// Raw keyboard mode on the terminal, and giving the terminal back on every
// way out: normal exit, fatal signals, SIGINT, SIGTERM, SIGHUP, and for the
// time the program is stopped (SIGTSTP).
#pragma once

// Saves the terminal modes of `fd` and switches it to raw key input (no
// echo, no line editing; Ctrl-C still interrupts and Ctrl-Z still stops).
// False when `fd` is not a terminal.
bool TakeTerminal(int fd);
// Puts the saved modes back.  Idempotent and async-signal-safe.
void GiveTerminalBack();
bool TerminalTaken();
// Whether frames are being shown on standard output (the signal path then
// resets colours and the cursor).
void SetPresenting(bool on);
// What the signal path writes first (at most 127 bytes are kept).
void SetSignalResetSequence(const char* seq);

// Makes the fatal signals, SIGINT, SIGTERM and SIGHUP give the terminal back
// before the program dies of them: the handler writes the reset sequence
// and the text of
// ScreenStdoutLog(), restores the modes and raises the signal again.
// SIGTSTP gives the terminal back (and writes the reset sequence) before
// the program stops and takes it again when it continues.
void InstallRestoreHandlers();
// Called from the SIGTSTP handler once the program continued with the
// terminal taken again: the screen must be drawn anew.  Must be
// async-signal-safe.
void SetContinueHandler(void (*fn)());
