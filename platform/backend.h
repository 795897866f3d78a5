// Inside the platform layer: what shows the virtual screen and supplies
// keys.  The console and the keyboard talk to this interface only; the two
// backends, the terminal presenter (terminal.cpp) and the headless one of
// the tests (headless_backend.cpp), implement it and call nothing above
// it: a frame comes in as a whole, keys go out into the queue they are
// given.  Programs never include this.
#pragma once

#include "platform/frame.h"
#include "platform/keyqueue.h"
#include "platform/stdoutlog.h"

class Backend {
public:
    virtual ~Backend() = default;
    virtual void Activate() {}                  // the console came into use
    virtual void Present(const TermFrame& frame) = 0;   // show it (only what changed)
    // Sleep until input arrives or `ms` pass; decoded keys go to `keys`.
    // ms < 0 waits without limit.
    virtual void WaitInput(int ms, KeyQueue& keys) = 0;
    virtual void Poll(KeyQueue& keys) { WaitInput(0, keys); }   // take what has arrived, never sleep
    virtual void Bell() = 0;
    virtual void Sleep(int ms) = 0;             // Delay
    // Delay while a tone sounds: as Sleep, but over as soon as a key is
    // waiting in `keys` (decoded keys go there), so that a beep never holds
    // up the keys behind it.
    virtual void SleepUntilKey(int ms, KeyQueue& keys) = 0;
    virtual void Restore() {}                   // give the terminal back (idempotent)
    // The last frame presented has not gone out yet: the terminal is
    // behind (a slow link), and the frame waits for it.
    virtual bool Behind() const { return false; }
    virtual void Write(const char* data, int len) = 0;  // standard output, console not in use
    // No key can come any more (end of file, a hung-up terminal) and every
    // byte read has been decoded.
    virtual bool InputEnded() const { return false; }
};
