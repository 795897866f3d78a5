// An interpreter on temporary drives C: and D:, its output in a string.
#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "shell/interpreter.h"
#include "shell/io.h"
#include "tests/support/tempdrives.h"

class ShellTest : public ::testing::Test {
protected:
    TempDrives drives{"CD"};
    std::string out;
    StringOutput sink{out};
    StringInput in;
    Interpreter sh{sink, sink, in};

    // Runs the lines as typed at the prompt; what they printed.
    std::string Run(const std::string& lines) {
        out.clear();
        sh.RunLines(lines);
        return out;
    }
    // A DOS text file: LF in the test's text becomes CR LF.
    void Dos(char drive, const std::string& rel, const std::string& text) {
        std::string crlf;
        for (char c : text) {
            if (c == '\n') crlf += '\r';
            crlf += c;
        }
        drives.Write(drive, rel, crlf);
    }
    // A host program: a shell script, executable.
    void Script(char drive, const std::string& rel, const std::string& body) {
        drives.Write(drive, rel, "#!/bin/sh\n" + body + "\n");
        std::filesystem::permissions(drives.Path(drive, rel), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add);
    }
};
