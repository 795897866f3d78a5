// The character sets of the form fields, as typed by the user.
#include "menu/screentools/charsets.h"

const char FileNameCharSet[] =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890_-!~$^()'#~&";
const char ProgramCharSet[] =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890_-!~$^()'#\\/ *~?:.&";
const char SubMenuCharSet[] =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890_-!~$^()'#\\/ *~?:.&,";
const char PathCharSet[] =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890_-!~$^()'#\\&";
const char BatchPathCharSet[] =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890_-!~$^()'#\\&:";
const char CommandCharSet[] =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890_-!~$^()'#\\/ *~?:.&<>|[],@=%";
const char DriveLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

bool InCharSet(const char* set, char c) {
    if (c == '\0') return false;
    for (; *set != '\0'; set++)
        if (*set == c) return true;
    return false;
}
