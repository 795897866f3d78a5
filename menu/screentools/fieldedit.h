// The one-line field editor of the configuration form and the batch form.
#pragma once

// Results of EditString.
enum {
    EDIT_ACCEPT = 0,     // Enter
    EDIT_ABANDON = 1,    // Escape
    EDIT_NEXT = 2,       // Tab, Down arrow, Page Down
    EDIT_PREVIOUS = 3,   // Shift-Tab, Up arrow, Page Up
    EDIT_CLICKED = 4,    // a click outside the field: LastMouse() says where
};

// Edits field (a line buffer) in place at the cursor, in the current text
// colour, taking only characters of allowed and never growing it beyond
// maxLength (below the buffer's size).  The cursor starts on the first
// character.  Returns one of the results above.
short EditString(char* field, int maxLength, const char* allowed);
// The same with the cursor starting at *position (kept within the text),
// and *position where it stood at the end.  A click on the field's row
// puts the cursor at the character clicked (on its label: the first).
short EditStringAt(char* field, int maxLength, const char* allowed, int* position);
// After EDIT_CLICKED, for a form of `fields` fields on the rows rowOf gives,
// their values from column valueCol: the field whose row was clicked (label
// or value), *position set to the character clicked; a click on no field's
// row keeps `current` and *position.
int FieldOfClick(int current, int fields, int (*rowOf)(int), int valueCol, int* position);
// Inserts character before the one at position (position = length appends);
// a full line buffer or a position outside the text changes nothing.
void InsertChar(char* text, char character, int position);
// Removes the character at position; the rest moves one place left.
void DeleteChar(char* text, int position);
