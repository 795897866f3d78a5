// The batch form: the twelve values of one RunProg batch file, what the
// form knows of each field, the checks on Enter and the writer of the
// accepted file.
#pragma once

#include "menu/common/globals.h"

enum {
    BF_NAME = 0,          // batch file name, without ".BAT"
    BF_DESCRIPTION = 1,
    BF_DRIVE = 2,         // one letter; "C:" once accepted
    BF_PATH = 3,
    BF_EXECUTABLE = 4,
    BF_ARG1 = 5,          // arguments 1 to 4 are fields 5 to 8
    BF_PRE = 9,
    BF_POST = 10,
    BF_SUBMENU = 11,
    NUM_BATCH_FIELDS = 12
};

extern char BatchField[NUM_BATCH_FIELDS][LINE_BUF];

// 0 when the user accepted (the fields are then in their written form), 1
// when the form was abandoned.  oldName is the file's name before this
// edit, without extension; "" for a new file.
short EditBatch(const char* oldName);
void DisplayBatchForm();
// 1 when the values may be written; reports the first problem itself.
short BatchValid(const char* oldName);
// Field n's value brought into the form in which it is written, as
// acceptance brings every field: upper case, underscores for the blanks of
// the description, a colon after the drive letter.
void NormaliseBatchField(int n, char* value, int size);

// What the form knows of each of its fields: where it stands, how long it
// may be, which characters it takes and the note shown for it.
enum { LABEL_COLUMN = 2, VALUE_COLUMN = 24 };

int BatchFieldRow(int n);
int BatchFieldMaxLength(int n);
const char* BatchFieldCharSet(int n);
const char* BatchFieldLabel(int n);
// The note of field n, cut so that "NOTES:  " and the note end before the
// last column of its row.
void BatchFieldNote(int n, char* note, int size);

// The batch file PathToBatch + field 0 + ".BAT" written from BatchField in
// the form's written form (EditBatch), replaced whole, its full name left
// in name.  0, or the errno of the failure (ENOSPC: the disk is full); the
// old file, where there was one, is then as it was.
int WriteBatchFile(char* name, int size);
// WriteBatchFile for a file that is not there yet, one of the group of new
// files of the batch directory (BeginNewFiles): it gets its name, and
// reaches the disk, when the group ends.  EEXIST when the name is taken.
int WriteNewBatchFile(char* name, int size);
// WriteBatchFile for the form: the program ends with "Cannot create NAME"
// on failure.
void WriteBatch();
