// Tables of file commands: each case starts from the same files on drive
// C:, runs one command line with the keys it is given, and compares what
// was said and every file of the drive afterwards, name and bytes.
#pragma once

#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "tests/shell/shell_fixture.h"

// Drive contents: a relative path ("SUB/A.TXT") and its bytes; a path
// ending in '/' is a directory.
using Files = std::map<std::string, std::string>;

class FileCmdTest : public ShellTest {
protected:
    // Drive C: holds exactly `files` afterwards, and C:\ is current.
    void Reset(const Files& files) {
        namespace fs = std::filesystem;
        for (const auto& e : fs::directory_iterator(drives.Host('C'))) {
            fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add);
            fs::remove_all(e.path());
        }
        for (const auto& [path, bytes] : files) {
            if (path.back() == '/')
                drives.MakeDir('C', path);
            else
                drives.Write('C', path, bytes);
        }
        Run("C:\ncd \\");
    }

    // Everything on drive `letter`, directories with a '/' after them.
    Files Listing(char letter = 'C') const {
        namespace fs = std::filesystem;
        Files files;
        std::string root = drives.Host(letter);
        for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
            std::string rel = fs::relative(it->path(), root).string();
            if (it->is_directory())
                files[rel + "/"] = "";
            else
                files[rel] = drives.Read(letter, rel);
        }
        return files;
    }

    // One case: the line run at the prompt with `keys` to read.
    std::string RunWithKeys(const std::string& line, const std::string& keys) {
        in = StringInput(keys);
        return Run(line);
    }
};

// Files as a test failure shows them: one a line, control bytes escaped.
inline std::string Show(const Files& files) {
    std::ostringstream s;
    for (const auto& [name, bytes] : files) {
        s << name;
        if (name.back() != '/') s << " = ";
        for (unsigned char c : bytes) {
            if (c == '\r') s << "\\r";
            else if (c == '\n') s << "\\n";
            else if (c < 32 || c > 126) s << "\\x" << std::hex << int(c) << std::dec;
            else s << c;
        }
        s << "\n";
    }
    return s.str();
}
