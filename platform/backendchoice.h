// Which backend the console and the keyboard talk to: the terminal unless a
// test chose another.  Apart from the interface (backend.h), so that the
// backends, which implement it, need nothing of the choice.
#pragma once

#include "platform/backend.h"

void SetBackend(Backend* backend);              // nullptr: the default (terminal) backend
Backend* CurrentBackend();
Backend* TerminalBackend();                     // the presenter, created on first use
