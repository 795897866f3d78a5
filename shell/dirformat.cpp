// DIR's columns: the name in 8 and 3, the size or <DIR> in 13, the date as
// mm-dd-yy and the time of a 12-hour clock with "a" or "p", as MS-DOS shows
// them with the United States country settings.
#include "shell/dirformat.h"

#include <cstdio>

#include "platform/drives.h"
#include "shell/cmdline.h"

namespace {

std::string DateAndTime(time_t t) {
    struct tm tm {};
    localtime_r(&t, &tm);
    int hour = tm.tm_hour % 12 == 0 ? 12 : tm.tm_hour % 12;
    char buf[32];
    snprintf(buf, sizeof buf, "%02d-%02d-%02d  %2d:%02d%c", tm.tm_mon + 1, tm.tm_mday, tm.tm_year % 100, hour,
             tm.tm_min, tm.tm_hour < 12 ? 'a' : 'p');
    return buf;
}

std::string Cased(const std::string& s, bool lower) { return lower ? Lower(s) : s; }

}  // namespace

std::string Thousands(unsigned long long n) {
    std::string digits = std::to_string(n), out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

std::string ListingLine(const DirEntry& e, bool lower) {
    std::string size = (e.attrib & FA_DIREC) ? "<DIR>" : Thousands(static_cast<unsigned long long>(e.size));
    char buf[96];
    snprintf(buf, sizeof buf, (e.attrib & FA_DIREC) ? "%-8s %-3s %-13s %s" : "%-8s %-3s %13s %s",
             Cased(e.name, lower).c_str(), Cased(e.ext, lower).c_str(), size.c_str(), DateAndTime(e.mtime).c_str());
    return buf;
}

std::string BareName(const DirEntry& e, bool lower) {
    return Cased(e.ext.empty() ? e.name : e.name + "." + e.ext, lower);
}

std::string WideName(const DirEntry& e, bool lower) {
    std::string name = BareName(e, lower);
    return (e.attrib & FA_DIREC) ? "[" + name + "]" : name;
}

std::string FilesLine(unsigned long long files, unsigned long long bytes) {
    char buf[96];
    snprintf(buf, sizeof buf, "%9s file(s) %14s bytes", Thousands(files).c_str(), Thousands(bytes).c_str());
    return buf;
}

std::string FreeLine(unsigned long long bytes) {
    char buf[96];
    snprintf(buf, sizeof buf, "%32s bytes free", Thousands(bytes).c_str());
    return buf;
}
