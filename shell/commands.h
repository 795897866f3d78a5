// The table of built-in commands: which command word names which function.
//
// Each command lives in the file of its subject and is one line of the
// table in commands.cpp.  A new command is a function of this shape in a
// file of its own (or beside its kin), declared here, and one line of the
// table; the interpreter finds it there by its name.  Commands that DOS
// keeps as programs of their own (FIND, SORT, CHOICE) but that are built in
// here belong in the same table.
#pragma once

#include <span>
#include <string>

#include "shell/command.h"

// `args` is everything after the command word, as typed, its blank
// included ("echo hi" gives " hi", "echo." gives ".").
using CommandFn = void (*)(CommandContext& ctx, const std::string& args);

struct CommandEntry {
    const char* name;        // in lower case
    const char* joiners;     // characters that may follow the name without a blank: "echo." "cd\"
    CommandFn run;
};

// The command a command word names, and what of the word belongs to the
// arguments ("echo." gives echo and "."); nullptr when it names none.
const CommandEntry* FindCommand(const std::string& word, std::string* extra);
// Every entry of the table, in its order.
std::span<const CommandEntry> AllCommands();

// consolecmds.cpp: the console and the environment.
void CmdEcho(CommandContext& ctx, const std::string& args);
void CmdCls(CommandContext& ctx, const std::string& args);
void CmdVer(CommandContext& ctx, const std::string& args);
std::string VersionLine();                  // what VER shows, and PROMPT's $V
void CmdSet(CommandContext& ctx, const std::string& args);
void CmdPath(CommandContext& ctx, const std::string& args);

// batchcmds.cpp: batch control.
void CmdRem(CommandContext& ctx, const std::string& args);
void CmdGoto(CommandContext& ctx, const std::string& args);
void CmdCall(CommandContext& ctx, const std::string& args);
void CmdShift(CommandContext& ctx, const std::string& args);
void CmdIf(CommandContext& ctx, const std::string& args);
void CmdPause(CommandContext& ctx, const std::string& args);
void CmdExit(CommandContext& ctx, const std::string& args);
// forcmd.cpp: FOR.
void CmdFor(CommandContext& ctx, const std::string& args);

// datetime.cpp: DATE and TIME.
void CmdDate(CommandContext& ctx, const std::string& args);
void CmdTime(CommandContext& ctx, const std::string& args);

// systemcmds.cpp: the system's settings: PROMPT, BREAK, VERIFY, CHCP,
// CTTY, VOL, and LH (LOADHIGH).
void CmdPrompt(CommandContext& ctx, const std::string& args);
void CmdBreak(CommandContext& ctx, const std::string& args);
void CmdVerify(CommandContext& ctx, const std::string& args);
void CmdChcp(CommandContext& ctx, const std::string& args);
void CmdCtty(CommandContext& ctx, const std::string& args);
void CmdVol(CommandContext& ctx, const std::string& args);
void CmdLoadHigh(CommandContext& ctx, const std::string& args);

// filecmds.cpp: files and directories.
void CmdCd(CommandContext& ctx, const std::string& args);
void CmdType(CommandContext& ctx, const std::string& args);
void CmdDel(CommandContext& ctx, const std::string& args);
void CmdMd(CommandContext& ctx, const std::string& args);
void CmdRd(CommandContext& ctx, const std::string& args);
void CmdRen(CommandContext& ctx, const std::string& args);

// choice.cpp, filters.cpp, fc.cpp, helpcmd.cpp: the utilities that DOS
// ships as programs of their own, and HELP.
void CmdChoice(CommandContext& ctx, const std::string& args);
void CmdFind(CommandContext& ctx, const std::string& args);
void CmdSort(CommandContext& ctx, const std::string& args);
void CmdMore(CommandContext& ctx, const std::string& args);
void CmdFc(CommandContext& ctx, const std::string& args);
void CmdHelp(CommandContext& ctx, const std::string& args);

// dircmd.cpp: DIR.
void CmdDir(CommandContext& ctx, const std::string& args);

// copycmd.cpp: COPY.
void CmdCopy(CommandContext& ctx, const std::string& args);

// DOS's file utilities, built in: xcopycmd.cpp, movecmd.cpp, attribcmd.cpp,
// deltreecmd.cpp.
void CmdXcopy(CommandContext& ctx, const std::string& args);
void CmdMove(CommandContext& ctx, const std::string& args);
void CmdAttrib(CommandContext& ctx, const std::string& args);
void CmdDeltree(CommandContext& ctx, const std::string& args);
