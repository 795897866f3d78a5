// Keys as an xterm-like terminal sends them, for typing into the programs
// in end-to-end tests.
#pragma once

inline constexpr char kUp[] = "\x1b[A";
inline constexpr char kDown[] = "\x1b[B";
inline constexpr char kHome[] = "\x1b[H";
inline constexpr char kEnd[] = "\x1b[F";
inline constexpr char kEnter[] = "\r";
inline constexpr char kEscape[] = "\x1b";
inline constexpr char kTab[] = "\t";
