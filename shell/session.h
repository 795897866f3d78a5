// Each run of the interpreter is a session of its own, named in its
// environment by HBSESSION, so that sessions sharing one set of drives can
// tell their files apart (the menu hands each choice over in a file named
// by its session).
#pragma once

#include <string>

// A new session's name: "HB" and six random letters and digits, a DOS
// file name and never the name of a running session in practice (36^6
// names).
std::string NewSessionName();
