// DOSBox as the other side of the tests that compare harbourne with DOS:
// where it is installed, and a run of it with no window and no sound on
// drives of a TempDrives.
#pragma once

#include <string>

#include "tests/support/tempdrives.h"

// The dosbox program on PATH (or /usr/bin when PATH is unset); false when
// there is none, for a GTEST_SKIP.
bool HaveDosbox(std::string* path);

// Runs DOSBox once: each drive of `letters` mounted at its host directory,
// then the `commands` of its AUTOEXEC (one a line, LF ends), which should
// end with "exit".  A run that has not ended after `seconds` fails the test.
void RunDosbox(const std::string& dosbox, const TempDrives& drives, const std::string& letters,
               const std::string& commands, double seconds);

// What `all` holds between the line `typed` and the last "C:\>exit" after
// it: what a command typed at DOSBox's prompt printed.  Empty when either
// is missing.
std::string ShownAfter(const std::string& all, const std::string& typed);
