#include "tests/support/dosline.h"

#include "platform/files.h"

std::string FOpenLine(const std::string& dosPath) {
    DosFile* f = FOpen(dosPath.c_str(), "r");
    if (!f) return "<none>";
    char buf[80] = "";
    if (!FGets(buf, sizeof buf, f)) buf[0] = '\0';
    FClose(f);
    return buf;
}
