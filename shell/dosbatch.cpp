#include "shell/dosbatch.h"

#include <fstream>
#include <sstream>

namespace {

// One piece of a DOS batch line as DOSBox will read it: `%` doubled, so
// that it stays a percent sign; false for what cannot be written safely
// at all (line ends and other control characters, redirection, pipes).
bool BatchPiece(const std::string& text, std::string* out) {
    out->clear();
    for (char ch : text) {
        unsigned char c = static_cast<unsigned char>(ch);
        if ((c < 0x20 && c != '\t') || c == 0x7f || c == '|' || c == '<' || c == '>') return false;
        if (c == '%') *out += '%';
        *out += ch;
    }
    return true;
}

}  // namespace

std::string DosboxBatchText(const DosboxBatch& b, std::string* why) {
    if (b.tail.size() > kDosCommandTailMax) {
        *why = "its command line is longer than DOS's " + std::to_string(kDosCommandTailMax) + " characters";
        return "";
    }
    std::string program, tail, dir, path;
    if (!BatchPiece(b.program, &program) || !BatchPiece(b.tail, &tail)) {
        *why = "its command line holds a control character, <, > or |, which cannot be passed to DOSBox";
        return "";
    }
    if (!BatchPiece(b.currentDir, &dir) || dir.size() < 3 || dir[1] != ':') {
        *why = "the current directory " + b.currentDir + " cannot be passed to DOSBox";
        return "";
    }
    if (!BatchPiece(b.path, &path)) {
        *why = "PATH holds a control character, <, > or |, which cannot be passed to DOSBox";
        return "";
    }
    std::ostringstream s;
    s << "@echo off\r\n";
    // A drive the user's own configuration mounted gives way to ours.
    for (const DosboxBatch::Mount& m : b.mounts)
        s << "mount -u " << m.letter << " >NUL\r\n"
          << "mount " << m.letter << " " << m.hostDir << " >NUL\r\n";
    for (const std::string& other : b.otherDirs)
        if (std::string d; BatchPiece(other, &d)) s << "cd " << d << "\r\n";
    s << dir.substr(0, 2) << "\r\n" << "cd " << dir.substr(2) << "\r\n";
    if (!path.empty()) s << "path " << path << "\r\n";
    if (!tail.empty() && tail[0] != ' ' && tail[0] != '\t') tail.insert(0, " ");
    s << program << tail << "\r\n";
    // DOSBox's batch files know no %ERRORLEVEL%: one test per value, each
    // true for exactly one exit code, sets a variable that is written out
    // once.  (A redirection on an "if" line would empty the file even when
    // the test is false.)
    for (int n = 0; n < 255; ++n)
        s << "if errorlevel " << n << " if not errorlevel " << n + 1 << " set HARBOURNE_RC=" << n << "\r\n";
    s << "if errorlevel 255 set HARBOURNE_RC=255\r\n";
    s << "echo %HARBOURNE_RC%>" << b.codeFile << "\r\n";
    s << "exit\r\n";
    return s.str();
}

int ReadExitCodeFile(const std::string& hostPath) {
    std::ifstream in(hostPath);
    int code = -1;
    if (!(in >> code) || code < 0 || code > 255) return -1;
    return code;
}
