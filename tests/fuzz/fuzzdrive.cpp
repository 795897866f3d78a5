#include "tests/fuzz/fuzzdrive.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/drives.h"

namespace fs = std::filesystem;

static void RemoveDrive();

const std::string& FuzzDriveRoot() {
    static std::string root;
    if (root.empty()) {
        std::string tmpl = (fs::temp_directory_path() / "harbourne-fuzz-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) abort();
        root = tmpl + "/C";
        fs::create_directories(root + "/MENU");
        fs::create_directories(root + "/BATCH");
        std::string table = "C=" + root;
        setenv("HARBOURNE_DRIVES", table.c_str(), 1);
        LoadDriveTable(table.c_str());
        atexit(RemoveDrive);
    }
    return root;
}

static void RemoveDrive() {
    std::error_code ec;
    fs::remove_all(fs::path(FuzzDriveRoot()).parent_path(), ec);
}

void WriteFuzzFile(const char* rel, const uint8_t* data, size_t size) {
    std::ofstream out(FuzzDriveRoot() + "/" + rel, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), (std::streamsize)size);
}

void FuzzCheck(bool ok, const char* what) {
    if (ok) return;
    fprintf(stderr, "broken promise: %s\n", what);
    abort();
}
