// Inside the platform layer: hooks between its own files that programs
// never call.
#pragma once

#include <cstdarg>
#include <string>

#include "platform/frame.h"

// Standard output while the screen is in use: the bytes land at the cursor
// as the BIOS teletype writes them (each cell keeps its colours).
void ConsoleTtyWrite(const char* data, int len);

// Back to the state at program start: a blank screen in light grey on
// black, cursor at 1,1, console not in use.  The headless backend starts
// every test from here.
void ResetConsoleState();

// printf-style formatting into a string; false when the format fails.
bool FormatText(std::string* out, const char* fmt, va_list ap);

#include "platform/stdoutlog.h"

// Copies the virtual screen into `frame`, as a backend shows it.
void CaptureFrame(TermFrame& frame);

// Temporaries of a file replaced whole (files.cpp), in the file's own
// directory: the template for mkostemp, which names this process and host
// so that another run can tell a temporary whose writer is gone.
std::string TemporaryTemplate(const std::string& hostDir);
// Removes the temporaries in `hostDir` that a killed run left behind.  Done
// once per directory and run.
void RemoveStaleTemporaries(const std::string& hostDir);
// A new file of the group of new files (newfiles.cpp) open for writing:
// nullptr with EEXIST when `hostTarget` is there already.  FClose keeps
// its temporary for the group (KeepNewFile) rather than rename it, or,
// when it fails, gives the name back (DropNewFile).
struct DosFile;
DosFile* OpenGroupedFile(const std::string& hostTarget, const std::string& dosName);
void KeepNewFile(const std::string& tmp, const std::string& target);
void DropNewFile(const std::string& target);
// Sleeps `ms` unless a key is waiting, and only until one is (keyboard.cpp):
// the wait of a tone.
void SleepUnlessKey(int ms);
// The speaker as at program start: no tone sounding, none sounded before
// (the headless backend starts every test from here, on its own clock).
void ResetSpeaker();
// Shows the virtual screen through the backend (which shows nothing before
// the console is in use): before every wait, so that what was drawn is seen.
void PresentScreen();
