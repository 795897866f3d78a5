// One frame of the virtual screen as a backend shows it: every cell and the
// cursor.  The console captures it; backends and the encoder only read it.
#pragma once

enum { FRAME_COLS = 80, FRAME_ROWS = 25 };

struct TermFrame {
    unsigned char ch[FRAME_ROWS][FRAME_COLS];
    unsigned char attr[FRAME_ROWS][FRAME_COLS];
    int cursorCol, cursorRow;       // 1-based
    bool cursorVisible;
    int spareRow;                   // the row a terminal of 24 rows leaves out
};
