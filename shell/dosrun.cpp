// The interpreter's side of a DOS program: what it hands DOSBox, and the
// errorlevel that comes back.
#include "shell/dosprog.h"
#include "shell/interpreter.h"

bool Interpreter::RunDos(const Found& found, const std::string& args) {
    DosProgramRun run;
    run.program = found.dosPath;
    run.tail = args;
    GetVar("PATH", &run.dosPath);
    run.hostSearchPath = hostPath_;
    run.env = ChildEnvironment();
    run.hostCwd = CurrentHostDir();
    run.vars = [this](const std::string& n, std::string* v) { return GetVar(n, v); };
    std::string why;
    int code = RunDosProgram(run, *err_, &why);
    if (code >= 0) {
        errorLevel_ = code;
        return true;
    }
    // Not run at all: said in one line, and an errorlevel a batch file can
    // test, as for a program that failed.
    Complain("Cannot run " + found.dosPath + ": " + why);
    errorLevel_ = 1;
    failed_ = true;
    return false;
}
