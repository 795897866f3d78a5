// The session the menu runs in.
//
// Every run of the command interpreter is a session of its own, named by
// the variable HBSESSION (eight letters and digits) in its environment.
// Several sessions may use one batch directory at the same time, so each
// hands its choice over in a file of its own there, named by the session
// (HB3F9Q2A.BAT): LASTCHCE.BAT, which MENU.BAT calls, goes on into the file
// of whichever session calls it.  So a choice runs only in the session that
// made it, and each session comes back at its own place.  Without the
// variable (the menu started by anything but the interpreter) LASTCHCE.BAT
// is the hand-off itself.
#pragma once

#include "platform/files.h"

// 1 and the full DOS name of this session's hand-off file; 0 when the
// menu runs in no session, or the batch directory cannot hold a session
// file that LASTCHCE.BAT could name on one of its lines.
short SessionFileName(char* name, int size);
// The line of LASTCHCE.BAT that goes on into the calling session's file,
// when there is one ("if exist C:\BATCH\%HBSESSION%.BAT C:\BATCH\...").
void WriteSessionDispatch(DosFile* f);
// The line of a session file that says whose it is: which process runs
// the session, on which host.
void WriteSessionOwner(DosFile* f);
// The files of sessions that have ended on this host are removed; those
// of other hosts (a shared batch directory) are left to their own.
void SweepEndedSessions();
