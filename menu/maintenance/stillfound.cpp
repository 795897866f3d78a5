// After a change on disk, the catalogue loses the items whose programs
// can no longer be found, while absent programs are omitted.
#include "menu/maintenance/maintenance.h"

#include <cstring>

#include "menu/catalogue/parser.h"
#include "menu/catalogue/presence.h"
#include "menu/catalogue/store.h"
#include "menu/common/globals.h"
#include "menu/common/textbuf.h"
#include "menu/config/config.h"
#include "menu/maintenance/itemremoval.h"

void CheckStillFound() {
    for (short i = 0; i < NumOfItems;) {
        const MenuItem* m = &ItemList[i];
        // Every catalogued file is parsed, whatever the flag holds; a file
        // that cannot be opened says so and keeps its item.
        if (m->BatchName[0] != '\0') {
            char name[LINE_BUF];
            bool fits = JoinBounded(name, sizeof name, PathToBatch, m->BatchName);
            if (fits && ParseBatch(name) && strcmp(OmitAbsentPrograms, "Y") == 0 &&
                !ProgramFound(WordList[W_DRIVE], WordList[W_DIRECTORY], WordList[W_PROGRAM])) {
                RemoveItemAt(i, "", &i);
                continue;
            }
        }
        i++;
    }
}
