#include "tests/support/sentinel.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

std::string Snapshot(const std::string& dir) {
    std::vector<std::string> rows;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir, ec); it != fs::recursive_directory_iterator(); ++it) {
        struct stat st;
        if (lstat(it->path().c_str(), &st) != 0) continue;
        std::ostringstream row;
        row << it->path().lexically_relative(dir).string() << " " << std::oct << st.st_mode;
        if (S_ISREG(st.st_mode)) row << " " << std::ifstream(it->path()).rdbuf();
        rows.push_back(row.str());
    }
    std::sort(rows.begin(), rows.end());
    std::string all;
    for (const std::string& r : rows) all += r + "\n";
    return all;
}

Sentinel::Sentinel(const std::string& at) : dir(at) {
    fs::create_directories(dir + "/inner");
    std::ofstream(dir + "/KEEP.TXT") << "keep";
    std::ofstream(dir + "/inner/DEEP.TXT") << "deep";
    std::ofstream(dir + "/RO.TXT") << "read-only";
    fs::permissions(dir + "/RO.TXT", fs::perms::owner_read);
    before = Snapshot(dir);
}
