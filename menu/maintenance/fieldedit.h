// The form primitives shared by the configuration form, the batch form and
// the delete questions: the one-line field editor, the yes/no question and
// the error line on row 25.
#pragma once

// Results of EditString.
enum {
    EDIT_ACCEPT = 0,     // Enter
    EDIT_ABANDON = 1,    // Escape
    EDIT_NEXT = 2,       // Tab, Down arrow, Page Down
    EDIT_PREVIOUS = 3,   // Shift-Tab, Up arrow, Page Up
};

// Edits field (a line buffer) in place at the cursor, in the current text
// colour, taking only characters of allowed and never growing it beyond
// maxLength (below the buffer's size).  The cursor starts on the first
// character.  Returns one of the results above.
short EditString(char* field, int maxLength, const char* allowed);
// Inserts character before the one at position (position = length appends);
// a full line buffer or a position outside the text changes nothing.
void InsertChar(char* text, char character, int position);
// Removes the character at position; the rest moves one place left.
void DeleteChar(char* text, int position);
// One pass of a form's wait for a key: sleeps until a key or the moment
// the forms' saver is due, more than IDLE_SECONDS after LastUsed, so that a
// form left alone wakes only for that.
void FormIdleWait();
// Waits for Y or N (either case) to a question already on the screen;
// 1 for yes, 0 for no.  Writes nothing.
short Confirm();
// "ERROR : " and the message, white on red across row 25, a beep and a
// pause of 2500 ms; the row stays red.
void BatchError(const char* message);
// The longest note: "NOTES:  " and the note keep to row 24, since a
// character in column 80 would move the cursor onto the key line, and
// clearing the rest of the row would then wipe it.
enum { FIELD_NOTE_ROOM = 80 - 1 - 8 };
// Before a field of either form is edited: the key line on row 25, row 23
// cleared, "NOTES:  " and the field's note (at most FIELD_NOTE_ROOM
// characters) on row 24.
void ShowFieldHelp(const char* note);
// Row 24 cleared when the field is left.
void ClearFieldNote();
