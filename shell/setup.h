// The first start on an empty drive C:: make it a working menu system.
#pragma once

#include <string>

// The text of EXECUTE.BAT that ships with the interpreter, for a drive
// set up where the installed copy cannot be found.
extern const char* const kExecuteBatText;
// MENU.BAT as the menu program writes it when the user leaves the menu.
extern const char* const kMenuBatText;

// True when drive C: holds no system yet: no C:\AUTOEXEC.BAT, no
// C:\MENU\DOSPILOT.CFG, and either the drive is the default one or its
// directory is empty (a drive full of the user's own files is left alone).
bool NeedsFirstSetup();

// Sets drive C: up: C:\MENU with DOSPILOT and SAVEDIR (links to the host
// programs found beside this one) and DOSPILOT.CFG, C:\BATCH with
// EXECUTE.BAT and MENU.BAT, and C:\AUTOEXEC.BAT, which sets PATH.  Returns
// what it did, in a line or two, for the user.
std::string FirstStartSetup(const std::string& selfHostPath);

// At every start: C:\MENU\DOSPILOT and C:\MENU\SAVEDIR, links to the
// programs of the installation that set drive C: up, are pointed at this
// installation's programs when they lead nowhere (that one was moved or
// removed) or to another installation's.  Files that are no links, and links
// to programs of other names, are the user's and stay as they are.
void RenewSystemLinks(const std::string& selfHostPath);

// Where a program that belongs to the system is: beside `selfHostPath`, in
// the build tree's neighbouring directories, or on the host's PATH.  "" when
// nowhere.
std::string FindSystemProgram(const std::string& selfHostPath, const std::string& name);

// The EXECUTE.BAT installed with this program (share/harbourne/system), or "".
std::string InstalledExecuteBat(const std::string& selfHostPath);
