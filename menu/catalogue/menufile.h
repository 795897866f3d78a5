// MENULIST.DAT, the saved catalogue.
//
// Several sessions may share one catalogue.  Each change is made on the
// file as it is on disk at that moment: under the update lock the file is
// read again, the change applied and the file written whole, so that the
// changes of two sessions both survive.  A session notices that another
// one has replaced the file by its stamp.
#pragma once

void ReadMenuFile();
// ReadMenuFile for the start of the menu: the catalogue is sorted after
// the first frame (SortItemListSoon, store.h).
void ReadMenuFileToShow();
void WriteItemList();

// The store read again from MENULIST.DAT; 0 (the store kept as it is)
// when the file cannot be opened.
short ReloadMenuFile();
// 1 when MENULIST.DAT on disk is no longer the version last read or
// written here.
short MenuFileChanged();
// The update lock of MENULIST.DAT, held from before the file is read for
// a change until after it is written.  Without a lock to be had (a file
// system without locks) the change goes ahead unlocked.
void LockMenuFile();
void UnlockMenuFile();
