// Inserting and removing one character of a field's text.
#include "menu/maintenance/fieldedit.h"

#include <cstring>

#include "menu/common/globals.h"

void InsertChar(char* text, char character, int position) {
    int len = (int)strnlen(text, LINE_BUF);
    if (position < 0 || position > len || len >= LINE_BUF - 1) return;
    for (int i = len; i >= position; i--) text[i + 1] = text[i];
    text[position] = character;
}

void DeleteChar(char* text, int position) {
    int len = (int)strnlen(text, LINE_BUF);
    if (position < 0 || position >= len) return;
    for (int i = position; i < len; i++) text[i] = text[i + 1];
}
