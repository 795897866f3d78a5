// Any bytes as MENULIST.DAT: loaded into the store, sorted, written back.
#include <cstring>

#include "menu/catalogue/menufile.h"
#include "menu/catalogue/store.h"
#include "menu/config/config.h"
#include "menu/driver/driver.h"
#include "platform/headless.h"
#include "platform/process.h"
#include "tests/fuzz/fuzzdrive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzDriveRoot();
    WriteFuzzFile("MENU/MENULIST.DAT", data, size);
    headless::Start();
    strcpy(ProgramPath, "C:\\MENU\\");
    strcpy(PathToBatch, "C:\\BATCH\\");
    try {
        ReadMenuFile();
        FuzzCheck(NumOfItems >= 0 && NumOfItems <= MAX_ITEMS, "the store holds 0 to MAX_ITEMS entries");
        for (int i = 0; i < NumOfItems; i++) {
            FuzzCheck(strnlen(ItemList[i].BatchName, BATCH_LEN) < BATCH_LEN, "batch names are terminated");
            FuzzCheck(strnlen(ItemList[i].SubMenuPath, SUBPATH_LEN) < SUBPATH_LEN, "paths are terminated");
        }
        WriteItemList();
    } catch (const ProgramExit&) {
    }
    headless::Stop();
    return 0;
}
