// HELP: the list of the built-in commands with what each does, or the
// usage of one.  The list is made from the table of commands, so that it
// names exactly the commands there are.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "shell/cmdline.h"
#include "shell/cmdusage.h"
#include "shell/commands.h"
#include "shell/pager.h"

namespace {

void ShowText(Pager& pager, const std::string& text) {
    size_t from = 0;
    while (from < text.size()) {
        size_t end = text.find('\n', from);
        if (end == std::string::npos) end = text.size();
        if (!pager.Line(text.substr(from, end - from))) return;
        from = end + 1;
    }
}

void ListCommands(Pager& pager) {
    std::vector<std::string> names;
    for (const CommandEntry& entry : AllCommands()) names.push_back(Upper(entry.name));
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    std::string list = "For more on a command, type HELP command or command /?.\n\n";
    for (const std::string& name : names) {
        char line[128];
        snprintf(line, sizeof line, "%-9s %s\n", name.c_str(), UsageSummary(name).c_str());
        list += line;
    }
    ShowText(pager, list);
}

}  // namespace

void CmdHelp(CommandContext& ctx, const std::string& args) {
    std::string name = Trim(args);
    Pager pager(ctx);
    if (name.empty()) {
        ListCommands(pager);
        ctx.SetErrorLevel(0);
        return;
    }
    std::string extra;
    const CommandEntry* entry = FindCommand(name, &extra);
    const char* text = entry && extra.empty() ? UsageText(entry->name) : nullptr;
    if (!text) {
        ctx.Complain("No help is available for " + Upper(name));
        ctx.SetErrorLevel(1);
        return;
    }
    ShowText(pager, text);
    ctx.SetErrorLevel(0);
}
