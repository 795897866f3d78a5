// The interpreter's batch files: reading their lines one at a time,
// running them one inside the other or one in place of another, jumping
// to a label, and asking "Terminate batch job" after a Ctrl-C.
#include "shell/cmdline.h"
#include "shell/interpreter.h"
#include "shell/interrupt.h"

namespace {

// Batch files call each other; a file that calls itself without end must
// not take the interpreter's stack with it.
constexpr int kMaxBatchDepth = 60;

}  // namespace

bool Interpreter::ReadBatchLine(BatchFile* batch, std::string* line) {
    switch (batch->Next(line)) {
    case BatchFile::Read::Line: return true;
    case BatchFile::Read::End: return false;
    case BatchFile::Read::Missing: break;
    }
    Complain("Batch file missing");
    return false;
}

void Interpreter::RunBatch(BatchFile* batch) {
    if (depth_ >= kMaxBatchDepth) {
        Complain("Batch files nested too deeply");
        failed_ = true;
        return;
    }
    ++depth_;
    bool savedRedirected = redirected_;
    redirected_ = false;
    std::string line;
    while (!exit_ && !batch->ended && !TerminateBatchJob() && ReadBatchLine(batch, &line))
        ExecuteBatchLine(line, batch);
    redirected_ = savedRedirected;
    if (--depth_ == 0) terminating_ = false;
}

// Between two lines of a batch file: after a Ctrl-C, ask as DOS does.  Yes
// ends every batch file that is running, the called ones and their callers.
bool Interpreter::TerminateBatchJob() {
    if (terminating_ || !InterruptPending()) return terminating_;
    terminating_ = AskTerminateBatchJob(consoleOut_, consoleIn_);
    return terminating_;
}

void Interpreter::StartBatch(const Found& found, const std::string& word, const std::string& args,
                             BatchFile* current, bool viaCall) {
    std::vector<std::string> params = {word};
    for (const std::string& p : SplitParams(args)) params.push_back(p);
    if (current && !viaCall && !redirected_) {
        // Without "call" the new file takes the place of the running one.
        current->Replace(found.hostPath);
        current->params = params;
        ++batchMoves_;
        return;
    }
    BatchFile batch(found.hostPath);
    batch.params = params;
    // DOS goes on with a called file's lines as with the caller's, so the
    // blank line after the "call" comes first, and none after the file.
    if (current && echo_) Say("\n");
    // Each batch file gives back the echo state it found: a called one
    // turning echo off leaves it on in its caller, and at the prompt.
    bool echoBefore = echo_;
    RunBatch(&batch);
    echo_ = echoBefore;
    blankShown_ = true;
}

bool Interpreter::Goto(BatchFile* batch, const std::string& target) {
    std::string label = GotoLabel(target);
    ++batchMoves_;
    if (!label.empty() &&
        batch->JumpAfter([&label](const std::string& line) { return LabelName(line) == label; }))
        return true;
    Complain("Label not found");
    batch->ended = true;
    return false;
}

