// Inside the platform layer: what shows the virtual screen and supplies
// keys.  Two backends exist: the terminal presenter (terminal.cpp) and the
// headless one of the tests (headless.cpp).  Programs never include this.
#pragma once

class Backend {
public:
    virtual ~Backend() = default;
    virtual void Activate() {}                  // the console came into use
    virtual void Present() = 0;                 // show the virtual screen (only what changed)
    // Sleep until input arrives or `ms` pass; decoded keys go to the key
    // queue (PushKeyCode).  ms < 0 waits without limit.
    virtual void WaitInput(int ms) = 0;
    virtual void Poll() { WaitInput(0); }       // take input that has arrived, never sleep
    virtual void Bell() = 0;
    virtual void Sleep(int ms) = 0;             // Delay
    virtual void Restore() {}                   // give the terminal back (idempotent)
    virtual void Write(const char* data, int len) = 0;  // standard output, console not in use
    // No key can come any more (end of file, a hung-up terminal) and every
    // byte read has been decoded.
    virtual bool InputEnded() const { return false; }
};

void SetBackend(Backend* backend);              // nullptr: the default (terminal) backend
Backend* CurrentBackend();
Backend* TerminalBackend();                     // the presenter, created on first use

// The type-ahead queue, as the BIOS buffer keeps it: a key pushed into a
// full queue (128 keys) is dropped (false).
bool PushKeyCode(int code);
bool KeyQueueEmpty();
int PopKeyCode();
void ClearKeyQueue();

// Text that StdPrintf put on the screen, for repeating after the terminal
// is restored (a fatal message must stay readable).
const char* ScreenStdoutLog();
