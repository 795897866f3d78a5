// The menu program's key lines, as its screens show them, for the
// end-to-end tests that wait for a screen by them.
#pragma once

inline constexpr char kMenuKeyHelp[] =
    "Cursor, letter etc. to move. <ENTER> to run. <SPACE> for info. <ESCAPE> to exit";
inline constexpr char kItemInfoKeys[] =
    "Alt-E:Edit Batch, Alt-D:Delete Batch, Alt-X:Delete PROGRAM, any other key:Done";
inline constexpr char kFormKeyLine[] =
    "<ENTER> Accept, <TAB>/Shift<TAB> Next/Previous field, <ESCAPE> Abandon changes";
