// SAVEDIR: remember the current drive and directory in SAVEDIR.BAT.
#include "platform/drives.h"
#include "platform/process.h"
#include "savedir/savedir.h"

int main(int argc, char** argv) {
    PlatformStart(argc, argv);
    ProcessParameters(argc, argv);
    ReadConfigFile();
    CurrentDisk = (short)GetDisk();
    if (GetCurDir(CurrentDisk + 1, CurrentPath, 80) != 0) CurrentPath[0] = '\0';
    WriteSaveDirBatch();
    return 0;
}
