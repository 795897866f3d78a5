// The command search: where a command word that names no built-in command
// is found, on the DOS drives and then on the host's search path.
#include "shell/search.h"

#include <sstream>
#include <sys/stat.h>
#include <vector>

#include "platform/drives.h"
#include "shell/cmdline.h"
#include "shell/dosfile.h"
#include "shell/hostproc.h"

bool IsRegularFile(const std::string& hostPath) {
    struct stat st;
    return stat(hostPath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

namespace {

std::string Extension(const std::string& file) {
    size_t dot = file.rfind('.');
    return dot == std::string::npos ? "" : Upper(file.substr(dot));
}

std::string StripQuotes(const std::string& s) {
    std::string out;
    for (char c : s)
        if (c != '"') out += c;
    return out;
}


bool SearchDosDir(const std::string& dir, const std::string& file, Found* found) {
    std::string prefix = dir;
    if (!prefix.empty() && prefix.back() != '\\' && prefix.back() != ':') prefix += '\\';
    std::vector<std::string> names;
    if (file.find('.') != std::string::npos)
        names = {file};
    else
        names = {file + ".COM", file + ".EXE", file + ".BAT", file};
    for (const std::string& name : names) {
        std::string host, full;
        std::string dos = prefix + name;
        if (!ResolveDosPath(dos.c_str(), &host, &full) || !IsRegularFile(host)) continue;
        found->hostPath = host;
        found->dosPath = full;
        DosFileKind dosKind = ClassifyDosFile(host, name);
        if (Extension(name) == ".BAT") {
            found->kind = Found::BatchFile;
        } else if (dosKind != DosFileKind::NotDos) {
            found->kind = dosKind == DosFileKind::Program ? Found::DosProgram : Found::NotRunnable;
            found->reason = "it is a DOS program, which DOS starts only as a .EXE or .COM file";
        } else {
            found->reason = WhyNotRunnable(host);
            found->kind = found->reason.empty() ? Found::HostProgram : Found::NotRunnable;
        }
        return true;
    }
    return false;
}

bool SearchHostPath(const std::string& name, const std::string& hostSearchPath, Found* found) {
    if (name.find('/') != std::string::npos) {
        // A host path typed as it is: absolute, or from the current directory.
        std::string host = name[0] == '/' ? name : CurDirHostPath(0) + "/" + name;
        if (!IsHostExecutable(host)) return false;
        *found = {Found::HostPathProgram, host, name, ""};
        return true;
    }
    std::stringstream dirs(hostSearchPath);
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        if (dir.empty()) continue;
        for (const std::string& n : {name, Lower(name)}) {
            std::string host = dir + "/" + n;
            if (IsHostExecutable(host)) {
                *found = {Found::HostPathProgram, host, n, ""};
                return true;
            }
        }
    }
    return false;
}

}  // namespace

bool SearchCommand(const std::string& typed, const std::string& dosPath, const std::string& hostSearchPath,
                   Found* found) {
    std::string name = StripQuotes(typed);
    if (name.empty()) return false;
    if (name.find('/') != std::string::npos) return SearchHostPath(name, hostSearchPath, found);
    size_t cut = name.find_last_of("\\:");
    if (cut != std::string::npos) {
        std::string file = name.substr(cut + 1);
        return !file.empty() && SearchDosDir(name.substr(0, cut + 1), file, found);
    }
    if (SearchDosDir("", name, found)) return true;
    std::stringstream dirs(dosPath);
    std::string dir;
    while (std::getline(dirs, dir, ';')) {
        dir = Trim(dir);
        if (!dir.empty() && SearchDosDir(dir, name, found)) return true;
    }
    // "date" in a batch file written for DOS means DOS's DATE, not the
    // host's date with DOS's arguments.
    if (IsDosCommandName(name)) return false;
    return SearchHostPath(name, hostSearchPath, found);
}
