// The files that redirection and the file commands leave behind, byte for
// byte: the same command lines run by harbourne and by DOSBox on fresh
// copies of drive C:, then every file and directory of the drive compared,
// name and bytes.  The file commands are the cases where DOSBox's COPY, REN,
// DEL, MD and RD do what MS-DOS does: DOSBox joins files only as /B joins
// them, copies to no wildcard destination, renames without wildcards, and asks before "del *.*" in a way no
// case answers; copy_test.cpp and filecmds_test.cpp hold the rest.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/dosbox.h"
#include "tests/support/pty.h"
#include "tests/support/tempdrives.h"

namespace fs = std::filesystem;

namespace {

struct FileCase {
    const char* name;
    std::map<std::string, std::string> files;   // path in C:\ ('/' between names) -> bytes; "DIR/" a directory
    std::vector<std::string> lines;             // command lines, each run from C:\ (no leading @)
};

void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

std::vector<FileCase> Cases() {
    return {
        {"EchoWritesDosLines",
         {},
         {"echo X>F1.TXT", "echo X>>F1.TXT", "echo Y >F2.TXT", "echo.>F3.TXT", "echo Z>>NEW.TXT"}},
        {"TypeCopiesTheBytesUpToCtrlZ",
         {{"LF.TXT", "hello\nworld"}, {"CRLF.TXT", "a\r\nb\r\n\x1a" "after"}, {"BIN.DAT", "\r\r\n\t\x01\n"}},
         {"type LF.TXT>T1.TXT", "type CRLF.TXT>T2.TXT", "type CRLF.TXT>>T1.TXT", "type BIN.DAT>T3.TXT"}},
        {"TypeAppendedToItsOwnFileCopiesItOnce",
         {{"SELF.TXT", "a\r\nb\r\n"}},
         {"type SELF.TXT>>SELF.TXT", "echo done>DONE.TXT"}},
        {"NamesCutToEightDotThree",
         {},
         {"echo z > NAME.TOOLONGEXT", "echo w > LONGFILENAME.TXT", "echo v >> LONGFILENAME.TXT"}},
        {"CopyOneFileAndIntoADirectory",
         {{"A.TXT", "a\r\n\x1a" "after"}, {"B.TXT", "b\r\n"}, {"SUB/", ""}, {"SUB2/", ""}},
         {"copy A.TXT C.TXT", "copy A.TXT SUB", "copy B.TXT SUB\\", "copy B.TXT SUB\\LONGNAME.TEXT",
          "copy /b A.TXT+B.TXT AB.TXT", "copy *.TXT SUB2"}},
        {"RenameDeleteAndDirectories",
         {{"A.TXT", "a"}, {"B.TXT", "b"}, {"C.DAT", "c"}, {"D.DAT", "d"}, {"FULL/X.TXT", "x"}},
         {"ren A.TXT X.TXT", "ren B.TXT X.TXT", "ren C.DAT LONGNAME.DATA", "del D.DAT", "del NONE.TXT",
          "md NEW", "md NEW\\DEEPER", "md GONE", "rd GONE", "rd FULL", "md FULL"}},
    };
}

void WriteFiles(const TempDrives& drives, const std::map<std::string, std::string>& files) {
    for (const auto& [path, bytes] : files) {
        if (path.back() == '/')
            drives.MakeDir('C', path);
        else
            drives.Write('C', path, bytes);
    }
}

std::map<std::string, std::string> FilesOf(const TempDrives& drives) {
    std::map<std::string, std::string> files;
    std::string root = drives.Host('C');
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        std::string rel = fs::relative(it->path(), root).string();
        files[it->is_directory() ? rel + "/" : rel] = it->is_directory() ? "" : drives.Read('C', rel);
    }
    return files;
}

std::string Escaped(const std::map<std::string, std::string>& files) {
    std::ostringstream s;
    for (const auto& [name, bytes] : files) {
        s << name << ": ";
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

// A generous limit: either side normally ends in well under a second.
constexpr double kRunSeconds = 30;

std::map<std::string, std::string> RunInDosbox(const std::string& dosbox, const FileCase& c) {
    TempDrives drives("C");
    WriteFiles(drives, c.files);
    std::string commands = "c:\n";
    for (const std::string& line : c.lines) commands += line + "\n";
    RunDosbox(dosbox, drives, "C", commands + "exit\n", kRunSeconds);
    return FilesOf(drives);
}

std::map<std::string, std::string> RunInHarbourne(const FileCase& c) {
    TempDrives drives("C");
    WriteFiles(drives, c.files);
    for (const std::string& line : c.lines) {
        PtyTerm run({BuiltProgram("harbourne"), line}, {"HARBOURNE_DRIVES=" + drives.DriveTable()},
                    drives.Host('C'));
        EXPECT_NE(run.Wait(kRunSeconds), -1) << "harbourne did not end: " << line;
    }
    return FilesOf(drives);
}

}  // namespace

class DosboxFilesTest : public ::testing::TestWithParam<FileCase> {};

TEST_P(DosboxFilesTest, SameFilesAsDos) {
    std::string dosbox;
    if (!HaveDosbox(&dosbox)) GTEST_SKIP() << "dosbox is not installed";
    const FileCase& c = GetParam();
    std::map<std::string, std::string> expected = RunInDosbox(dosbox, c);
    TempDrives before("C");
    WriteFiles(before, c.files);
    ASSERT_NE(Escaped(expected), Escaped(FilesOf(before))) << "DOSBox changed nothing";
    EXPECT_EQ(Escaped(RunInHarbourne(c)), Escaped(expected));
}

INSTANTIATE_TEST_SUITE_P(Redirection, DosboxFilesTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<FileCase>& info) { return info.param.name; });
