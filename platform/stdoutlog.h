// What standard output put on the screen since it was last cleared, for
// repeating after the terminal is given back (a fatal message must stay
// readable).  Only the end of a long report is kept.
#pragma once

void AppendScreenStdoutLog(const char* data, int len);
void ClearScreenStdoutLog();
const char* ScreenStdoutLog();
