// The codes of PROMPT.
#include "shell/promptcodes.h"

#include <cctype>

#include "platform/drives.h"
#include "shell/datetime.h"
#include "shell/commands.h"

namespace {

std::string CurrentDirectory() {
    char dir[256];
    return GetCurDir(0, dir, sizeof dir) == 0 ? dir : "";
}

}  // namespace

std::string ExpandPrompt(const std::string& promptText) {
    std::string out;
    for (size_t i = 0; i < promptText.size(); ++i) {
        if (promptText[i] != '$') {
            out += promptText[i];
            continue;
        }
        if (++i == promptText.size()) break;
        switch (std::toupper(static_cast<unsigned char>(promptText[i]))) {
        case 'P': out += CurrentDirectory(); break;
        case 'N': out += static_cast<char>('A' + GetDisk()); break;
        case 'G': out += '>'; break;
        case 'L': out += '<'; break;
        case 'B': out += '|'; break;
        case 'Q': out += '='; break;
        case '$': out += '$'; break;
        case 'T': out += PromptTimeText(DosNow()); break;
        case 'D': out += DateText(DosNow()); break;
        case 'V': out += VersionLine(); break;
        case '_': out += '\n'; break;
        case 'E': out += '\033'; break;
        case 'H':
            if (!out.empty() && out.back() != '\n') out.pop_back();
            break;
        default: break;
        }
    }
    return out;
}
