// The names of DOS's own commands: the internal commands of MS-DOS 6.22's
// command interpreter and the programs that release shipped, on its
// disks and on its supplemental disk.  A batch file written for DOS that
// names one of them means the DOS command, never a host program that
// happens to share the name (`date`, `find`, `sort`, `more`, `expand`,
// `join`), so these are looked for on the DOS drives only.
#include <algorithm>
#include <iterator>
#include <string_view>

#include "shell/cmdline.h"
#include "shell/search.h"

namespace {

// In upper case and in order, for a binary search.
constexpr std::string_view kDosCommandNames[] = {
    "APPEND",   "ASSIGN",   "ATTRIB",   "BACKUP",   "BREAK",    "CALL",     "CD",       "CHCP",
    "CHDIR",    "CHKDSK",   "CHOICE",   "CLS",      "COMMAND",  "COMP",     "COPY",
    "CTTY",     "DATE",     "DBLSPACE", "DEBUG",    "DEFRAG",   "DEL",      "DELOLDOS", "DELTREE",
    "DIR",      "DISKCOMP", "DISKCOPY", "DOSKEY",   "DOSSHELL", "DRVSPACE", "ECHO",     "EDIT",
    "EDLIN",    "EMM386",   "ERASE",    "EXE2BIN",  "EXIT",     "EXPAND",   "FASTHELP", "FASTOPEN",
    "FC",       "FDISK",    "FIND",     "FOR",      "FORMAT",   "GOTO",     "GRAFTABL", "GRAPHICS",
    "HELP",     "IF",       "INTERLNK", "INTERSVR", "JOIN",     "KEYB",     "LABEL",    "LH",
    "LOADFIX",  "LOADHIGH", "MD",       "MEM",      "MEMMAKER", "MIRROR",   "MKDIR",    "MODE",
    "MORE",     "MOVE",     "MSAV",     "MSBACKUP", "MSCDEX",   "MSD",      "MWAV",     "MWAVTSR",
    "MWBACKUP", "MWUNDEL",  "NLSFUNC",  "PATH",     "PAUSE",    "POWER",    "PRINT",    "PRINTFIX",
    "PROMPT",   "QBASIC",   "RD",       "REM",      "REN",      "RENAME",   "REPLACE",  "RESTORE",
    "RMDIR",    "SCANDISK", "SET",      "SETVER",   "SHARE",    "SHIFT",    "SIZER",    "SMARTDRV",
    "SMARTMON", "SORT",     "SUBST",    "SYS",      "TIME",     "TREE",     "TYPE",     "UNDELETE",
    "UNFORMAT", "VER",      "VERIFY",   "VOL",      "VSAFE",    "XCOPY",
};
static_assert(std::is_sorted(std::begin(kDosCommandNames), std::end(kDosCommandNames)));

}  // namespace

// A name typed with one of DOS's program extensions (FIND.EXE) is the same
// command.
bool IsDosCommandName(const std::string& typed) {
    std::string name = Upper(typed);
    size_t dot = name.find('.');
    if (dot != std::string::npos) {
        std::string ext = name.substr(dot);
        if (ext != ".COM" && ext != ".EXE" && ext != ".BAT") return false;
        name.resize(dot);
    }
    return std::binary_search(std::begin(kDosCommandNames), std::end(kDosCommandNames), std::string_view(name));
}
