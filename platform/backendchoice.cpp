// Which backend the console and the keyboard talk to.
#include "platform/backendchoice.h"

namespace {

Backend* chosenBackend = nullptr;

}  // namespace

void SetBackend(Backend* backend) { chosenBackend = backend; }

Backend* CurrentBackend() { return chosenBackend ? chosenBackend : TerminalBackend(); }
