// What the batch form knows of each of its fields: where it stands, how
// long it may be, which characters it takes and the note shown for it.
#pragma once

enum { LABEL_COLUMN = 2, VALUE_COLUMN = 24 };

int BatchFieldRow(int n);
int BatchFieldMaxLength(int n);
const char* BatchFieldCharSet(int n);
const char* BatchFieldLabel(int n);
// The note of field n, cut so that "NOTES:  " and the note end before the
// last column of its row.
void BatchFieldNote(int n, char* note, int size);
