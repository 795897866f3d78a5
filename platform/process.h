// Process: start-up, own path, environment, standard output and exit.
#pragma once

// Start a program on the platform: loads the drive table, picks the backend
// (the terminal, or headless when a test set it up) and installs the
// handlers that restore the terminal on every way out.
void PlatformStart(int argc, char** argv);

// The program's own DOS path from the first command-line word: a DOS path
// is taken as it is; a host path becomes the DOS path of the drive that
// holds it; a bare name (a host shell found it on its PATH) is the file the
// host says runs (/proc/self/exe), or the link on a drive in the PATH that
// leads to it.  Returns 0, or -1 when no mapped drive holds it (the caller
// ends, see OwnPathOrExit).
int OwnDosPath(const char* argv0, char* buf, int size);
// OwnDosPath, or a one-line message and exit code 1: started from a host
// shell, how to start the system instead; with a DOS path, that its drive
// wants mapping in HARBOURNE_DRIVES.
void OwnPathOrExit(const char* argv0, char* buf, int size);

const char* GetEnv(const char* name);            // nullptr when unset

// The process that started this one (under the command interpreter, the
// interpreter itself), whether a process still runs on this host, and this
// host's name, cut to the buffer: what a file shared between sessions
// records of the session it belongs to.
long ParentProcessId();
int ProcessRunning(long pid);                    // 1, or 0 when it is gone
void GetHostName(char* buf, int size);

// Standard output.  Before the console is in use it goes to the process's
// standard output; while the screen is in use it lands on the screen at the
// cursor, scrolling like a DOS console, and is repeated on the terminal
// after it is restored so that a last message stays readable.
int StdPrintf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// End the program: restore the terminal and exit with `code`.  Under the
// headless test backend it throws ProgramExit instead.
[[noreturn]] void ExitProgram(int code);
struct ProgramExit { int code; };
