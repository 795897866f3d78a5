// Code page 437, the character set of the text screen, and Unicode.
#pragma once

// The glyph a screen byte shows.  0 shows as a blank, 32-126 as themselves;
// control bytes and 127-255 as the glyphs the PC's character ROM draws.
char32_t Cp437ToUnicode(unsigned char ch);
// The same glyph as UTF-8 in out (at most 3 bytes); returns the byte count.
int Cp437ToUtf8(unsigned char ch, char out[4]);
// The screen byte that shows `cp`, or -1 when code page 437 has no such glyph.
int Cp437FromUnicode(char32_t cp);
