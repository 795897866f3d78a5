// DOSPILOT: the program menu.
#include "menu/driver/driver.h"
#include "platform/process.h"

int main(int argc, char** argv) {
    PlatformStart(argc, argv);
    ExitProgram(DospilotMain(argc, argv));
}
