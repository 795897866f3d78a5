// What a built-in command may ask of the interpreter that runs it.
//
// A command is a function over a CommandContext and its arguments.  It sees
// the interpreter only through this interface: the input and output of the
// command at hand, the environment, the echo state and errorlevel, the
// batch file it runs in, and the command line it hands back to run next.
// The interpreter looks the command word up in the table of commands.h and
// passes itself in as the context, so that neither knows the other's
// inside.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shell/io.h"

class CommandContext {
public:
    virtual ~CommandContext() = default;

    // Where the command writes and reads: the console, or a redirection or
    // pipe around the command.
    virtual Output& Out() = 0;
    virtual Input& In() = 0;
    // The console's keyboard, whatever In() is: where "more" waits for a
    // key while its text comes from a file or a pipe.
    virtual Input& Keyboard() = 0;
    void Say(std::string_view text) { Out().Write(text); }
    // A message of the interpreter, on its own line, on the error output.
    virtual void Complain(const std::string& text) = 0;
    // The command could not be carried out (what `harbourne COMMAND` ends
    // with 1 for).  Says nothing: a message is the command's to give.
    virtual void Fail() = 0;

    // The environment; an empty value removes a variable.
    virtual bool GetVar(const std::string& name, std::string* value) const = 0;
    virtual void SetVar(const std::string& name, const std::string& value) = 0;
    virtual const std::vector<std::pair<std::string, std::string>>& Environment() const = 0;

    virtual bool EchoOn() const = 0;
    virtual void SetEcho(bool on) = 0;
    virtual int ErrorLevel() const = 0;
    virtual void SetErrorLevel(int level) = 0;
    // Whether the last program or batch file named on a command line could
    // be started at all.
    virtual bool LastStarted() const = 0;
    // Ends the interpreter once the command returns.
    virtual void RequestExit() = 0;

    // The batch file the command runs in.  Outside one (at the prompt)
    // InBatch is false and the other two do nothing.
    virtual bool InBatch() const = 0;
    // Goes on at the line after the label; says "Label not found" and ends
    // the batch file when there is none.
    virtual void Goto(const std::string& label) = 0;
    virtual void Shift() = 0;

    // The command line to run once this command returns, as if it had been
    // typed in its place ("if" and "call" carry one).  `viaCall`: a batch
    // file it names returns to the one running, as with "call".
    virtual void FollowWith(const std::string& text, bool viaCall) = 0;
    // Runs a command at once, its output and input this command's, and
    // comes back (FOR runs its command so for each member of its set).
    // While echo is on it is shown after the prompt first, as a line of a
    // batch file is, unless it begins with "@".  False when nothing more
    // should follow it: the batch file jumped to a label, ended or gave
    // its place to another, or the interpreter is to end.
    virtual bool RunCommand(const std::string& text) = 0;

    // DOS's switches BREAK and VERIFY, both off at start.
    enum class Switch { Break, Verify };
    virtual bool SwitchOn(Switch which) const = 0;
    virtual void SetSwitch(Switch which, bool on) = 0;
    // CTTY: the console becomes NUL (what is written to it is lost, and
    // what reads from it gets the end of its input at once), or the
    // terminal again.
    virtual void SetConsoleNul(bool nul) = 0;
};
