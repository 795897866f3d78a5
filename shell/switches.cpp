#include "shell/switches.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

ProgramArgs SplitProgramArgs(const std::string& args) {
    ProgramArgs out;
    size_t i = 0;
    while (i < args.size()) {
        if (IsBlank(args[i])) {
            ++i;
            continue;
        }
        bool isSwitch = args[i] == '/';
        std::string word(isSwitch ? 1 : 0, '/');
        if (isSwitch) ++i;
        bool quoted = false;
        while (i < args.size() && (quoted || (!IsBlank(args[i]) && args[i] != '/'))) {
            if (args[i] == '"')
                quoted = !quoted;
            else
                word += args[i];
            ++i;
        }
        (isSwitch ? out.switches : out.names).push_back(word);
    }
    return out;
}
