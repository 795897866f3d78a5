// Small text helpers the tests share: DOS line ends, a file of the source
// tree, and how often a piece of text appears.
#pragma once

#include <cstddef>
#include <string>

// `text` with each LF preceded by a CR, as DOS files end their lines.
std::string Crlf(const std::string& text);

// The bytes of a file of the source tree, by its path relative to the top
// ("system/MENU.BAT"); empty when it cannot be read.
std::string SourceFile(const std::string& rel);

// How many times `what` occurs in `text`, overlapping ones counted.
size_t Count(const std::string& text, const std::string& what);
