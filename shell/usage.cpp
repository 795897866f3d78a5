#include "shell/usage.h"

#include <cstring>

#include "shell/setup.h"

namespace {

const char* const kHelp =
    "Usage: harbourne                  start the system: C:\\AUTOEXEC.BAT, then the prompt\n"
    "       harbourne COMMAND [ARGS]   run one command; end with its errorlevel\n"
    "       harbourne --help | /?      show this text\n"
    "       harbourne --version        show the version\n"
    "\n"
    "Harbourne is a DOS-style program menu, DOSPILOT, with its own DOS command\n"
    "interpreter, harbourne, which runs the menu's batch files on Linux.\n"
    "\n"
    "Drives:\n"
    "  HARBOURNE_DRIVES maps drive letters to host directories, for example\n"
    "    HARBOURNE_DRIVES='C=/home/you/dos/c;D=/media/cdrom'\n"
    "  Without it drive C: is ${XDG_DATA_HOME:-~/.local/share}/harbourne/C, which the\n"
    "  first start sets up with the menu in C:\\MENU and batch files in C:\\BATCH.\n"
    "\n"
    "The menu:\n"
    "  Type MENU /R the first time (it builds the list from C:\\BATCH), then MENU.\n"
    "  Up, Down, Home, End, PgUp, PgDn   move the highlight\n"
    "  a letter or digit                 jump to the first entry at or after it\n"
    "  Enter                             run the entry or open its sub-menu\n"
    "  Escape                            go up one level, or leave the menu\n"
    "  /                                 find a program by the words typed, in every\n"
    "                                    sub-menu; Enter runs it, Escape closes the line\n"
    "  Space                             the entry's information; there Alt-E edits,\n"
    "                                    Alt-D deletes its batch file, Alt-X the program\n"
    "\n"
    "The prompt:\n"
    "  Left, Right, Home, End, Backspace and Delete edit the line; Up and Down\n"
    "  bring back earlier lines; Escape clears the line; F3 brings back the last\n"
    "  line; Tab completes a file or directory name, a second Tab lists the\n"
    "  names that fit; Ctrl-C drops the line; Ctrl-D or EXIT ends.\n"
    "\n"
    "Files:\n"
    "  ${XDG_DATA_HOME:-~/.local/share}/harbourne/history\n"
    "      the prompt's history\n"
    "  C:\\MENU\\DOSPILOT.CFG, C:\\MENU\\MENULIST.DAT\n"
    "      the menu's configuration and its list, built from the batch files\n";

std::string Place(const std::string& path) { return path.empty() ? "(not found)" : path; }

}  // namespace

bool AsksForHelp(const char* arg) {
    return strcmp(arg, "--help") == 0 || strcmp(arg, "-h") == 0 || strcmp(arg, "/?") == 0;
}

std::string HelpText(const std::string& selfHostPath) {
    std::string execute = InstalledExecuteBat(selfHostPath);
    return std::string(kHelp) +
           "  " + Place(FindSystemProgram(selfHostPath, "dospilot")) + "\n      DOSPILOT, linked into C:\\MENU\n" +
           "  " + Place(FindSystemProgram(selfHostPath, "savedir")) + "\n      SAVEDIR, linked into C:\\MENU\n" +
           "  " + (execute.empty() ? "EXECUTE.BAT (built in)" : execute) + "\n      copied into C:\\BATCH\n" +
           "\nSee harbourne(1), dospilot(1) and savedir(1).\n";
}

std::string VersionText() { return "harbourne " HARBOURNE_VERSION "\n"; }
