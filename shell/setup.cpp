#include "shell/setup.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <unistd.h>

#include "platform/drives.h"

namespace fs = std::filesystem;

const char* const kExecuteBatText =
    "@echo off\n"
    "rem        Harbourne\n"
    "rem   EXECUTE driveletter: \\path\\ filename [options....]\n"
    "rem   Called by RUNPROG.BAT: starts the program from its own drive and\n"
    "rem   directory, then comes back to the drive and directory it came from.\n"
    "rem   SAVEDIR is named by its full path: a bare \"savedir\" would find the\n"
    "rem   SAVEDIR.BAT of the last choice first whenever the batch directory is\n"
    "rem   the current one, and run that in place of this file.  Where it is\n"
    "rem   not there (the menu kept elsewhere), that shows until a key is pressed.\n"
    "C:\\MENU\\SAVEDIR\n"
    "if not started pause\n"
    "%1\n"
    "cd %2\n"
    "call %1%2%3 %4 %5 %6 %7\n"
    "rem   A program that could not start leaves its message on the screen\n"
    "rem   until a key is pressed; the menu would clear it at once.\n"
    "if not started pause\n"
    "call savedir.bat\n";

const char* const kMenuBatText =
    "@echo off\n"
    "\n"
    "rem        Harbourne\n"
    "\n"
    ":start\n"
    "cls\n"
    "dospilot %1\n"
    "if not started goto nomenu\n"
    "if errorlevel==1 goto exitmenu\n"
    "call lastchce.bat\n"
    "shift\n"
    "goto start\n"
    ":exitmenu\n"
    "if errorlevel==2 if not errorlevel==3 goto end\n"
    "call lastchce.bat\n"
    "echo Enter MENU to return to the menu.\n"
    "goto end\n"
    ":nomenu\n"
    "echo The menu program DOSPILOT could not be started.\n"
    ":end\n";

// The position at the main menu's first entry, with no call: what MENU.BAT's
// exit branch runs should the menu end before it has written its own (a
// mistyped switch, say), instead of "Bad command or file name".
static const char* const kLastChoiceText = "@echo off\nset SMD=0\nset SM=\nset CC=0\nset FC=0\n";

// The configuration with the built-in defaults, as the menu program writes
// it: no line end after the flag.
static const char* const kConfigText = "C:\\BATCH\\\nABCD\nCD\nCD\nY";

static const char* const kAutoexecText =
    "@echo off\n"
    "rem   Written by harbourne at its first start; change it as you like.\n"
    "path C:\\MENU;C:\\BATCH\n"
    "if not exist C:\\MENU\\MENULIST.DAT echo Type MENU /R to build the menu and start it.\n"
    "if exist C:\\MENU\\MENULIST.DAT echo Type MENU to start the menu.\n";

namespace {

bool DosFileExists(const char* dosPath) {
    std::string host;
    std::error_code ec;
    return ResolveDosPath(dosPath, &host) && fs::exists(host, ec);
}

// DOS text: every line ends in CR LF.
bool WriteDosText(const fs::path& path, const std::string& text) {
    std::string dos;
    for (char c : text) {
        if (c == '\n') dos += '\r';
        dos += c;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << dos;
    return static_cast<bool>(out);
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "";
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool Executable(const fs::path& p) {
    std::error_code ec;
    auto st = fs::status(p, ec);
    return !ec && fs::is_regular_file(st) &&
           (st.permissions() & fs::perms::owner_exec) != fs::perms::none;
}

}  // namespace

std::string FindSystemProgram(const std::string& selfHostPath, const std::string& name) {
    std::error_code ec;
    fs::path self = fs::weakly_canonical(selfHostPath, ec);
    fs::path dir = self.parent_path();
    // Installed, the programs are in the package's own directory, off the
    // search path; in the build tree each has its own directory under the
    // same top.
    for (const fs::path& p : {dir / HARBOURNE_LIBEXEC_FROM_BIN / name, dir / name, dir / ".." / "menu" / name,
                              dir / ".." / "savedir" / name, dir / ".." / "bin" / name})
        if (Executable(p)) return fs::weakly_canonical(p, ec).string();
    const char* path = getenv("PATH");
    std::stringstream dirs(path ? path : "");
    std::string d;
    while (std::getline(dirs, d, ':'))
        if (!d.empty() && Executable(fs::path(d) / name)) return (fs::path(d) / name).string();
    return "";
}

std::string InstalledExecuteBat(const std::string& selfHostPath) {
    std::error_code ec;
    fs::path self = fs::weakly_canonical(selfHostPath, ec);
    fs::path p = self.parent_path() / HARBOURNE_SYSTEM_FROM_BIN / "EXECUTE.BAT";
    return fs::is_regular_file(p, ec) ? fs::weakly_canonical(p, ec).string() : "";
}

void RenewSystemLinks(const std::string& selfHostPath) {
    if (!DriveMapped(2)) return;
    struct SystemLink {
        const char* dosName;
        const char* program;
    } const links[] = {{"C:\\MENU\\DOSPILOT", "dospilot"}, {"C:\\MENU\\SAVEDIR", "savedir"}};
    for (const SystemLink& l : links) {
        std::string link;
        std::error_code ec;
        if (!ResolveDosPath(l.dosName, &link) || !fs::is_symlink(link, ec)) continue;
        // Only a link to a program of this name is the system's.
        fs::path target = fs::read_symlink(link, ec);
        if (ec || target.filename() != l.program) continue;
        std::string ours = FindSystemProgram(selfHostPath, l.program);
        if (ours.empty()) continue;
        fs::path now = fs::canonical(link, ec);
        if (!ec && now == fs::canonical(ours, ec)) continue;
        // A new link renamed over the old one: the name is never missing.  It
        // is made under a hidden name, which DOS listings leave out.
        fs::path fresh = fs::path(link).parent_path() /
                         ("." + fs::path(link).filename().string() + ".harbourne-" + std::to_string(getpid()));
        fs::remove(fresh, ec);
        fs::create_symlink(ours, fresh, ec);
        if (!ec) fs::rename(fresh, link, ec);
        if (ec) fs::remove(fresh, ec);
    }
}

bool NeedsFirstSetup() {
    if (!DriveMapped(2)) return false;
    if (DosFileExists("C:\\AUTOEXEC.BAT") || DosFileExists("C:\\MENU\\DOSPILOT.CFG")) return false;
    std::error_code ec;
    if (!getenv("HARBOURNE_DRIVES")) return true;
    return fs::is_empty(DriveHostRoot(2), ec) && !ec;
}

std::string FirstStartSetup(const std::string& selfHostPath) {
    fs::path root = DriveHostRoot(2);
    std::error_code ec;
    fs::create_directories(root / "MENU", ec);
    fs::create_directories(root / "BATCH", ec);
    std::string missing;
    for (const char* name : {"dospilot", "savedir"}) {
        std::string upper = name[0] == 'd' ? "DOSPILOT" : "SAVEDIR";
        std::string target = FindSystemProgram(selfHostPath, name);
        if (target.empty()) {
            missing += missing.empty() ? upper : " and " + upper;
            continue;
        }
        fs::path link = root / "MENU" / upper;
        fs::remove(link, ec);
        fs::create_symlink(target, link, ec);
    }
    // The installed EXECUTE.BAT wins over the copy built in, so that a site
    // can change it in one place.
    std::string installed = InstalledExecuteBat(selfHostPath);
    std::string execute = installed.empty() ? "" : ReadFile(installed);
    if (execute.empty()) execute = kExecuteBatText;

    bool ok = WriteDosText(root / "MENU" / "DOSPILOT.CFG", kConfigText) &&
              WriteDosText(root / "BATCH" / "EXECUTE.BAT", execute) &&
              WriteDosText(root / "BATCH" / "MENU.BAT", kMenuBatText) &&
              WriteDosText(root / "BATCH" / "LASTCHCE.BAT", kLastChoiceText) &&
              WriteDosText(root / "AUTOEXEC.BAT", kAutoexecText);
    if (!ok) return "Harbourne: could not set up drive C: in " + root.string() + "\n";
    std::string said = "Harbourne: first start; set up drive C: (" + root.string() +
                       ")\nwith the menu in C:\\MENU, batch files in C:\\BATCH, PATH set by C:\\AUTOEXEC.BAT.\n" +
                       "C:\\BATCH is " + (root / "BATCH").string() + " on this computer.\n";
    if (!missing.empty())
        said += "Could not find " + missing + " beside harbourne; link them into C:\\MENU.\n";
    return said;
}
