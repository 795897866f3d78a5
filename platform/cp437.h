// Code page 437, the character set of the text screen and of the system's
// files, and Unicode.
#pragma once

// The glyph a screen byte shows.  0 shows as a blank, 32-126 as themselves;
// control bytes and 127-255 as the glyphs the PC's character ROM draws.
char32_t Cp437ToUnicode(unsigned char ch);
// The same glyph as UTF-8 in out (at most 3 bytes); returns the byte count.
int Cp437ToUtf8(unsigned char ch, char out[4]);
// The screen byte that shows `cp`, or -1 when code page 437 has no such glyph.
int Cp437FromUnicode(char32_t cp);
// The byte that stands for `cp` in text (a file line, a form field): 32 to
// 255, or -1.  The pictures of the control bytes are no text: in a file
// byte 9 is a tab and byte 13 ends a line, whatever glyph the screen shows.
int Cp437TextByte(char32_t cp);

// One UTF-8 character at the front of b: its length, with the character in
// *cp; 0 when the first len bytes are a valid start that needs more; -1
// when they are no UTF-8 (a stray continuation byte, an overlong form, a
// surrogate, beyond U+10FFFF).
int DecodeUtf8(const unsigned char* b, int len, char32_t* cp);

// Text of len bytes turned into code page 437 in out (size bytes, always
// terminated; what does not fit is cut).  Text that is valid UTF-8 is
// converted character by character; any other text is taken to be code
// page 437 already and copied as it is, so that both kinds of file read
// alike.  Returns CP437_LACKING, and leaves out where it stopped, when
// valid UTF-8 holds a character code page 437 has no text byte for.
enum Cp437Text { CP437_COPIED, CP437_CONVERTED, CP437_LACKING };
Cp437Text TextToCp437(const char* in, int len, char* out, int size);

// Letters in upper and in lower case: a to z, and the accented and Greek
// letters whose other case code page 437 also has (é and É, ñ and Ñ, σ and
// Σ).  A letter whose other case it lacks (à, ß) and every other byte stay
// as they are.
unsigned char Cp437Upper(unsigned char ch);
unsigned char Cp437Lower(unsigned char ch);
