// The configuration form, in its interim form.
//
// The form itself (fields for the batch path and the three drive lists, the
// omit-absent question, and the follow-ups of an accepted form) is not built
// yet.  Until it is, EditConfigFile behaves as if the user had accepted the
// form without changing anything:
//   - when DOSPILOT.CFG is missing (the first start of a fresh installation)
//     it stores the built-in defaults, writes them and returns 0, so that the
//     program can go on;
//   - from the menu entry, with the file in place, it changes nothing and
//     returns 1, as a form that was left without accepting.
#include "menu/config/config.h"

#include "menu/common/textbuf.h"
#include "platform/files.h"

short EditConfigFile() {
    char name[LINE_BUF];
    JoinBounded(name, sizeof name, ProgramPath, "DOSPILOT.CFG");
    if (FileCanOpen(name)) return 1;
    SetDefaultConfig();
    WriteConfigFile();
    return 0;
}
