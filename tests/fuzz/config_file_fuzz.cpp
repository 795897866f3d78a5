// Any bytes as DOSPILOT.CFG: read, then RUNPROG.BAT generated from it.
#include <cstring>

#include "menu/config/config.h"
#include "menu/config/runprog.h"
#include "menu/driver/driver.h"
#include "menu/maintenance/cfgform.h"
#include "platform/headless.h"
#include "platform/process.h"
#include "tests/fuzz/fuzzdrive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzDriveRoot();
    WriteFuzzFile("MENU/DOSPILOT.CFG", data, size);
    headless::Start();
    headless::SetStarveLimit(1);   // the file always exists: no form may wait
    strcpy(ProgramPath, "C:\\MENU\\");
    try {
        ReadConfigFile();
        for (const char* value : {PathToBatch, DriveList, SearchDriveList, StandardDriveList, DriveCharSet})
            FuzzCheck(strnlen(value, LINE_BUF) < LINE_BUF, "configuration values are terminated");
        FuzzCheck(strnlen(OmitAbsentPrograms, 2) < 2, "the flag is one character");
        WriteRunProg();
    } catch (const ProgramExit&) {
    }
    headless::Stop();
    return 0;
}
