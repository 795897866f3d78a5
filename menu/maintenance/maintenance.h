// Maintenance: the flows that change the catalogue, the configuration and
// the disk, each with the form or report it shows.  They are started by the
// screens above (menu/screens/) and the driver, and draw with the screen
// tools below (menu/screentools/).
//
//   scan.cpp       the rescan of the batch directory and its progress screen (scan.h)
//   cfgform.cpp    DOSPILOT.CFG read at start, and the configuration form (cfgform.h)
//   batchform.cpp  the batch form, its field table, its checks and the writer
//                  of the accepted RunProg batch file (batchform.h)
//   editbatch.cpp  the two flows that open the batch form: a new batch file and
//                  Alt-E on the item information screen
//   batchedit.cpp  Alt-E's rewrite of the file, which keeps every line the
//                  form has no field for
//   listupdate.cpp the catalogue updates without a rescan: the form's item
//                  added, entries removed, the items whose programs have gone
//   deletion.cpp   Alt-D and Alt-X: the questions, the deletions, the guard on
//                  the directory tree and the lists afterwards (deletion.h)
//   killdir.cpp    deleting from disk: one file, and a directory tree with its
//                  report (deletion.h)
//   import.cpp     DOSPILOT /I: a tree of programs put on the menu in one step
//                  (import.h), with the choice of program and the names it gives
//                  (importpick.cpp) and its sets of names (importsets.cpp)
//
// An accepted batch form is written to disk as a RunProg batch file, and
// the catalogue, MENULIST.DAT and the displayed list are brought up to date
// in place, without a rescan of the batch directory.  The deletions of the
// item information screen use the same list operations.
#pragma once

// RebuildAndClimb, with which the flows here end, lives with the
// displayed list.
#include "menu/display/displist.h"

// "CREATE NEW BATCH FILE": the form on empty fields in the level shown.
void AddNewBatch();
// Alt-E on the item information screen.  parsed is non-zero when the batch
// file of entry index of DisplayedItemList has just been parsed, so that
// WordList holds its words.  1 when the file was rewritten, 0 when nothing
// was done.
short EditViewedBatch(int parsed, int index);

// Alt-E's rewrite.  KeepViewedBatch reads the file the form is filled
// from; 0, with the error row shown, when the file holds what a rewrite
// could not keep.  RememberFilledForm keeps the form as filled, so that
// only what the user changes reaches the file.  RewriteViewedBatch writes
// the accepted form into the file as it is now on disk, under the form's
// (new) name: 1 when written, 0 (nothing written, the error row shown)
// when the file has meanwhile become one that cannot be kept; a file that
// cannot be created ends the program.
short KeepViewedBatch(const char* path);
void RememberFilledForm();
short RewriteViewedBatch(const char* oldFile);

// Catalogue items of the form's batch name replaced by the form's item.
// 1 when the catalogue changed.
short AddNewItem();
// Removes catalogue entry index and every sub-menu entry whose level is
// left empty by it.  subMenu names the level that may have become empty;
// "" means the entry's own level.
void RemoveItem(int index, const char* subMenu);
// Removes displayed entry index and every catalogue item of its batch name.
void RemoveDisplayedItem(int index, const char* subMenu);
// Catalogue items whose programs have gone are removed when absent
// programs are omitted.
void CheckStillFound();
// The file is gone afterwards, or the program has ended with a message.
void DeleteFile(const char* path);
