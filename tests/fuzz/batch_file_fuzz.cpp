// Any bytes as a RunProg batch file: parsed, searched for and stored as
// the rebuild does it.
#include <cstring>

#include "menu/catalogue/parser.h"
#include "menu/catalogue/presence.h"
#include "menu/catalogue/store.h"
#include "menu/config/config.h"
#include "platform/headless.h"
#include "platform/process.h"
#include "tests/fuzz/fuzzdrive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzDriveRoot();
    WriteFuzzFile("BATCH/FUZZ.BAT", data, size);
    headless::Start();
    strcpy(PathToBatch, "C:\\BATCH\\");
    strcpy(SearchDriveList, "CD");
    strcpy(StandardDriveList, "CD");
    try {
        NewItemList();
        short found = ParseBatch("C:\\BATCH\\FUZZ.BAT");
        if (found) {
            FuzzCheck(NumOfWords >= 6 && NumOfWords <= 10, "a RunProg line has 6 to 10 words");
            ProgramFound(WordList[W_DRIVE], WordList[W_DIRECTORY], WordList[W_PROGRAM]);
            StoreItem(WordList[W_DESCRIPTION], "FUZZ.BAT", WordList[W_SUBMENU]);
            SortItemList();
        }
        for (int i = 0; i < NUM_WORDS; i++)
            FuzzCheck(strnlen(WordList[i], WORD_BUF) <= WORD_MAX, "word table entries hold at most 80 characters");
    } catch (const ProgramExit&) {
    }
    headless::Stop();
    return 0;
}
