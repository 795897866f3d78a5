// The log of standard output on the screen: the signal path reads it, so
// it is a plain string that is only ever appended to or cut at its start.
#include "platform/stdoutlog.h"

#include <string>

namespace {

std::string screenStdoutLog;
enum { LOG_KEEP = 8192 };

}  // namespace

void AppendScreenStdoutLog(const char* data, int len) {
    screenStdoutLog.append(data, (size_t)len);
    if (screenStdoutLog.size() <= LOG_KEEP) return;
    size_t cut = screenStdoutLog.size() - LOG_KEEP;
    size_t lineStart = screenStdoutLog.find('\n', cut);
    screenStdoutLog.erase(0, lineStart == std::string::npos ? cut : lineStart + 1);
}

void ClearScreenStdoutLog() { screenStdoutLog.clear(); }
const char* ScreenStdoutLog() { return screenStdoutLog.c_str(); }
