// Advisory locks that let one process at a time update a file that several
// processes share (two menu sessions on one catalogue, on a local disk or
// on a network file system that supports fcntl locks).
//
// The lock is not taken on the file itself: every writer replaces a file
// whole (a temporary renamed over it), and a lock on the old file would go
// with it.  It is held instead on a hidden companion beside the file,
// ".NAME.lock", which is created on first use and stays.  A lock that
// cannot be had (a directory that cannot be written, a file system without
// locks) is no lock: the caller goes on without one, as it would have
// before locks existed.
#pragma once

// Waits until this process holds the lock of the DOS file `dosPath` (which
// need not exist yet).  A handle for UnlockUpdates, or -1 when no lock
// could be had.
int LockUpdates(const char* dosPath);
// Gives the lock back; -1 is ignored.
void UnlockUpdates(int handle);
