// The built-in commands of the console and the environment: ECHO, CLS,
// VER, SET and PATH.
#include "shell/cmdline.h"
#include "shell/commands.h"

void CmdEcho(CommandContext& ctx, const std::string& args) {
    if (Trim(args).empty() && (args.empty() || args[0] == ' ' || args[0] == '\t')) {
        ctx.Say(ctx.EchoOn() ? "ECHO is on\n" : "ECHO is off\n");
        return;
    }
    if (args[0] != ' ' && args[0] != '\t') {       // "echo." and its kin: the rest, even nothing
        ctx.Say(args.substr(1) + "\n");
        return;
    }
    std::string text = args.substr(1);
    std::string word = Lower(Trim(text));
    if (word == "on")
        ctx.SetEcho(true);
    else if (word == "off")
        ctx.SetEcho(false);
    else
        ctx.Say(text + "\n");
}

void CmdCls(CommandContext& ctx, const std::string&) { ctx.Say("\033[H\033[2J"); }

std::string VersionLine() { return "Harbourne command interpreter"; }

void CmdVer(CommandContext& ctx, const std::string&) { ctx.Say("\n" + VersionLine() + "\n\n"); }

void CmdSet(CommandContext& ctx, const std::string& args) {
    std::string t = TrimLeft(args);
    if (Trim(t).empty()) {
        for (const auto& [n, v] : ctx.Environment()) ctx.Say(n + "=" + v + "\n");
        return;
    }
    size_t eq = t.find('=');
    std::string name = eq == std::string::npos ? "" : Trim(t.substr(0, eq));
    if (name.empty()) {
        ctx.Complain("Syntax error");
        ctx.Fail();
        return;
    }
    ctx.SetVar(name, t.substr(eq + 1));
}

void CmdPath(CommandContext& ctx, const std::string& args) {
    std::string t = Trim(args);
    if (!t.empty() && t[0] == '=') t = Trim(t.substr(1));
    if (t.empty()) {
        std::string path;
        ctx.Say(ctx.GetVar("PATH", &path) ? "PATH=" + path + "\n" : "No Path\n");
    } else if (t == ";") {
        ctx.SetVar("PATH", "");
    } else {
        ctx.SetVar("PATH", Upper(t));
    }
}
