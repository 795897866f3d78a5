// Tiny DOS programs made from their bytes, and what a test needs to run
// them in DOSBox without a window.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

// Where DOSBox is on the search path, or "" (the tests that need it are
// skipped without).
inline std::string DosboxPath() {
    std::istringstream dirs(getenv("PATH") ? getenv("PATH") : "/usr/bin");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        std::error_code ec;
        if (!dir.empty() && std::filesystem::exists(dir + "/dosbox", ec)) return dir + "/dosbox";
    }
    return "";
}

// mov ax,4Cxxh; int 21h: ends with exit code `code`.
inline std::string ComExitingWith(int code) {
    return std::string("\xB8") + static_cast<char>(code) + "\x4C\xCD\x21";
}

// The same code as an MZ .EXE; `windows` adds a PE header behind the DOS
// part, as a Windows program has one, whose DOS stub is this code.
inline std::string ExeExitingWith(int code, bool windows = false) {
    std::string image = ComExitingWith(code);
    size_t size = windows ? 0x68 : 0x40 + image.size();
    std::string h(0x40, '\0');
    auto word = [&h](size_t at, unsigned v) {
        h[at] = static_cast<char>(v & 0xFF);
        h[at + 1] = static_cast<char>(v >> 8);
    };
    h[0] = 'M', h[1] = 'Z';
    word(0x02, static_cast<unsigned>(size % 512));      // bytes on the last page
    word(0x04, 1);                                      // pages
    word(0x08, 4);                                      // header paragraphs
    word(0x0A, 0x10);                                   // minimum extra paragraphs
    word(0x0C, 0xFFFF);
    word(0x10, 0x100);                                  // SS:SP = image:0100
    word(0x18, 0x40);                                   // relocations (none) at the header's end
    std::string file = h + image;
    if (windows) {
        word(0x3C, 0x50);                               // where the PE header is
        file = h + image;
        file.resize(0x50, '\0');
        file += std::string("PE\0\0", 4) + std::string(20, '\0');
    }
    return file;
}

// SHOW.COM: writes `file` (SHOW.TXT in the current directory), holding
// the command line it got (as DOS passes it, blank first) and then the
// first 256 bytes of its environment; exits with 0 (1 when it could not
// create the file).
inline std::string ShowCom(const std::string& file = "SHOW.TXT") {
    return std::string(
               "\xB4\x3C\x31\xC9\xBA\x37\x01\xCD\x21\x72\x27"   // create SHOW.TXT; jc fail
               "\x89\xC3\xB4\x40\x30\xED\x8A\x0E\x80\x00\xBA\x81\x00\xCD\x21"   // write the tail
               "\x1E\x8E\x1E\x2C\x00\x31\xD2\xB9\x00\x01\xB4\x40\xCD\x21\x1F"   // write DS=[2Ch]:0, 256 bytes
               "\xB4\x3E\xCD\x21\xB8\x00\x4C\xCD\x21"           // close; exit 0
               "\xB8\x01\x4C\xCD\x21",                          // fail: exit 1
               55) +
           file + std::string(1, '\0');
}

// A user's DOSBox configuration for tests: as fast as it goes, no sound,
// no keyboard layout to load.  Extra lines (an [autoexec] section) follow.
inline std::string QuickDosboxConfig(const std::string& more = "") {
    return "[sdl]\noutput=surface\n[dos]\nkeyboardlayout=none\n[cpu]\ncycles=max\n"
           "[mixer]\nnosound=true\n" + more;
}
