// COPY: one file, the files of a wildcard, files joined into one, and the
// devices CON and NUL, as MS-DOS copies them.
//
// Each destination is written whole (filecopy.h): a copy that fails on a
// full disk or a read-only file leaves the old file as it was.
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

#include "platform/drives.h"
#include "shell/cmdline.h"
#include "shell/commands.h"
#include "shell/copyline.h"
#include "shell/dosnames.h"
#include "shell/filecopy.h"
#include "shell/search.h"

namespace {

enum class End { File, Console, Nothing };

// What one destination is made of.
struct Piece {
    End kind = End::File;
    std::string shown;           // as COPY lists it
    std::string host;
    bool ascii = false;          // only the bytes before a Ctrl-Z
};

struct Target {
    End kind = End::File;
    std::string dosPath;
    bool ascii = false;          // a Ctrl-Z after the last byte
};

struct Job {
    std::vector<Piece> pieces;
    Target target;
    bool joining = false;        // several sources into one; the first may be the target
    bool keepTime = false;       // a plain copy keeps the source's date and time
};

struct CopyRun {
    CommandContext& ctx;
    OverwriteQuestion question;
    bool verify;
    bool listNames = false;
    int copied = 0;
    bool failed = false;

    void Complain(const std::string& text) {
        ctx.Complain(text);
        failed = true;
    }
};

End DeviceKind(const std::string& typed) {
    std::string dev = DeviceName(typed);
    return dev == "CON" ? End::Console : dev == "NUL" ? End::Nothing : End::File;
}

bool EndsInSeparator(const std::string& s) { return !s.empty() && (s.back() == '\\' || s.back() == ':'); }

// A destination that names one file: no directory, device or wildcard.
bool NamesOneFile(const CopyItem& dest) {
    return DeviceKind(dest.typed) == End::File && !HasWildcards(dest.typed) && !EndsInSeparator(dest.typed) &&
           !IsDirectory(dest.typed);
}

// Where the copy of the file `name` goes: the destination typed, that
// directory, the name its wildcards make, or the current directory.
bool TargetFor(const CopyItem* dest, const std::string& name, Target* t, std::string* error) {
    t->kind = dest ? DeviceKind(dest->typed) : End::File;
    if (t->kind != End::File) return true;
    std::string typed = dest ? dest->typed : "";
    std::string path;
    if (!dest)
        path = name;
    else if (EndsInSeparator(typed))
        path = typed + name;
    else if (IsDirectory(typed))
        path = typed + "\\" + name;
    else if (HasWildcards(typed))
        path = DirPart(typed) + NameFromTemplate(typed.substr(DirPart(typed).size()), name);
    else
        path = typed;
    if (!CutToDosName(&path)) {
        *error = "File creation error - " + Upper(typed.empty() ? name : typed);
        return false;
    }
    t->dosPath = path;
    return true;
}

// While it lives, Ctrl-Z on a terminal is a character to read, as it is
// for DOS, and does not stop the interpreter.
class CtrlZAsText {
public:
    explicit CtrlZAsText(int fd) : fd_(fd), tty_(fd >= 0 && tcgetattr(fd, &saved_) == 0) {
        if (!tty_) return;
        termios t = saved_;
        t.c_cc[VSUSP] = _POSIX_VDISABLE;
        tcsetattr(fd_, TCSANOW, &t);
    }
    ~CtrlZAsText() {
        if (tty_) tcsetattr(fd_, TCSANOW, &saved_);
    }
    CtrlZAsText(const CtrlZAsText&) = delete;
    CtrlZAsText& operator=(const CtrlZAsText&) = delete;

private:
    int fd_;
    termios saved_{};
    bool tty_;
};

// The lines typed at CON up to a Ctrl-Z or the end of the input, each
// ended CR LF as DOS keeps typed text.  False when Ctrl-C broke it off.
// A terminal is read as it is, not through the prompt's line editor, so
// that the lines stay out of the command history.
bool ReadConsoleText(CommandContext& ctx, std::string* text) {
    int fd = ctx.In().Fd();
    FdInput plain(fd, false);
    Input& in = fd >= 0 ? static_cast<Input&>(plain) : ctx.In();
    CtrlZAsText ctrlZ(fd);
    std::string line;
    for (;;) {
        ReadResult r = in.ReadLine(&line);
        if (r == ReadResult::Interrupted) return false;
        if (r == ReadResult::End) return true;
        size_t eof = line.find('\x1a');
        if (eof != std::string::npos) {
            *text += line.substr(0, eof);
            return true;
        }
        *text += line + "\r\n";
    }
}

// The bytes of one piece, handed on in blocks.
bool ReadPiece(CopyRun& run, const Piece& p, const std::function<bool(std::string_view)>& take) {
    if (p.kind == End::Nothing) return true;
    if (p.kind == End::File) return ReadHostFile(p.host, p.ascii, take);
    // A failed write of typed text shows in the WholeFile, as for a file.
    std::string typed;
    if (!ReadConsoleText(run.ctx, &typed)) return false;
    take(typed);
    return true;
}

void ListName(CopyRun& run, const Piece& p) {
    if (run.listNames) run.ctx.Say(p.shown + "\n");
}

// Sends the pieces to the console or to nothing.
bool RunToDevice(CopyRun& run, const Job& job) {
    for (const Piece& p : job.pieces) {
        ListName(run, p);
        bool ok = ReadPiece(run, p, [&](std::string_view bytes) {
            if (job.target.kind == End::Console) run.ctx.Out().WriteBytes(bytes);
            return true;
        });
        if (!ok) {
            run.Complain("File not found - " + p.shown);
            return false;
        }
    }
    ++run.copied;
    return true;
}

// Which pieces are the target itself: the first one of a join is appended
// to (its bytes come first), any other one would be lost.  False when a
// plain copy would copy a file onto itself.
bool CheckOverlap(CopyRun& run, const Job& job, const std::string& destHost, bool* appending,
                  std::vector<bool>* lost) {
    lost->assign(job.pieces.size(), false);
    for (size_t i = 0; i < job.pieces.size(); ++i) {
        const Piece& p = job.pieces[i];
        if (p.kind != End::File || !SameFile(p.host, destHost)) continue;
        if (!job.joining) {
            run.Complain("File cannot be copied onto itself");
            return false;
        }
        if (i == 0)
            *appending = true;
        else
            (*lost)[i] = true;
    }
    return true;
}

bool RunToFile(CopyRun& run, const Job& job) {
    std::string full = FullDosPath(job.target.dosPath);
    std::string destHost;
    bool exists = ResolveDosPath(job.target.dosPath.c_str(), &destHost) && IsRegularFile(destHost);
    bool appending = false;
    std::vector<bool> lost;
    if (exists && !CheckOverlap(run, job, destHost, &appending, &lost)) return false;
    lost.resize(job.pieces.size(), false);
    ListName(run, job.pieces[0]);
    if (exists && !appending && !run.question.Allows(run.ctx, full)) return true;
    WholeFile out(job.target.dosPath);
    if (!out.Opened()) {
        run.Complain(WriteFailureMessage(out.OpenError(), full));
        return false;
    }
    for (size_t i = 0; i < job.pieces.size(); ++i) {
        const Piece& p = job.pieces[i];
        if (i > 0) ListName(run, p);
        if (lost[i]) {
            run.Complain("Content of destination lost before copy");
            continue;
        }
        if (!ReadPiece(run, p, [&](std::string_view bytes) { return out.Write(bytes); }) && !out.WriteError()) {
            if (p.kind == End::File) run.Complain("Access denied - " + p.shown);
            return false;
        }
        if (out.WriteError()) break;
    }
    if (job.target.ascii) out.Write("\x1a");
    uint64_t hash = out.Hash();
    long long size = out.Size();
    if (int error = out.Commit()) {
        run.Complain(WriteFailureMessage(error, full));
        return false;
    }
    if (job.keepTime) CopyFileTime(job.pieces[0].host, job.target.dosPath);
    if (run.verify && (!ResolveDosPath(job.target.dosPath.c_str(), &destHost) || !FileMatches(destHost, hash, size))) {
        run.Complain(WriteFailureMessage(kVerifyFailed, full));
        return false;
    }
    ++run.copied;
    return true;
}

bool RunJob(CopyRun& run, const Job& job) {
    if (job.target.kind != End::File) return RunToDevice(run, job);
    return RunToFile(run, job);
}

Piece DevicePiece(const CopyItem& item, bool ascii) {
    Piece p;
    p.kind = DeviceKind(item.typed);
    p.shown = DeviceName(item.typed);
    p.ascii = ascii;
    return p;
}

Piece FilePiece(const SourceFile& f, bool ascii) {
    Piece p;
    p.shown = f.shown;
    p.host = f.host;
    p.ascii = ascii;
    return p;
}

// Several sources into one destination: each in ASCII mode unless /B says
// otherwise, the destination ending in a Ctrl-Z unless /B is on it.
// Without a destination the sources go onto the first of them.
bool PlanJoin(CopyRun& run, const CopyLine& line, std::vector<Job>* jobs) {
    Job job;
    job.joining = true;
    std::string firstName, firstPath;
    for (const CopyItem& item : line.sources) {
        bool ascii = item.mode != CopyMode::Binary;
        if (DeviceKind(item.typed) != End::File) {
            job.pieces.push_back(DevicePiece(item, ascii));
            continue;
        }
        bool wild;
        for (const SourceFile& f : ExpandSource(item.typed, &wild)) {
            if (firstPath.empty()) {
                firstName = f.name;
                firstPath = f.dosPath;
            }
            job.pieces.push_back(FilePiece(f, ascii));
        }
    }
    if (job.pieces.empty() || (!line.hasDest && firstPath.empty())) {
        run.Complain("File not found - " + Upper(line.sources[0].typed));
        return false;
    }
    std::string error;
    if (line.hasDest) {
        if (!TargetFor(&line.dest, firstName.empty() ? "CON" : firstName, &job.target, &error)) {
            run.Complain(error);
            return false;
        }
    } else {
        job.target.dosPath = firstPath;
    }
    CopyMode destMode = line.hasDest ? line.dest.mode : line.lastMode;
    job.target.ascii = job.target.kind == End::File && destMode != CopyMode::Binary;
    run.listNames = true;
    jobs->push_back(std::move(job));
    return true;
}

// One source: each of its files copied on its own, unless a wildcard goes
// to one named file, which joins them.
bool PlanCopies(CopyRun& run, const CopyLine& line, std::vector<Job>* jobs) {
    const CopyItem& src = line.sources[0];
    const CopyItem* dest = line.hasDest ? &line.dest : nullptr;
    bool ascii = src.mode == CopyMode::Ascii;
    Job job;
    job.target.ascii = dest && dest->mode == CopyMode::Ascii;
    std::string error;
    if (DeviceKind(src.typed) != End::File) {
        job.pieces.push_back(DevicePiece(src, true));
        if (!TargetFor(dest, DeviceName(src.typed), &job.target, &error)) {
            run.Complain(error);
            return false;
        }
        jobs->push_back(std::move(job));
        return true;
    }
    bool wild;
    std::vector<SourceFile> files = ExpandSource(src.typed, &wild);
    if (files.empty()) {
        run.Complain("File not found - " + Upper(src.typed));
        return false;
    }
    if (wild && dest && NamesOneFile(*dest)) return PlanJoin(run, line, jobs);
    run.listNames = wild;
    for (const SourceFile& f : files) {
        Job one;
        one.pieces.push_back(FilePiece(f, ascii));
        one.target.ascii = job.target.ascii;
        one.keepTime = true;
        if (!TargetFor(dest, f.name, &one.target, &error)) {
            run.Complain(error);
            return false;
        }
        jobs->push_back(std::move(one));
    }
    return true;
}

// "copy /b F +,,": the file gets the date and time of now.
void Touch(CommandContext& ctx, const std::string& typed) {
    bool wild;
    int touched = 0;
    std::vector<SourceFile> files = ExpandSource(typed, &wild);
    if (files.empty()) {
        ctx.Complain("File not found - " + Upper(typed));
        ctx.Fail();
    }
    for (const SourceFile& f : files)
        if (utimensat(AT_FDCWD, f.host.c_str(), nullptr, 0) == 0) ++touched;
    SayCopied(ctx, touched, "file(s)");
}

}  // namespace

void CmdCopy(CommandContext& ctx, const std::string& args) {
    CopyLine line;
    std::string error;
    if (!ParseCopyLine(args, &line, &error)) {
        ctx.Complain(error);
        ctx.Fail();
        return;
    }
    if (line.trailingPlus && line.sources.size() == 1 && !line.hasDest) {
        Touch(ctx, line.sources[0].typed);
        return;
    }
    CopyRun run{ctx, OverwriteQuestion(ctx, line.overwrite), line.verify};
    std::vector<Job> jobs;
    bool planned = line.sources.size() > 1 ? PlanJoin(run, line, &jobs) : PlanCopies(run, line, &jobs);
    if (planned)
        for (const Job& job : jobs)
            if (!RunJob(run, job)) break;
    SayCopied(ctx, run.copied, "file(s)");
    if (run.failed) ctx.Fail();
}
