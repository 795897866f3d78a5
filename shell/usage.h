// What `harbourne --help` and `harbourne --version` say.
#pragma once

#include <string>

// True for the arguments that ask for the help text: --help, -h, /?.
bool AsksForHelp(const char* arg);
// The help text, with the places of the system's programs and files as this
// copy of the interpreter (at `selfHostPath`) finds them.
std::string HelpText(const std::string& selfHostPath);
std::string VersionText();                  // "harbourne 6.30\n"
