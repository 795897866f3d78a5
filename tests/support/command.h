// A host command run through /bin/sh, as a user would type it.
#pragma once

#include <string>

// Runs `command` with its standard output and standard error in `output`
// (when given).  Returns its exit code, or -1 when it did not exit.
int RunCommand(const std::string& command, std::string* output = nullptr);
// `text` in single quotes for the shell.
std::string ShellQuote(const std::string& text);
