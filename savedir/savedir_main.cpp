// SAVEDIR: remember the current drive and directory in SAVEDIR.BAT.
#include "platform/drives.h"
#include "platform/process.h"
#include "savedir/savedir.h"

int main(int argc, char** argv) {
    PlatformStart(argc, argv);
    ProcessParameters(argc, argv);
    ReadConfigFile();
    CurrentDisk = (short)GetDisk();
    // The whole buffer: a name of 80 or 81 characters is still one that
    // "cd" takes back.  A longer one leaves CurrentPath empty.
    if (GetCurDir(CurrentDisk + 1, CurrentPath, sizeof CurrentPath) != 0) CurrentPath[0] = '\0';
    WriteSaveDirBatch();
    return 0;
}
