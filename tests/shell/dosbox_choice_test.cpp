// CHOICE in batch files, run by harbourne and by DOSBox's CHOICE with the
// same keys; what they print must agree.  DOSBox reads the keys from the
// same input as the command line (E:\IN.TXT, the keys just after the
// line), harbourne from a redirection (E:\KEYS.TXT).  What DOSBox's CHOICE
// does not have (/T) or does its own way (its messages, quotes) is tested
// against MS-DOS's behaviour in choice_test.cpp.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/dosbox.h"
#include "tests/support/pty.h"
#include "tests/support/tempdrives.h"
#include "tests/support/texts.h"

namespace fs = std::filesystem;

namespace {

struct ChoiceDiff {
    const char* name;
    const char* batch;      // C:\T.BAT, LF line ends; written as CR LF
    const char* keys;       // what the keyboard gives, all of it taken by the batch file
};

void PrintTo(const ChoiceDiff& c, std::ostream* os) { *os << c.name; }

// DOSBox's CHOICE ends no line after the key it takes; MS-DOS's does, and
// so does harbourne's.  So each CHOICE of a case with echo off is followed
// by `echo ~`, and the "~" that DOSBox shows just after the key is moved
// to a line of its own before the two are compared.
const ChoiceDiff kCases[] = {
    {"YesOrNo", "@echo off\nchoice\necho ~\nif errorlevel 2 echo no\nif not errorlevel 2 echo yes\n", "y"},
    {"KeysOfItsOwnAndAWrongKey",
     "@echo off\nchoice /c:abc Pick one\necho ~\nif errorlevel 3 echo three\nif not errorlevel 3 echo less\n", "xc"},
    {"UpperCaseKeyForALowerCaseSet", "@echo off\nchoice /cxyz\necho ~\nif errorlevel 3 echo z\n", "Z"},
    {"NoListOfKeys", "@echo off\nchoice /n /c:ab Pick\necho ~\nchoice /n /c:ab\necho ~\nif errorlevel 2 echo b\n",
     "ab"},
    {"CaseCounts", "@echo off\nchoice /s /c:aA Case\necho ~\nif errorlevel 2 echo upper\n", "bA"},
    {"EchoOnShowsTheLines", "choice /c:12\n", "2"},
    {"AMenuLoop",
     "@echo off\n:menu\necho 1 Play  2 Quit\nchoice /c:12 /n Your choice\necho ~\nif errorlevel 2 goto end\n"
     "echo playing\ngoto menu\n:end\necho bye\n",
     "112"},
};

// Lines without CR and trailing blanks, no blank lines at the end.
std::string Normalise(const std::string& text) {
    std::istringstream in(text);
    std::string line, out;
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        out += line + "\n";
    }
    while (out.size() >= 2 && out.compare(out.size() - 2, 2, "\n\n") == 0) out.pop_back();
    return out == "\n" ? "" : out;
}

constexpr double kRunSeconds = 30;

// What DOSBox printed between the command line typed and the "exit" after it.
std::string RunInDosbox(const std::string& dosbox, const ChoiceDiff& c) {
    TempDrives drives("CE");
    drives.Write('C', "T.BAT", Crlf(c.batch));
    drives.Write('E', "IN.TXT", std::string("t\r\n") + c.keys + "exit\r\n");
    RunDosbox(dosbox, drives, "CE", "c:\ncommand < E:\\IN.TXT > E:\\OUT.TXT\nexit\n", kRunSeconds);
    std::string shown = ShownAfter(drives.Read('E', "OUT.TXT"), "C:\\>t\n");
    for (size_t at = shown.find('~'); at != std::string::npos; at = shown.find('~', at + 2)) shown.insert(at, "\n");
    return Normalise(shown);
}

std::string RunInHarbourne(const ChoiceDiff& c) {
    TempDrives drives("CE");
    drives.Write('C', "T.BAT", Crlf(c.batch));
    drives.Write('E', "KEYS.TXT", c.keys);
    PtyTerm run({BuiltProgram("harbourne"), "t < E:\\KEYS.TXT > E:\\OUT.TXT"},
                {"HARBOURNE_DRIVES=" + drives.DriveTable()}, drives.Host('C'));
    EXPECT_NE(run.Wait(kRunSeconds), -1) << "harbourne did not end";
    return Normalise(drives.Read('E', "OUT.TXT"));
}

}  // namespace

class DosboxChoiceTest : public ::testing::TestWithParam<ChoiceDiff> {};

TEST_P(DosboxChoiceTest, SameAsDosbox) {
    std::string dosbox;
    if (!HaveDosbox(&dosbox)) GTEST_SKIP() << "dosbox is not installed";
    const ChoiceDiff& c = GetParam();
    std::string expected = RunInDosbox(dosbox, c);
    ASSERT_FALSE(expected.empty()) << "DOSBox wrote nothing for: " << c.batch;
    EXPECT_EQ(RunInHarbourne(c), expected) << c.batch;
}

INSTANTIATE_TEST_SUITE_P(Choice, DosboxChoiceTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ChoiceDiff>& info) { return info.param.name; });
