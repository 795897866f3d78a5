// Checking the configuration form and the string steps it uses on the
// drive lists.
#include <cstring>

#include "menu/common/textbuf.h"
#include "menu/config/cfgform.h"
#include "menu/maintenance/fieldedit.h"

void ExpandString(char* s) {
    UpperText(s);
    char lower[LINE_BUF];
    CopyBounded(lower, sizeof lower, s);
    LowerText(lower);
    AppendBounded(s, LINE_BUF, lower);
}

void RemoveDupChars(char* s) {
    int kept = 0;
    for (int i = 0; s[i] != '\0'; i++) {
        if (memchr(s, s[i], (size_t)kept) == nullptr) s[kept++] = s[i];
    }
    s[kept] = '\0';
}

// The first empty or badly ended field, in the order of the form.
static const char* CfgProblem() {
    const char* path = CfgField[0];
    if (path[0] == '\0') return "You must enter a Batch File Path!";
    if (path[strlen(path) - 1] != '\\') return "The batch file path must end with '\\'";
    if (CfgField[1][0] == '\0') return "You must enter a Full Drive List!";
    if (CfgField[2][0] == '\0') return "You must enter a Search Drive List!";
    if (CfgField[3][0] == '\0') return "You must enter a Default Drive List!";
    // Typing gives only Y or N; another flag can only come from a
    // hand-edited file, and the form stores none but these two.
    if (strcmp(CfgField[4], "Y") != 0 && strcmp(CfgField[4], "N") != 0)
        return "You must answer 'Y' or 'N' to 'Omit Absent Programs'!";
    return nullptr;
}

short CfgValid() {
    const char* problem = CfgProblem();
    if (problem == nullptr) return 1;
    BatchError(problem);
    return 0;
}
