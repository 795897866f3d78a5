// The table of built-in commands and the lookup of a command word in it.
#include "shell/commands.h"

#include <cstring>

#include "shell/cmdline.h"

namespace {

const CommandEntry kCommands[] = {
    {"echo", ".:/[]+\\=,;", CmdEcho},
    {"rem", "", CmdRem},
    {"set", "", CmdSet},
    {"path", "", CmdPath},
    {"cd", "\\.", CmdCd},
    {"chdir", "\\.", CmdCd},
    {"cls", "", CmdCls},
    {"pause", "", CmdPause},
    {"exit", "", CmdExit},
    {"if", ",;", CmdIf},
    {"for", "", CmdFor},
    {"goto", ",;=:", CmdGoto},
    {"call", ",;=", CmdCall},
    {"shift", "", CmdShift},
    {"ver", "", CmdVer},
    {"date", "", CmdDate},
    {"time", "", CmdTime},
    {"prompt", "", CmdPrompt},
    {"break", "", CmdBreak},
    {"verify", "", CmdVerify},
    {"chcp", "", CmdChcp},
    {"ctty", "", CmdCtty},
    {"vol", "", CmdVol},
    {"loadhigh", "", CmdLoadHigh},
    {"lh", "", CmdLoadHigh},
    {"dir", "\\./", CmdDir},
    {"type", "", CmdType},
    {"del", "", CmdDel},
    {"erase", "", CmdDel},
    {"md", "\\", CmdMd},
    {"mkdir", "\\", CmdMd},
    {"rd", "\\", CmdRd},
    {"rmdir", "\\", CmdRd},
    {"choice", "/", CmdChoice},
    {"find", "/", CmdFind},
    {"sort", "/", CmdSort},
    {"more", "/", CmdMore},
    {"fc", "/", CmdFc},
    {"help", "/", CmdHelp},
    {"copy", "/", CmdCopy},
    {"rename", "", CmdRen},
    {"ren", "", CmdRen},
    {"xcopy", "", CmdXcopy},
    {"move", "", CmdMove},
    {"attrib", "", CmdAttrib},
    {"deltree", "", CmdDeltree},
};

}  // namespace

std::span<const CommandEntry> AllCommands() { return kCommands; }

// The first entry whose name the word begins with, followed by nothing or
// by one of its joiners, is the one: the order of the table matters where
// one name begins another.
const CommandEntry* FindCommand(const std::string& word, std::string* extra) {
    std::string lw = Lower(word);
    for (const CommandEntry& entry : kCommands) {
        size_t n = strlen(entry.name);
        if (lw.compare(0, n, entry.name) != 0) continue;
        if (lw.size() == n || strchr(entry.joiners, lw[n])) {
            *extra = word.substr(n);
            return &entry;
        }
    }
    return nullptr;
}
