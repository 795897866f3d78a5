// DIR as MS-DOS 6.22 lists: its columns, switches, DIRCMD and messages.
// DOSBox lists in a layout of its own (no volume lines, other columns and
// dates), so these are MS-DOS's lines; dosbox_diff_test.cpp compares the
// bare listing, which the two share.
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <cctype>

#include "platform/drives.h"
#include "shell/cmdline.h"
#include "shell/dirformat.h"
#include "tests/shell/file_fixture.h"

namespace {

// 05-31-94 6:22a and 01-01-95 12:00a, in UTC.
constexpr time_t kMay94 = 770365320;
constexpr time_t kJan95 = 788918400;

// The listings' times are local: the tests run in UTC.
class DirTest : public FileCmdTest {
protected:
    void SetUp() override {
        const char* tz = getenv("TZ");
        savedTz_ = tz ? tz : "";
        hadTz_ = tz != nullptr;
        setenv("TZ", "UTC", 1);
        tzset();
    }
    void TearDown() override {
        if (hadTz_)
            setenv("TZ", savedTz_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

    void Touch(const std::string& rel, time_t t) {
        struct timespec times[2] = {{t, 0}, {t, 0}};
        utimensat(AT_FDCWD, drives.Path('C', rel).c_str(), times, 0);
    }
    // The drive of every case: two files, a directory with one file, a
    // hidden file (a name with a point first), all of known dates.
    void MakeDrive() {
        Reset({{"COMMAND.COM", std::string(54645, 'c')}, {"AUTOEXEC.BAT", "path c:\\\r\n"}, {"DOS/", ""},
               {"DOS/EDIT.COM", std::string(1234567, 'e')}, {".secret", "s"}});
        for (const char* f : {"COMMAND.COM", "DOS/EDIT.COM", "DOS", ".secret"}) Touch(f, kMay94);
        Touch("AUTOEXEC.BAT", kJan95);
        Touch("", kJan95);                      // the root, which DOS\.. shows
    }

    // What DIR said, with the serial number and the free bytes, which
    // change from run to run, checked for their form and then masked.
    std::string Masked(const std::string& said) {
        std::string out;
        size_t from = 0;
        while (from < said.size()) {
            size_t end = said.find('\n', from);
            std::string line = said.substr(from, end == std::string::npos ? std::string::npos : end - from);
            from = end == std::string::npos ? said.size() : end + 1;
            const std::string serial = " Volume Serial Number is ";
            if (line.rfind(serial, 0) == 0 && IsSerial(line.substr(serial.size())))
                line = serial + "XXXX-XXXX";
            else if (IsFreeLine(line))
                line = "<free> bytes free";
            out += line + (end == std::string::npos ? "" : "\n");
        }
        return out;
    }
    static bool IsSerial(const std::string& s) {
        if (s.size() != 9 || s[4] != '-') return false;
        for (size_t i = 0; i < s.size(); ++i)
            if (i != 4 && !std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
        return s == Upper(s);
    }
    // Blanks, then the figure with its thousands separators, right-aligned
    // in 32 columns (a figure too wide for them runs past with no blank).
    static bool IsFreeLine(const std::string& line) {
        const std::string tail = " bytes free";
        if (line.size() <= tail.size() || line.compare(line.size() - tail.size(), tail.size(), tail) != 0) return false;
        std::string figure = line.substr(0, line.size() - tail.size());
        size_t digits = figure.find_first_not_of(' ');
        bool aligned = figure.size() == 32 || (figure.size() > 32 && digits == 0);
        return aligned && digits != std::string::npos &&
               figure.find_first_not_of("0123456789,", digits) == std::string::npos;
    }

private:
    std::string savedTz_;
    bool hadTz_ = false;
};

const char kHead[] = "\n Volume in drive C has no label\n Volume Serial Number is XXXX-XXXX\n";

}  // namespace

TEST(DirFormatTest, ColumnsAsDosWritesThem) {
    setenv("TZ", "UTC", 1);
    tzset();
    struct {
        DirEntry e;
        bool lower;
        const char* line;
    } cases[] = {
        {{"COMMAND", "COM", FA_ARCH, 54645, kMay94}, false, "COMMAND  COM        54,645 05-31-94   6:22a"},
        {{"DOS", "", FA_DIREC, 0, kJan95}, false, "DOS          <DIR>         01-01-95  12:00a"},
        {{"A", "B", FA_ARCH, 0, kJan95 + 13 * 3600 + 5 * 60}, false, "A        B               0 01-01-95   1:05p"},
        {{"BIG", "DAT", FA_ARCH, 2147483647, kJan95 + 12 * 3600}, true, "big      dat 2,147,483,647 01-01-95  12:00p"},
    };
    for (const auto& c : cases) EXPECT_EQ(ListingLine(c.e, c.lower), c.line);
    EXPECT_EQ(FilesLine(5, 64143), "        5 file(s)         64,143 bytes");
    EXPECT_EQ(FilesLine(1234, 0), "    1,234 file(s)              0 bytes");
    EXPECT_EQ(FreeLine(207650816), "                     207,650,816 bytes free");
    EXPECT_EQ(WideName({"DOS", "", FA_DIREC, 0, 0}, false), "[DOS]");
    EXPECT_EQ(BareName({"EDIT", "COM", FA_ARCH, 0, 0}, true), "edit.com");
    unsetenv("TZ");
    tzset();
}

TEST_F(DirTest, ListsAsDosLists) {
    const std::string head = kHead;
    const std::string root = head + " Directory of C:\\\n\n";
    const std::string autoexec = "AUTOEXEC BAT            10 01-01-95  12:00a\n";
    const std::string command = "COMMAND  COM        54,645 05-31-94   6:22a\n";
    const std::string dos = "DOS          <DIR>         05-31-94   6:22a\n";
    const std::string edit = "EDIT     COM     1,234,567 05-31-94   6:22a\n";
    const std::string dots = ".            <DIR>         05-31-94   6:22a\n"
                             "..           <DIR>         01-01-95  12:00a\n";
    MakeDrive();
    // The hidden file's alias is the platform's to choose.
    FindData fd;
    ASSERT_EQ(FindFirst("C:\\*.*", &fd, FA_HIDDEN), 0);
    ASSERT_NE(fd.attrib & FA_HIDDEN, 0);
    std::string alias = fd.name;
    FindClose(&fd);
    const std::string secret = alias + std::string(17, ' ') + "1 05-31-94   6:22a\n";
    const struct {
        const char* line;
        std::string said;
    } cases[] = {
        {"dir", root + autoexec + command + dos + "        3 file(s)         54,655 bytes\n<free> bytes free\n"},
        {"dir C:\\DOS", head + " Directory of C:\\DOS\n\n" + dots + edit +
                            "        3 file(s)      1,234,567 bytes\n<free> bytes free\n"},
        {"dir *.com /o-s", root + command + "        1 file(s)         54,645 bytes\n<free> bytes free\n"},
        {"dir command", root + command + "        1 file(s)         54,645 bytes\n<free> bytes free\n"},
        {"dir .BAT", root + autoexec + "        1 file(s)             10 bytes\n<free> bytes free\n"},
        {"dir /o", root + dos + autoexec + command + "        3 file(s)         54,655 bytes\n<free> bytes free\n"},
        {"dir /o:-d", root + autoexec + command + dos + "        3 file(s)         54,655 bytes\n<free> bytes free\n"},
        {"dir /a", root + secret + autoexec + command + dos + "        4 file(s)         54,656 bytes\n<free> bytes free\n"},
        {"dir /ah", root + secret + "        1 file(s)              1 bytes\n<free> bytes free\n"},
        {"dir /a-d-h", root + autoexec + command + "        2 file(s)         54,655 bytes\n<free> bytes free\n"},
        {"dir /w", root + "AUTOEXEC.BAT    COMMAND.COM     [DOS]\n        3 file(s)         54,655 bytes\n<free> bytes free\n"},
        {"dir /b", "AUTOEXEC.BAT\nCOMMAND.COM\nDOS\n"},
        {"dir /b /l /ad", "dos\n"},
        {"dir /s /b", "C:\\AUTOEXEC.BAT\nC:\\COMMAND.COM\nC:\\DOS\nC:\\DOS\\EDIT.COM\n"},
        {"dir *.com /s", head + "\n Directory of C:\\\n\n" + command + "        1 file(s)         54,645 bytes\n" +
                             "\n Directory of C:\\DOS\n\n" + edit + "        1 file(s)      1,234,567 bytes\n" +
                             "\n     Total files listed:\n        2 file(s)      1,289,212 bytes\n<free> bytes free\n"},
        {"dir *.exe", root + "File not found\n"},
        {"dir /b *.exe", "File not found\n"},
        {"dir \\NODIR\\*.*", head + "File not found\n"},
        {"dir Q:", "Invalid drive\n"},
        {"dir /Q", "Invalid switch - /Q\n"},
        {"dir /O:X", "Invalid switch - /O:X\n"},
        {"dir A B", "Too many parameters - B\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Masked(Run(c.line)), c.said);
    }
}

// DIRCMD's switches come first; those typed after them win, "/-W" too.
TEST_F(DirTest, DircmdSetsTheSwitchesTheLineMayUndo) {
    MakeDrive();
    sh.SetVar("DIRCMD", "/B /O-N");
    EXPECT_EQ(Run("dir"), "DOS\nCOMMAND.COM\nAUTOEXEC.BAT\n");
    EXPECT_EQ(Run("dir /on *.*"), "AUTOEXEC.BAT\nCOMMAND.COM\nDOS\n");
    sh.SetVar("DIRCMD", "/W");
    EXPECT_EQ(Masked(Run("dir /-w *.bat")), std::string(kHead) + " Directory of C:\\\n\n" +
                                                "AUTOEXEC BAT            10 01-01-95  12:00a\n"
                                                "        1 file(s)             10 bytes\n<free> bytes free\n");
    sh.SetVar("DIRCMD", "/X");
    EXPECT_EQ(Run("dir"), "Invalid switch - /X\n(Error occurred in environment variable)\n");
}

// /P stops after each screenful, says where it goes on, and the listing
// goes on after the key.
TEST_F(DirTest, PauseAfterEachScreenful) {
    Files many;
    for (int i = 0; i < 40; ++i) many["F" + std::to_string(100 + i) + ".TXT"] = "x";
    Reset(many);
    std::string said = RunWithKeys("dir /p", "  ");
    size_t pause = said.find("Press any key to continue . . .\n(continuing C:\\)\n");
    ASSERT_NE(pause, std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.begin() + pause, '\n'), 23);
    EXPECT_NE(said.find("F139     TXT"), std::string::npos);
    EXPECT_NE(said.find("       40 file(s)             40 bytes\n"), std::string::npos);
}

// VOL and DIR show one serial number for a drive.
TEST_F(DirTest, TheSerialNumberIsVols) {
    MakeDrive();
    std::string vol = Run("vol"), dir = Run("dir");
    size_t at = vol.find(" Volume Serial Number is ");
    ASSERT_NE(at, std::string::npos) << vol;
    std::string line = vol.substr(at, vol.find('\n', at) - at + 1);
    EXPECT_NE(dir.find(line), std::string::npos) << dir;
    EXPECT_NE(Run("dir d:").find(" Volume Serial Number is "), std::string::npos);
    EXPECT_EQ(Run("dir d:").find(line), std::string::npos);
}
