// Text files, attributes, deletion, renaming and path splitting on real
// temporary drive directories.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/drives.h"
#include "platform/files.h"
#include "tests/support/smalldisk.h"
#include "tests/support/tempdrives.h"

namespace fs = std::filesystem;

namespace {

class FilesTest : public ::testing::Test {
protected:
    TempDrives td{"CD"};

    // Every line FGets gives with a limit of `n`.
    std::vector<std::string> Lines(const char* dosPath, int n = DOS_PATH_MAX) {
        std::vector<std::string> lines;
        DosFile* f = FOpen(dosPath, "rt");
        if (!f) return {"<cannot open>"};
        std::vector<char> buf(n + 8, '#');
        while (FGets(buf.data(), n, f)) {
            lines.push_back(buf.data());
            for (int i = n; i < n + 8; ++i) EXPECT_EQ(buf[i], '#') << "written past the buffer";
        }
        FClose(f);
        return lines;
    }
    std::vector<std::string> HostNames(char drive, const std::string& rel) {
        std::vector<std::string> names;
        for (auto& e : fs::directory_iterator(td.Path(drive, rel))) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(FilesTest, ReadingDropsCarriageReturnsAndStopsAtCtrlZ) {
    using V = std::vector<std::string>;
    struct { const char* name; std::string bytes; V lines; } cases[] = {
        {"LF only", "one\ntwo\n", V{"one\n", "two\n"}},
        {"CR LF", "one\r\ntwo\r\n", V{"one\n", "two\n"}},
        {"no final line end", "one\r\ntwo", V{"one\n", "two"}},
        {"Ctrl-Z ends the file", "one\r\ntwo\x1a" "three\r\n", V{"one\n", "two"}},
        {"Ctrl-Z after a CR", "one\r\x1a" "two\n", V{"one\r"}},
        {"lone CR kept", "a\rb\r\n\r", V{"a\rb\n", "\r"}},
        {"empty file", "", V{}},
        {"empty lines", "\r\n\n", V{"\n", "\n"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        td.Write('C', "T.TXT", c.bytes);
        EXPECT_EQ(Lines("C:\\T.TXT"), c.lines);
    }
}

TEST_F(FilesTest, LineReadIsBoundedExactlyLikeFgets) {
    std::string longLine(100, 'x');
    td.Write('C', "LONG.TXT", longLine + "\r\nend");
    EXPECT_EQ(Lines("C:\\LONG.TXT", 82),
              (std::vector<std::string>{std::string(81, 'x'), std::string(19, 'x') + "\n", "end"}));
    // A limit that ends just before the line feed leaves it for the next read.
    td.Write('C', "EXACT.TXT", "abc\r\n");
    EXPECT_EQ(Lines("C:\\EXACT.TXT", 4), (std::vector<std::string>{"abc", "\n"}));

    DosFile* f = FOpen("C:\\EXACT.TXT", "r");
    ASSERT_NE(f, nullptr);
    char buf[4] = "zzz";
    EXPECT_EQ(FGets(buf, 1, f), buf);               // room for the NUL only
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(FGets(buf, 0, f), nullptr);
    EXPECT_EQ(FGetC(f), 'a');
    FClose(f);
}

TEST_F(FilesTest, WritingTurnsLineFeedsIntoCrLfAndReplacesTheFileAtClose) {
    td.Write('C', "BATCH/OUT.BAT", "old content that is longer than the new one\r\n");
    chmod(td.Path('C', "BATCH/OUT.BAT").c_str(), 0640);
    DosFile* f = FOpen("c:\\batch\\out.bat", "wt+");
    ASSERT_NE(f, nullptr);
    EXPECT_GE(FPrintf(f, "@echo off\n%c:\n", 'D'), 0);
    EXPECT_GE(FPuts("cd D:\\GAMES", f), 0);
    // Until it is closed a reader sees the old file whole.
    EXPECT_EQ(td.Read('C', "BATCH/OUT.BAT"), "old content that is longer than the new one\r\n");
    EXPECT_EQ(FGetC(f), -1);                         // not open for reading
    EXPECT_EQ(FClose(f), 0);
    EXPECT_EQ(td.Read('C', "BATCH/OUT.BAT"), "@echo off\r\nD:\r\ncd D:\\GAMES");
    EXPECT_EQ(fs::status(td.Path('C', "BATCH/OUT.BAT")).permissions() & fs::perms::all,
              fs::perms(0640));
    EXPECT_EQ(HostNames('C', "BATCH"), (std::vector<std::string>{"OUT.BAT"}));   // no temporary left

    // A new file takes the DOS spelling, upper case.
    f = FOpen("C:\\BATCH\\new.bat", "w");
    ASSERT_NE(f, nullptr);
    FPuts("x\n", f);
    EXPECT_EQ(FClose(f), 0);
    EXPECT_EQ(td.Read('C', "BATCH/NEW.BAT"), "x\r\n");

    f = FOpen("C:\\BATCH\\NEW.BAT", "at");
    ASSERT_NE(f, nullptr);
    FPuts("y\n", f);
    EXPECT_EQ(FClose(f), 0);
    EXPECT_EQ(td.Read('C', "BATCH/NEW.BAT"), "x\r\ny\r\n");
}

TEST_F(FilesTest, AProgramEndingMidWriteLeavesTheOldFileAndNoTemporary) {
    td.Write('C', "MENU/LIST.DAT", "old\r\n");
    pid_t pid = fork();
    if (pid == 0) {
        DosFile* f = FOpen("C:\\MENU\\LIST.DAT", "wt");
        if (f) FPuts("half", f);
        exit(f ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(td.Read('C', "MENU/LIST.DAT"), "old\r\n");
    EXPECT_EQ(HostNames('C', "MENU"), (std::vector<std::string>{"LIST.DAT"}));
}

TEST_F(FilesTest, TemporariesOfAKilledRunAreRemovedByTheNextWrite) {
    char host[256] = "";
    ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
    std::string me = std::string(host).find_first_of("/-") == std::string::npos ? host : "";
    if (me.empty()) GTEST_SKIP() << "the host name holds '/' or '-'";
    // A process that has ended: its number is free again.
    pid_t gone = fork();
    if (gone == 0) _exit(0);
    ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
    std::string alive = std::to_string(getpid());
    std::string dead = std::to_string(gone);
    // Each a file "x" written two hours ago with mkostemp's mode 0600, but:
    // 'u' a user's 0644, 'd' a directory, 'l' a file that has a second name
    // (KEEP.TXT).  Only the exact pattern of a process gone is removed.
    struct { std::string name; bool stays; char kind = 'f'; } cases[] = {
        {".harbourne-" + dead + "-" + me + "-a1b2c3", false},          // killed mid-write
        {".harbourne-" + dead + "-" + me + "-XYZ789", false},
        {".harbourne-" + alive + "-" + me + "-d4e5f6", true},          // being written now
        {".harbourne-" + dead + "-otherhost-g7h8i9", true},            // not this host's
        {".harbourne-" + dead + "-" + me + "x-a1b2c3", true},
        {".harbourne-" + dead + "-" + me + "-a1b2c", true},            // five letters
        {".harbourne-" + dead + "-" + me + "-a1b2c3d", true},          // seven
        {".harbourne-" + dead + "-" + me + "-", true},
        {".harbourne-" + dead + "-" + me + "-my.txt", true},           // not mkostemp's letters
        {".harbourne-+" + dead + "-" + me + "-a1b2c3", true},          // no process number as written
        {".harbourne-0" + dead + "-" + me + "-a1b2c3", true},
        {".harbourne--" + me + "-a1b2c3", true},
        {".harbourne-" + dead + "-" + me + "-shared", true, 'l'},
        {".harbourne-" + dead + "-" + me + "-subdir", true, 'd'},
        {".harbourne-config", true},                                   // a user's files
        {".harbourne-OLD123", true},
        {".harbourne-config.bak", true, 'u'},
        {".harbourne-notes.txt", true},
        {"KEEP.BAT", true},
    };
    td.MakeDir('C', "BATCH");
    struct timespec old[2] = {{time(nullptr) - 7200, 0}, {time(nullptr) - 7200, 0}};
    for (auto& c : cases) {
        std::string path = td.Path('C', "BATCH/" + c.name);
        if (c.kind == 'd') {
            td.MakeDir('C', "BATCH/" + c.name);
            continue;
        }
        td.Write('C', "BATCH/" + c.name, "x");
        if (c.kind == 'l') {
            ASSERT_EQ(link(path.c_str(), td.Path('C', "BATCH/KEEP.TXT").c_str()), 0);
        }
        ASSERT_EQ(chmod(path.c_str(), c.kind == 'u' ? 0644 : 0600), 0);
        ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), old, 0), 0);
    }

    DosFile* f = FOpen("C:\\BATCH\\LASTCHCE.BAT", "wt");
    ASSERT_NE(f, nullptr);
    FPuts("@echo off\n", f);
    ASSERT_EQ(FClose(f), 0);
    std::vector<std::string> expected = {"KEEP.TXT", "LASTCHCE.BAT"};
    for (auto& c : cases)
        if (c.stays) expected.push_back(c.name);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(HostNames('C', "BATCH"), expected);
}

TEST_F(FilesTest, OpeningForWritingFailsWhereDosWould) {
    td.Write('C', "RO.BAT", "keep");
    ASSERT_EQ(SetReadOnly("C:\\RO.BAT"), 0);
    td.MakeDir('C', "DIR");
    // errno tells the reasons apart, for the messages of COPY.
    const struct { const char* path; int why; } refused[] = {
        {"C:\\RO.BAT", EACCES}, {"C:\\DIR", EISDIR},   {"C:\\NOSUCH\\X.BAT", ENOENT}, {"C:\\A?.BAT", EINVAL},
        {"C:\\", EISDIR},       {"E:\\X.BAT", ENOENT}, {"C:\\DIR\\", EISDIR},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.path);
        errno = 0;
        EXPECT_EQ(FOpen(r.path, "wt"), nullptr);
        EXPECT_EQ(errno, r.why);
    }
    EXPECT_EQ(td.Read('C', "RO.BAT"), "keep");
    EXPECT_EQ(RemoveFile("C:\\RO.BAT"), -1);         // read-only: DOS refuses the delete
    EXPECT_EQ(ClearReadOnly("c:\\ro.bat"), 0);
    DosFile* f = FOpen("C:\\RO.BAT", "wt");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(FClose(f), 0);
    EXPECT_EQ(td.Read('C', "RO.BAT"), "");
    EXPECT_EQ(RemoveFile("C:\\RO.BAT"), 0);
    EXPECT_FALSE(td.Exists('C', "RO.BAT"));
    EXPECT_EQ(RemoveFile("C:\\RO.BAT"), -1);
    EXPECT_EQ(ClearReadOnly("C:\\RO.BAT"), -1);
    EXPECT_EQ(FOpen("C:\\X.BAT", "q"), nullptr);
}

// Bytes written and read as they are; a file abandoned, or one that does
// not fit on the disk, leaves the old one and no temporary.
TEST_F(FilesTest, BinaryWritesReplaceWholeOrNotAtAll) {
    const std::string bytes("a\nb\r\n\x1a" "c\0d", 9);
    DosFile* f = FOpen("C:\\BIN.DAT", "wb");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(FWrite(bytes.data(), bytes.size(), f), bytes.size());
    ASSERT_EQ(FClose(f), 0);
    EXPECT_EQ(td.Read('C', "BIN.DAT"), bytes);
    f = FOpen("C:\\BIN.DAT", "rb");
    ASSERT_NE(f, nullptr);
    char buf[32];
    EXPECT_EQ(FRead(buf, sizeof buf, f), bytes.size());
    EXPECT_EQ(std::string(buf, bytes.size()), bytes);
    EXPECT_EQ(FRead(buf, sizeof buf, f), 0u);
    FClose(f);

    f = FOpen("C:\\BIN.DAT", "wb");
    ASSERT_NE(f, nullptr);
    FWrite("new", 3, f);
    FAbandon(f);
    EXPECT_EQ(td.Read('C', "BIN.DAT"), bytes);
    EXPECT_EQ(HostNames('C', ""), std::vector<std::string>{"BIN.DAT"});

    SmallDisk disk(td.Host('D'), 64);
    if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
    td.Write('D', "OLD.DAT", "old");
    f = FOpen("D:\\OLD.DAT", "wb");
    ASSERT_NE(f, nullptr);
    std::string big(256 * 1024, 'x');
    FWrite(big.data(), big.size(), f);
    errno = 0;
    EXPECT_EQ(FClose(f), -1);
    EXPECT_EQ(errno, ENOSPC);
    EXPECT_EQ(td.Read('D', "OLD.DAT"), "old");
    EXPECT_EQ(HostNames('D', ""), std::vector<std::string>{"OLD.DAT"});
}

bool StartsWithCall(const char* line) { return strncmp(line, "call", 4) == 0; }

TEST_F(FilesTest, TruncateBeforeLineKeepsEveryByteBeforeIt) {
    struct { const char* bytes; const char* left; } cases[] = {
        {"set CC=1\r\ncall X.BAT\r\n", "set CC=1\r\n"},
        {"set CC=1\ncall X.BAT\nrest\n", "set CC=1\n"},              // LF line ends, lines after it
        {"set CC=1\r\ncall X.BAT", "set CC=1\r\n"},                   // a last line without its end
        {"call X.BAT\r\n", ""},
        {"set CC=1\r\n\x1a" "call X.BAT\r\n", "set CC=1\r\n\x1a" "call X.BAT\r\n"},   // after Ctrl-Z: no text
        {"set CC=1\r\nset FC=0", "set CC=1\r\nset FC=0"},             // nothing to cut
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        td.Write('C', "LAST.BAT", c.bytes);
        EXPECT_EQ(TruncateBeforeLine("C:\\last.bat", StartsWithCall), 0);
        EXPECT_EQ(td.Read('C', "LAST.BAT"), c.left);
    }
    EXPECT_EQ(TruncateBeforeLine("C:\\MISSING.BAT", StartsWithCall), -1);
    td.Write('C', "REAL.BAT", "call X.BAT\r\n");
    fs::create_symlink(td.Path('C', "REAL.BAT"), td.Path('C', "LINK.BAT"));
    ASSERT_EQ(SetReadOnly("C:\\REAL.BAT"), 0);
    EXPECT_EQ(TruncateBeforeLine("C:\\REAL.BAT", StartsWithCall), -1);
    EXPECT_EQ(TruncateBeforeLine("C:\\LINK.BAT", StartsWithCall), -1);
    EXPECT_EQ(td.Read('C', "REAL.BAT"), "call X.BAT\r\n");
}

TEST_F(FilesTest, TruncateBeforeLineWorksOnAFullDisk) {
    SmallDisk disk(td.Host('D'), 64);
    if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
    td.Write('D', "LAST.BAT", "set CC=1\r\ncall X.BAT\r\n");
    disk.Fill();
    DosFile* f = FOpen("D:\\OTHER.BAT", "wt");
    ASSERT_NE(f, nullptr);
    FPuts("no room\n", f);
    ASSERT_NE(FClose(f), 0) << "the disk is not full";
    EXPECT_EQ(TruncateBeforeLine("D:\\LAST.BAT", StartsWithCall), 0);
    EXPECT_EQ(td.Read('D', "LAST.BAT"), "set CC=1\r\n");
}

TEST_F(FilesTest, FileCanOpenIsTheExistenceTest) {
    td.Write('C', "GAMES/Some Game.exe", "MZ");
    td.MakeDir('C', "GAMES/UW2");
    ASSERT_EQ(mkfifo(td.Path('C', "GAMES/PIPE").c_str(), 0644), 0);
    struct { const char* path; int can; } cases[] = {
        {"C:\\GAMES\\SO89D7~1.EXE", 1},
        {"c:\\games\\some game.exe", 1},
        {"C:\\GAMES\\UW2", 0},                       // a directory cannot be opened
        {"C:\\GAMES\\PIPE", 0},                      // nor a pipe, and it must not hang
        {"C:\\GAMES\\MISSING.EXE", 0},
        {"C:\\MISSING\\X.EXE", 0},
        {"Q:\\X.EXE", 0},
        {"", 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(FileCanOpen(c.path), c.can);
    }
    EXPECT_EQ(FileCanOpen(nullptr), 0);
}

TEST_F(FilesTest, WritingThroughALinkReplacesItsTargetAndKeepsTheLink) {
    td.Write('C', "real.cfg", "old\r\n");
    fs::create_symlink(td.Path('C', "real.cfg"), td.Path('C', "LINK.CFG"));
    DosFile* f = FOpen("C:\\LINK.CFG", "wt");
    ASSERT_NE(f, nullptr);
    FPuts("new\n", f);
    ASSERT_EQ(FClose(f), 0);
    EXPECT_TRUE(fs::is_symlink(td.Path('C', "LINK.CFG")));
    EXPECT_EQ(td.Read('C', "real.cfg"), "new\r\n");
}

TEST_F(FilesTest, RenameKeepsToOneDriveAndNeverOverwrites) {
    td.Write('C', "a long name.txt", "a");
    td.Write('C', "B.TXT", "b");
    EXPECT_EQ(RenameFile("C:\\AL336B~1.TXT", "C:\\B.TXT"), -1);
    EXPECT_EQ(RenameFile("C:\\AL336B~1.TXT", "D:\\A.TXT"), -1);
    EXPECT_EQ(RenameFile("C:\\MISSING.TXT", "C:\\M.TXT"), -1);
    EXPECT_EQ(RenameFile("C:\\B.TXT", "C:\\B*.TXT"), -1);
    EXPECT_EQ(RenameFile("C:\\AL336B~1.TXT", "c:\\a.txt"), 0);
    EXPECT_EQ(td.Read('C', "A.TXT"), "a");
    EXPECT_EQ(td.Read('C', "B.TXT"), "b");
    EXPECT_FALSE(td.Exists('C', "a long name.txt"));
}

TEST_F(FilesTest, SplitPathIntoItsPartsWithinTheirSizes) {
    struct { const char* path; const char* drive; const char* dir; const char* name; const char* ext; int flags; } cases[] = {
        {"C:\\MENU\\SAVEDIR", "C:", "\\MENU\\", "SAVEDIR", "", FN_DRIVE | FN_DIRECTORY | FN_FILENAME},
        {"C:\\MENU\\", "C:", "\\MENU\\", "", "", FN_DRIVE | FN_DIRECTORY},
        {"SAVEDIR.EXE", "", "", "SAVEDIR", ".EXE", FN_FILENAME | FN_EXTENSION},
        {"d:x.y.bat", "d:", "", "x.y", ".bat", FN_DRIVE | FN_FILENAME | FN_EXTENSION},
        {"\\BATCH\\*.BAT", "", "\\BATCH\\", "*", ".BAT", FN_DIRECTORY | FN_FILENAME | FN_EXTENSION | FN_WILDCARDS},
        {"C:\\GAMES\\..", "C:", "\\GAMES\\..", "", "", FN_DRIVE | FN_DIRECTORY},
        {"LONGFILENAME.TEXT", "", "", "LONGFILE", ".TEX", FN_FILENAME | FN_EXTENSION},
        {"", "", "", "", "", 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.path);
        char drive[FN_MAXDRIVE], dir[FN_MAXDIR], name[FN_MAXFILE], ext[FN_MAXEXT];
        EXPECT_EQ(FnSplit(c.path, drive, dir, name, ext), c.flags);
        EXPECT_STREQ(drive, c.drive);
        EXPECT_STREQ(dir, c.dir);
        EXPECT_STREQ(name, c.name);
        EXPECT_STREQ(ext, c.ext);
    }
    // A directory longer than its buffer is cut, and nothing goes past it.
    std::string deep = "C:\\" + std::string(80, 'D') + "\\X.BAT";
    char dir[FN_MAXDIR + 4];
    memset(dir, '#', sizeof dir);
    char name[FN_MAXFILE];
    EXPECT_EQ(FnSplit(deep.c_str(), nullptr, dir, name, nullptr), FN_DRIVE | FN_DIRECTORY | FN_FILENAME | FN_EXTENSION);
    EXPECT_EQ(strlen(dir), size_t(FN_MAXDIR - 1));
    EXPECT_EQ(dir[FN_MAXDIR], '#');
    EXPECT_STREQ(name, "X");
}

}  // namespace
