// Drives, current directories, path resolution, 8.3 aliases and directory
// search, on real temporary drive directories.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/drives.h"
#include "platform/files.h"
#include "platform/process.h"
#include "tests/support/tempdrives.h"

namespace fs = std::filesystem;

namespace {

std::string HostCwd() {
    char buf[PATH_MAX];
    return getcwd(buf, sizeof buf) ? buf : "";
}

std::string Real(const std::string& p) { return fs::canonical(p).string(); }

class DrivesTest : public ::testing::Test {
protected:
    TempDrives td{"CD"};

    std::string Cur(int drive = 0) {
        char buf[DOS_PATH_MAX];
        EXPECT_EQ(GetCurDir(drive, buf, sizeof buf), 0);
        return buf;
    }
    // Names a search returns, in order, with their attributes.
    std::vector<std::string> Find(const char* pattern, int attrib, std::vector<int>* attribs = nullptr) {
        std::vector<std::string> names;
        FindData fd;
        for (int rc = FindFirst(pattern, &fd, attrib); rc == 0; rc = FindNext(&fd)) {
            names.push_back(fd.name);
            if (attribs) attribs->push_back(fd.attrib);
        }
        return names;
    }
    std::string ReadLine(const char* dosPath) {
        DosFile* f = FOpen(dosPath, "r");
        if (!f) return "<cannot open>";
        char buf[DOS_PATH_MAX] = "";
        if (!FGets(buf, sizeof buf, f)) buf[0] = '\0';
        FClose(f);
        return buf;
    }
    // Start over as a program started in `hostDir` would.
    void StartIn(const std::string& hostDir) {
        ASSERT_EQ(chdir(hostDir.c_str()), 0);
        LoadDriveTable(td.DriveTable().c_str());
    }
};

TEST_F(DrivesTest, TableNumbersDrivesAndUnmappedLettersFailCleanly) {
    EXPECT_EQ(NumLogicalDrives(), 4);
    EXPECT_TRUE(DriveMapped(2));
    EXPECT_TRUE(DriveMapped(3));
    EXPECT_FALSE(DriveMapped(0));
    EXPECT_FALSE(DriveMapped(4));
    EXPECT_FALSE(DriveMapped(-1));
    EXPECT_FALSE(DriveMapped(26));
    EXPECT_EQ(DriveHostRoot(3), td.Host('D'));
    EXPECT_EQ(DriveHostRoot(4), "");

    char buf[DOS_PATH_MAX];
    EXPECT_EQ(GetCurDir(5, buf, sizeof buf), -1);       // E:
    EXPECT_EQ(ChDir("E:\\"), -1);
    EXPECT_EQ(MkDir("E:\\X"), -1);
    FindData fd;
    EXPECT_EQ(FindFirst("E:\\*.*", &fd, 0xFF), -1);
    EXPECT_EQ(FOpen("E:\\X.TXT", "wt"), nullptr);
    EXPECT_EQ(FileCanOpen("A:\\X.TXT"), 0);
    DiskFree df;
    EXPECT_EQ(GetDiskFree(5, &df), -1);
    EXPECT_EQ(DiskFreeBytes(4), 0u);
    std::string host;
    EXPECT_FALSE(ResolveDosPath("Z:\\", &host));
    SetDisk(4);
    EXPECT_EQ(GetDisk(), 2);
}

TEST_F(DrivesTest, DriveListSkipsMalformedEntries) {
    std::string drives = "d=" + td.Host('D') + "/;;bad;1=/tmp;Q=;C=" + td.Host('C');
    LoadDriveTable(drives.c_str());
    EXPECT_EQ(DriveHostRoot(3), td.Host('D'));           // lower-case letter, trailing slash
    EXPECT_EQ(DriveHostRoot(2), td.Host('C'));
    EXPECT_FALSE(DriveMapped(16));                       // "Q=" maps nothing
    EXPECT_EQ(NumLogicalDrives(), 4);
    EXPECT_EQ(DriveTableProblems(), (std::vector<std::string>{
        "HARBOURNE_DRIVES: \"bad\" is no drive entry (LETTER=/host/directory); left out",
        "HARBOURNE_DRIVES: \"1=/tmp\" is no drive entry (LETTER=/host/directory); left out",
        "HARBOURNE_DRIVES: \"Q=\" is no drive entry (LETTER=/host/directory); left out",
    }));
    LoadDriveTable(td.DriveTable().c_str());
    EXPECT_TRUE(DriveTableProblems().empty());
}

TEST_F(DrivesTest, DefaultDriveCIsCreatedUnderXdgDataHome) {
    std::string saved = getenv("HARBOURNE_DRIVES");
    const char* xdg = getenv("XDG_DATA_HOME");
    std::string savedXdg = xdg ? xdg : "";
    std::string data = td.Root() + "/xdg";
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    unsetenv("HARBOURNE_DRIVES");
    LoadDriveTable();
    std::string root = DriveHostRoot(2);
    bool isDir = fs::is_directory(data + "/harbourne/C");
    int drives = NumLogicalDrives();
    if (xdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
    setenv("HARBOURNE_DRIVES", saved.c_str(), 1);
    EXPECT_EQ(root, data + "/harbourne/C");
    EXPECT_TRUE(isDir);
    EXPECT_EQ(drives, 3);
}

TEST_F(DrivesTest, StartsOnTheDriveHoldingTheHostWorkingDirectory) {
    td.MakeDir('D', "games/Ultima Underworld");
    StartIn(td.Path('D', "games/Ultima Underworld"));
    EXPECT_EQ(GetDisk(), 3);
    EXPECT_EQ(Cur(), "D:\\GAMES\\UL06BC~1");
    EXPECT_EQ(Cur(3), "C:\\");

    StartIn(td.Root());                                  // outside every drive
    EXPECT_EQ(GetDisk(), 2);
    EXPECT_EQ(Cur(), "C:\\");
    EXPECT_EQ(HostCwd(), Real(td.Host('C')));
}

TEST_F(DrivesTest, ChangeDirectoryKeepsOneDirectoryPerDriveAndTheHostCwdInStep) {
    td.MakeDir('C', "Games/Uw2");
    td.MakeDir('D', "Data");
    td.Write('C', "Games/file.txt", "x");
    struct Case { const char* path; int rc; const char* after; const char* host; } cases[] = {
        {"games", 0, "C:\\GAMES", "Games"},
        {"uw2", 0, "C:\\GAMES\\UW2", "Games/Uw2"},
        {"..", 0, "C:\\GAMES", "Games"},
        {"..\\..\\..\\..", 0, "C:\\", ""},
        {"\\GAMES\\UW2\\", 0, "C:\\GAMES\\UW2", "Games/Uw2"},
        {"\\", 0, "C:\\", ""},
        {"C:GAMES", 0, "C:\\GAMES", "Games"},
        {"FILE.TXT", -1, "C:\\GAMES", "Games"},
        {"NOSUCH", -1, "C:\\GAMES", "Games"},
        {"", -1, "C:\\GAMES", "Games"},
        {"D:\\DATA", 0, "C:\\GAMES", "Games"},       // D's directory, not the current drive
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ChDir(c.path), c.rc);
        EXPECT_EQ(Cur(), c.after);
        EXPECT_EQ(HostCwd(), Real(td.Path('C', c.host)));
    }
    EXPECT_EQ(GetDisk(), 2);
    EXPECT_EQ(HostCwd(), Real(td.Path('C', "Games")));
    EXPECT_EQ(Cur(4), "D:\\DATA");
    SetDisk(3);
    EXPECT_EQ(Cur(), "D:\\DATA");
    EXPECT_EQ(HostCwd(), Real(td.Path('D', "Data")));
    SetDisk(2);
    EXPECT_EQ(HostCwd(), Real(td.Path('C', "Games")));
}

TEST_F(DrivesTest, NoDosPathLeavesItsDrive) {
    td.Write('C', "etc/passwd", "drive file\n");
    td.MakeDir('C', "games");
    ASSERT_EQ(ChDir("\\GAMES"), 0);
    std::string expected = td.Path('C', "etc/passwd");
    for (const char* path : {"C:\\..\\..\\etc\\passwd", "\\..\\ETC\\PASSWD", "..\\..\\..\\etc\\passwd",
                             "C:..\\..\\ETC\\PASSWD", "c:/../../etc/passwd", "..\\.\\..\\ETC\\.\\PASSWD"}) {
        SCOPED_TRACE(path);
        std::string host, dos;
        ASSERT_TRUE(ResolveDosPath(path, &host, &dos));
        EXPECT_EQ(host, expected);
        EXPECT_EQ(dos, "C:\\ETC\\PASSWD");
        EXPECT_EQ(ReadLine(path), "drive file\n");
    }
    ASSERT_EQ(ChDir("\\..\\.."), 0);
    EXPECT_EQ(Cur(), "C:\\");
    EXPECT_EQ(HostCwd(), Real(td.Host('C')));
}

TEST_F(DrivesTest, OverlongPathsAreRefusedAndBuffersKeptWithin) {
    std::string ok = "C:\\" + std::string(DOS_PATH_MAX - 4, 'A');      // 81 characters
    std::string tooLong = ok + "B";                                    // 82
    std::string host;
    EXPECT_TRUE(ResolveDosPath(ok.c_str(), &host));
    EXPECT_FALSE(ResolveDosPath(tooLong.c_str(), &host));
    EXPECT_EQ(FOpen(tooLong.c_str(), "wt"), nullptr);
    EXPECT_EQ(ChDir(tooLong.c_str()), -1);
    FindData fd;
    EXPECT_EQ(FindFirst((tooLong + "\\*.*").c_str(), &fd, 0xFF), -1);

    // A current directory longer than the caller's buffer: cut, NUL ended, -1.
    td.MakeDir('C', "ABCDEFGH/IJKLMNOP");
    ASSERT_EQ(ChDir("\\ABCDEFGH\\IJKLMNOP"), 0);
    char buf[16];
    memset(buf, '#', sizeof buf);
    EXPECT_EQ(GetCurDir(0, buf, 8), -1);
    EXPECT_STREQ(buf, "C:\\ABCD");
    EXPECT_EQ(buf[8], '#');
    EXPECT_EQ(GetCurDir(0, buf, 0), -1);
}

TEST_F(DrivesTest, NamesMatchIgnoringCaseWithExactCaseWinning) {
    td.Write('C', "Docs/readme.txt", "lower\n");
    td.Write('C', "Docs/README.TXT", "upper\n");
    td.Write('C', "Docs/Notes.Txt", "notes\n");
    EXPECT_EQ(ReadLine("C:\\docs\\readme.txt"), "lower\n");
    EXPECT_EQ(ReadLine("C:\\DOCS\\README.TXT"), "upper\n");
    EXPECT_EQ(ReadLine("C:\\DOCS\\NOTES.TXT"), "notes\n");
    EXPECT_EQ(ReadLine("c:\\docs\\notes.txt"), "notes\n");
    // Both cannot show as README.TXT: the one sorting first keeps the name.
    EXPECT_EQ(Find("C:\\DOCS\\*.*", 0), (std::vector<std::string>{"NOTES.TXT", "README.TXT", "RE5D2C~1.TXT"}));
    EXPECT_EQ(ReadLine("C:\\DOCS\\RE5D2C~1.TXT"), "lower\n");
    std::string dos;
    ASSERT_TRUE(ResolveDosPath("c:\\docs\\notes.txt", nullptr, &dos));
    EXPECT_EQ(dos, "C:\\DOCS\\NOTES.TXT");
    ASSERT_TRUE(ResolveDosPath("c:\\docs\\new.txt", nullptr, &dos));
    EXPECT_EQ(dos, "C:\\DOCS\\NEW.TXT");
}

// With no output wanted the call only answers; a trailing separator makes
// that answer "is there such a directory", as the presence search asks it.
TEST_F(DrivesTest, PathEndingInASeparatorIsADirectoryTest) {
    td.Write('C', "Games/Doom/doom.exe", "MZ");
    struct { const char* path; bool found; } cases[] = {
        {"C:\\", true},
        {"C:\\GAMES\\", true},
        {"c:\\games\\doom\\", true},
        {"C:\\GAMES\\DOOM\\DOOM.EXE\\", false},   // a file, not a directory
        {"C:\\GAMES\\QUAKE\\", false},
        {"C:\\NOPE\\DOOM\\", false},
        {"D:\\", true},
        {"Z:\\", false},                          // unmapped
        {"C:\\GAMES\\QUAKE", true},               // a last name need not exist
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ResolveDosPath(c.path, nullptr), c.found);
    }
}

TEST_F(DrivesTest, HostNamesThatAreNo83NamesGetStableAliases) {
    static const std::string longest = std::string(200, 'n') + ".txt";
    struct { const char* host; const char* alias; } cases[] = {
        {longest.c_str(), "NND1C6~1.TXT"},
        {"Long Directory Name", "LO2A65~1"},
        {"archive.tar.gz", "ARB129~1.GZ"},
        {"index.html", "INBAC1~1.HTM"},
        {"longfilename1.dat", "LO35B2~1.DAT"},
        {"longfilename2.dat", "LO1065~1.DAT"},
        {"my+file;1.txt", "MYD1A9~1.TXT"},
        {"trailing.", "TRAE0C~1"},
        {"\xc3\xa9t\xc3\xa9.doc", "T8D9C~1.DOC"},
    };
    for (auto& c : cases) td.Write('C', std::string("w/") + c.host, c.host);
    td.Write('C', "w/FILE.BAT", "");
    std::vector<std::string> names = Find("C:\\W\\*.*", 0);
    for (int round = 0; round < 2; ++round) {     // the same on every listing
        for (auto& c : cases) {
            SCOPED_TRACE(c.host);
            EXPECT_NE(std::find(names.begin(), names.end(), c.alias), names.end());
            DosFile* f = FOpen((std::string("C:\\W\\") + c.alias).c_str(), "r");
            ASSERT_NE(f, nullptr);
            char buf[DOS_PATH_MAX];
            ASSERT_NE(FGets(buf, sizeof buf, f), nullptr);
            EXPECT_EQ(buf, std::string(c.host).substr(0, DOS_PATH_MAX - 1));
            FClose(f);
        }
        names = Find("C:\\W\\*.*", 0);
    }
    EXPECT_EQ(names.size(), std::size(cases) + 1);

    // The alias deletes the entry it names, and only that one.
    EXPECT_EQ(RemoveFile("C:\\W\\LO1065~1.DAT"), 0);
    EXPECT_FALSE(td.Exists('C', "w/longfilename2.dat"));
    EXPECT_TRUE(td.Exists('C', "w/longfilename1.dat"));
    td.MakeDir('C', "w/Another Long Dir");
    EXPECT_EQ(RmDir("C:\\W\\AN3614~1"), 0);
    EXPECT_FALSE(td.Exists('C', "w/Another Long Dir"));
    EXPECT_EQ(ChDir("C:\\W\\LO2A65~1"), -1);     // a file, not a directory
}

TEST_F(DrivesTest, SearchMatchesDosWildcardsAndAttributes) {
    for (const char* n : {"A.BAT", "AB.BAT", "ABC.TXT", "NOEXT", "X", "ro.bat", ".hidden.bat"})
        td.Write('C', std::string("s/") + n, "1234");
    td.MakeDir('C', "s/SUBDIR.BAT");
    chmod(td.Path('C', "s/ro.bat").c_str(), 0444);
    struct { const char* pattern; int attrib; std::vector<std::string> names; } cases[] = {
        {"*.BAT", 0, {"A.BAT", "AB.BAT", "RO.BAT"}},
        {"*.bat", 0xEF, {"HI4C50~1.BAT", "A.BAT", "AB.BAT", "RO.BAT"}},
        {"*.BAT", FA_DIREC, {"A.BAT", "AB.BAT", "SUBDIR.BAT", "RO.BAT"}},
        {"*.*", FA_DIREC, {".", "..", "A.BAT", "AB.BAT", "ABC.TXT", "NOEXT", "SUBDIR.BAT", "X", "RO.BAT"}},
        {"?.BAT", 0, {"A.BAT"}},
        {"??.BAT", 0, {"A.BAT", "AB.BAT", "RO.BAT"}},
        {"*.", 0, {"NOEXT", "X"}},
        {"?", 0, {"X"}},
        {"A*.*", 0, {"A.BAT", "AB.BAT", "ABC.TXT"}},
        {"a*", 0, {"A.BAT", "AB.BAT", "ABC.TXT"}},
        {"noext", 0, {"NOEXT"}},
        {"*.EXE", 0xFF, {}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        std::vector<std::string> names = Find((std::string("C:\\S\\") + c.pattern).c_str(), c.attrib);
        std::vector<std::string> want = c.names;
        EXPECT_EQ(names, want);
    }
    std::vector<int> attribs;
    std::vector<std::string> names = Find("C:\\S\\*.*", 0xFF, &attribs);
    auto attribOf = [&](const char* n) {
        auto it = std::find(names.begin(), names.end(), n);
        return it == names.end() ? -1 : attribs[it - names.begin()];
    };
    EXPECT_EQ(attribOf("RO.BAT") & (FA_RDONLY | FA_DIREC), FA_RDONLY);
    EXPECT_EQ(attribOf("HI4C50~1.BAT") & FA_HIDDEN, FA_HIDDEN);
    EXPECT_EQ(attribOf("SUBDIR.BAT") & FA_DIREC, FA_DIREC);
    EXPECT_EQ(attribOf("A.BAT") & (FA_DIREC | FA_HIDDEN | FA_RDONLY), 0);
    FindData fd;
    ASSERT_EQ(FindFirst("C:\\S\\ABC.TXT", &fd, 0), 0);
    EXPECT_EQ(fd.size, 4);
    EXPECT_EQ(FindNext(&fd), -1);
    EXPECT_EQ(FindNext(&fd), -1);
    // No "." and ".." at a root, as DOS has it.
    EXPECT_EQ(Find("C:\\*.*", FA_DIREC), (std::vector<std::string>{"S"}));
    EXPECT_EQ(FindFirst("C:\\NOSUCH\\*.*", &fd, 0xFF), -1);
}

TEST_F(DrivesTest, SymbolicLinksAreFilesToASearchAndNeverRemovedThrough) {
    td.Write('D', "outside/keep.txt", "keep");
    td.MakeDir('C', "tree");
    fs::create_directory_symlink(td.Path('D', "outside"), td.Path('C', "tree/link"));
    std::vector<int> attribs;
    EXPECT_EQ(Find("C:\\TREE\\*.*", FA_DIREC | FA_HIDDEN | FA_SYSTEM, &attribs),
              (std::vector<std::string>{".", "..", "LINK"}));
    EXPECT_EQ(attribs[2] & FA_DIREC, 0);
    EXPECT_EQ(Find("C:\\TREE\\*.*", 0), (std::vector<std::string>{"LINK"}));
    EXPECT_EQ(RmDir("C:\\TREE\\LINK"), -1);
    EXPECT_EQ(ClearReadOnly("C:\\TREE\\LINK"), 0);
    EXPECT_EQ(RemoveFile("C:\\TREE\\LINK"), 0);      // the link goes, the directory stays
    EXPECT_FALSE(fs::exists(fs::symlink_status(td.Path('C', "tree/link"))));
    EXPECT_EQ(td.Read('D', "outside/keep.txt"), "keep");
}

TEST_F(DrivesTest, MakeAndRemoveDirectories) {
    EXPECT_EQ(MkDir("C:\\NEW"), 0);
    EXPECT_TRUE(fs::is_directory(td.Path('C', "NEW")));
    EXPECT_EQ(MkDir("c:\\new"), -1);                 // already there
    EXPECT_EQ(MkDir("C:\\NOSUCH\\NEW"), -1);
    EXPECT_EQ(MkDir("C:\\A*B"), -1);
    td.Write('C', "NEW/FILE", "x");
    EXPECT_EQ(RmDir("C:\\NEW"), -1);                 // not empty
    EXPECT_EQ(RemoveFile("C:\\NEW"), -1);            // never a directory
    EXPECT_EQ(RemoveFile("C:\\NEW\\FILE"), 0);
    ASSERT_EQ(ChDir("C:\\NEW"), 0);
    EXPECT_EQ(RmDir("C:\\NEW"), -1);                 // the current directory
    ASSERT_EQ(ChDir("\\"), 0);
    EXPECT_EQ(RmDir("C:\\"), -1);
    EXPECT_EQ(RmDir("C:\\NEW"), 0);
    EXPECT_FALSE(td.Exists('C', "NEW"));
}

TEST_F(DrivesTest, FreeSpaceFitsThirtyTwoBitsAndTheExactFigureIsKept) {
    DiskFree df;
    ASSERT_EQ(GetDiskFree(0, &df), 0);
    ASSERT_EQ(GetDiskFree(3, &df), 0);
    unsigned long long product = 1ull * df.availClusters * df.bytesPerSector * df.sectorsPerCluster;
    unsigned long long exact = DiskFreeBytes(2);
    EXPECT_LE(product, 0x7FFFFFFFull);
    EXPECT_GT(df.bytesPerSector, 0u);
    EXPECT_GT(df.sectorsPerCluster, 0u);
    unsigned long long cluster = 1ull * df.bytesPerSector * df.sectorsPerCluster;
    // Others may write to the same disk meanwhile: allow for that.
    unsigned long long capped = std::min(exact, 0x7FFFFFFFull);
    unsigned long long slack = 64ull << 20;
    EXPECT_LE(product, capped + slack);
    EXPECT_GE(product + cluster + slack, capped);
}

TEST_F(DrivesTest, HostPathsMapBackToDosPaths) {
    td.MakeDir('C', "menu");
    td.MakeDir('D', "Long Directory Name");
    struct { std::string host; bool ok; const char* dos; } cases[] = {
        {td.Path('C', "menu/savedir"), true, "C:\\MENU\\SAVEDIR"},
        {td.Host('D'), true, "D:\\"},
        {td.Path('D', "Long Directory Name/x.exe"), true, "D:\\LO2A65~1\\X.EXE"},
        {td.Path('C', "menu/../../D/x"), true, "D:\\X"},
        {td.Root() + "/elsewhere", false, ""},
        {"/", false, ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.host);
        std::string dos;
        EXPECT_EQ(HostToDosPath(c.host, &dos), c.ok);
        if (c.ok) {
            EXPECT_EQ(dos, c.dos);
        }
    }
}

TEST_F(DrivesTest, OwnPathFromDosOrHostPath) {
    td.MakeDir('C', "menu");
    char buf[DOS_PATH_MAX];
    EXPECT_EQ(OwnDosPath("c:\\menu\\savedir", buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "C:\\MENU\\SAVEDIR");
    EXPECT_EQ(OwnDosPath(td.Path('C', "menu/dospilot").c_str(), buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "C:\\MENU\\DOSPILOT");
    EXPECT_EQ(OwnDosPath((td.Root() + "/dospilot").c_str(), buf, sizeof buf), -1);
    EXPECT_EQ(OwnDosPath("Q:\\MENU\\SAVEDIR", buf, sizeof buf), -1);
    EXPECT_EQ(OwnDosPath("C:\\MENU\\SAVEDIR", buf, 8), -1);
    EXPECT_EQ(OwnDosPath(nullptr, buf, sizeof buf), -1);
}

// A bare name is what a host shell ran from its PATH: the host's own word
// (/proc/self/exe) says which file that is, and a link on a drive leading
// to it keeps the program on that drive.
TEST_F(DrivesTest, OwnPathOfABareNameIsTheFileThatRuns) {
    std::string self = fs::read_symlink("/proc/self/exe").string();
    td.MakeDir('C', "menu");
    td.MakeDir('D', "other");
    fs::create_symlink(self, td.Path('C', "menu/tool"));
    td.Write('D', "other/tool", "#!/bin/sh\n");             // the same name, another program
    fs::permissions(td.Path('D', "other/tool"), fs::perms::owner_all);
    const char* saved = getenv("PATH");
    std::string savedPath = saved ? saved : "";
    struct Case {
        std::string path;
        int result;
        const char* dos;
    } const cases[] = {
        {td.Path('D', "other") + ":" + td.Path('C', "menu"), 0, "C:\\MENU\\TOOL"},
        {td.Path('D', "other"), -1, ""},                   // only the other program: this one is on no drive
        {"", -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        setenv("PATH", c.path.c_str(), 1);
        char buf[DOS_PATH_MAX];
        int result = OwnDosPath("tool", buf, sizeof buf);
        setenv("PATH", savedPath.c_str(), 1);
        EXPECT_EQ(result, c.result);
        if (c.result == 0) {
            EXPECT_STREQ(buf, c.dos);
        }
    }
    // Installed beside a drive's files, a bare name needs no PATH at all.
    LoadDriveTable(("C=" + fs::path(self).parent_path().string()).c_str());
    char buf[DOS_PATH_MAX];
    setenv("PATH", "", 1);
    int result = OwnDosPath("whatever", buf, sizeof buf);
    setenv("PATH", savedPath.c_str(), 1);
    ASSERT_EQ(result, 0);
    std::string host;
    ASSERT_TRUE(ResolveDosPath(buf, &host)) << buf;
    EXPECT_EQ(host, self) << buf;
}

}  // namespace
