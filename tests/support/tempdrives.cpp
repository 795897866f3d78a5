#include "tests/support/tempdrives.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/drives.h"

namespace fs = std::filesystem;

TempDrives::TempDrives(const char* letters) : letters_(letters) {
    std::string tmpl = (fs::temp_directory_path() / "harbourne-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    root_ = tmpl;
    for (const char* p = letters; *p; ++p) {
        std::string dir = root_ + "/" + *p;
        fs::create_directories(dir);
        if (!table_.empty()) table_ += ";";
        table_ += std::string(1, *p) + "=" + dir;
    }
    setenv("HARBOURNE_DRIVES", table_.c_str(), 1);
    LoadDriveTable(table_.c_str());
}

TempDrives::~TempDrives() {
    std::error_code ec;
    // Read-only files and directories left by a test must not stop the clean-up.
    for (auto it = fs::recursive_directory_iterator(root_, ec); it != fs::recursive_directory_iterator(); ++it)
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(root_, ec);
}

std::string TempDrives::Host(char letter) const { return root_ + "/" + letter; }

std::string TempDrives::Path(char letter, const std::string& rel) const {
    return rel.empty() ? Host(letter) : Host(letter) + "/" + rel;
}

void TempDrives::MakeDir(char letter, const std::string& rel) const {
    fs::create_directories(Path(letter, rel));
}

void TempDrives::Write(char letter, const std::string& rel, const std::string& bytes) const {
    fs::path p = Path(letter, rel);
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string TempDrives::Read(char letter, const std::string& rel) const {
    std::ifstream in(Path(letter, rel), std::ios::binary);
    if (!in) return "";
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool TempDrives::Exists(char letter, const std::string& rel) const {
    return fs::exists(Path(letter, rel));
}
