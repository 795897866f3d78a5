#include "shell/dosfile.h"

#include <fstream>

#include "shell/cmdline.h"

namespace {

std::string Head(const std::string& hostPath) {
    char buf[4] = {};
    std::ifstream in(hostPath, std::ios::binary);
    in.read(buf, sizeof buf);
    return std::string(buf, static_cast<size_t>(in.gcount()));
}

std::string Extension(const std::string& name) {
    size_t dot = name.rfind('.');
    size_t sep = name.find_last_of("\\:");
    if (dot == std::string::npos || (sep != std::string::npos && dot < sep)) return "";
    return Upper(name.substr(dot));
}

}  // namespace

DosFileKind ClassifyDosFile(const std::string& hostPath, const std::string& dosName) {
    std::string head = Head(hostPath);
    // DOS itself accepts either order of the two signature letters.
    bool mz = head.rfind("MZ", 0) == 0 || head.rfind("ZM", 0) == 0;
    std::string ext = Extension(dosName);
    if (ext == ".EXE") return mz ? DosFileKind::Program : DosFileKind::NotDos;
    if (ext == ".COM") {
        // A .COM file has no header at all; only what the host runs itself
        // (an ELF binary, a script) is left to the host.
        bool host = head.rfind("\x7f" "ELF", 0) == 0 || head.rfind("#!", 0) == 0;
        return host ? DosFileKind::NotDos : DosFileKind::Program;
    }
    return mz ? DosFileKind::Misnamed : DosFileKind::NotDos;
}
