// The lines of a DIR listing as MS-DOS 6.22 writes them.
#pragma once

#include <ctime>
#include <string>

struct DirEntry {
    std::string name;        // "COMMAND" (".", ".." for those two)
    std::string ext;         // "COM", "" for none
    unsigned char attrib;    // FA_* bits
    long long size;
    time_t mtime;
};

// "1,234,567".
std::string Thousands(unsigned long long n);
// "COMMAND  COM        54,645 05-31-94   6:22a", "DOS          <DIR>         01-01-95  12:00a".
std::string ListingLine(const DirEntry& e, bool lower);
// "COMMAND.COM" or "[DOS]" in a wide listing; "COMMAND.COM" or "DOS" bare.
std::string WideName(const DirEntry& e, bool lower);
std::string BareName(const DirEntry& e, bool lower);
// "        5 file(s)         64,143 bytes".
std::string FilesLine(unsigned long long files, unsigned long long bytes);
// "                     207,650,816 bytes free".
std::string FreeLine(unsigned long long bytes);
