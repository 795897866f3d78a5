// The system as it is installed: "cmake --install" into a prefix of its own
// and a first start from there; the Debian package, its declared
// dependencies, its contents and its harbourne, unpacked.
#include <elf.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/command.h"
#include "tests/support/pty.h"
#include "tests/support/tempdrives.h"
#include "tests/support/texts.h"

namespace fs = std::filesystem;

namespace {

// What an installed tree holds, below its prefix.
const std::set<std::string> kInstalled = {
    "bin/harbourne",
    "libexec/harbourne/dospilot",
    "libexec/harbourne/savedir",
    "share/doc/harbourne/copyright",
    "share/harbourne/system/EXECUTE.BAT",
    "share/man/man1/dospilot.1.gz",
    "share/man/man1/harbourne.1.gz",
    "share/man/man1/savedir.1.gz",
};

std::set<std::string> FilesBelow(const std::string& dir) {
    std::set<std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (!e.is_directory()) files.insert(fs::relative(e.path(), dir).string());
    return files;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Whether an ELF file still has its symbol table (is not stripped).
bool HasSymbolTable(const std::string& path) {
    std::string elf = ReadFile(path);
    if (elf.size() < sizeof(Elf64_Ehdr)) return false;
    Elf64_Ehdr eh;
    memcpy(&eh, elf.data(), sizeof eh);
    for (int i = 0; i < eh.e_shnum; ++i) {
        size_t at = eh.e_shoff + size_t(i) * eh.e_shentsize;
        if (at + sizeof(Elf64_Shdr) > elf.size()) return false;
        Elf64_Shdr sh;
        memcpy(&sh, elf.data() + at, sizeof sh);
        if (sh.sh_type == SHT_SYMTAB) return true;
    }
    return false;
}

class InstalledTest : public ::testing::Test {
protected:
    TempDrives drives{"C"};
    std::string work = drives.Root() + "/work";
    void SetUp() override { fs::create_directories(work); }
};

// A check that cannot run here (no maintainer, no lintian) is skipped and
// says why; CI (.ci/run sets HARBOURNE_CI) must run it, so there it fails.
bool InCi() { return getenv("HARBOURNE_CI") != nullptr; }

class PackageTest : public InstalledTest {
protected:
    std::string deb;  // the package cpack made into `work`

    void SetUp() override {
        InstalledTest::SetUp();
        if (std::string(HARBOURNE_MAINTAINER).empty()) {
            const char* why = "no maintainer configured (HARBOURNE_MAINTAINER), so no package can be made";
            if (InCi()) FAIL() << why;
            GTEST_SKIP() << why;
        }
        std::string log;
        ASSERT_EQ(RunCommand("cd " + ShellQuote(work) + " && " + ShellQuote(HARBOURNE_CPACK) + " -G DEB --config " +
                             ShellQuote(std::string(HARBOURNE_BIN_DIR) + "/CPackConfig.cmake") + " -B " +
                             ShellQuote(work), &log), 0) << log;
        for (const auto& e : fs::directory_iterator(work))
            if (e.path().extension() == ".deb") deb = e.path().string();
        ASSERT_FALSE(deb.empty()) << log;
    }
};

}  // namespace

TEST_F(InstalledTest, OnlyHarbourneOnTheSearchPathAndAFirstStartFromThere) {
    std::string prefix = work + "/prefix";
    std::string log;
    ASSERT_EQ(RunCommand(ShellQuote(HARBOURNE_CMAKE) + " --install " + ShellQuote(HARBOURNE_BIN_DIR) +
                         " --prefix " + ShellQuote(prefix), &log), 0) << log;
    EXPECT_EQ(FilesBelow(prefix), kInstalled);
    for (const char* program : {"bin/harbourne", "libexec/harbourne/dospilot", "libexec/harbourne/savedir"})
        EXPECT_FALSE(HasSymbolTable(prefix + "/" + program)) << program << " is not stripped";
    EXPECT_TRUE(HasSymbolTable(BuiltProgram("harbourne"))) << "the check sees a symbol table where there is one";

    // The first start takes the programs and EXECUTE.BAT from the package's
    // own directories.
    PtyTerm t({prefix + "/bin/harbourne"}, {"HARBOURNE_DRIVES=" + drives.DriveTable()}, drives.Host('C'));
    ASSERT_TRUE(t.WaitFor("Type MENU /R to build the menu and start it.")) << t.Screen();
    EXPECT_EQ(fs::read_symlink(drives.Path('C', "MENU/DOSPILOT")), prefix + "/libexec/harbourne/dospilot");
    EXPECT_EQ(fs::read_symlink(drives.Path('C', "MENU/SAVEDIR")), prefix + "/libexec/harbourne/savedir");
    EXPECT_EQ(drives.Read('C', "BATCH/EXECUTE.BAT"), Crlf(ReadFile(prefix + "/share/harbourne/system/EXECUTE.BAT")));
    t.Type("menu /r\r");
    ASSERT_TRUE(t.WaitFor("REFRESH MENU ITEM LIST", 20)) << t.Screen();
    t.Type("\033");
    ASSERT_TRUE(t.WaitFor("Enter MENU to return to the menu.", 20)) << t.Screen();
    t.Type("exit 0\r");
    EXPECT_EQ(t.Wait(), 0);
}

TEST_F(PackageTest, DeclaresItsDependenciesAndItsFieldsAndItsHarbourneRuns) {
    std::string depends;
    ASSERT_EQ(RunCommand("dpkg-deb -f " + ShellQuote(deb) + " Depends", &depends), 0) << depends;
    for (const char* library : {"libc6", "libedit2", "libstdc++6", "libtinfo6"})
        EXPECT_NE(depends.find(library), std::string::npos) << depends;
    std::string fields;
    ASSERT_EQ(RunCommand("dpkg-deb -f " + ShellQuote(deb) + " Package Version Maintainer", &fields), 0) << fields;
    EXPECT_EQ(fields, "Package: harbourne\nVersion: " HARBOURNE_VERSION "\nMaintainer: " HARBOURNE_MAINTAINER "\n");

    std::string log;
    std::string root = work + "/root";
    ASSERT_EQ(RunCommand("dpkg-deb -x " + ShellQuote(deb) + " " + ShellQuote(root), &log), 0) << log;
    std::set<std::string> expected;
    for (const std::string& f : kInstalled) expected.insert("usr/" + f);
    expected.insert("usr/share/doc/harbourne/changelog.gz");
    EXPECT_EQ(FilesBelow(root), expected);
    // The changelog names this version and its maintainer.
    std::string changelog;
    ASSERT_EQ(RunCommand("zcat " + ShellQuote(root + "/usr/share/doc/harbourne/changelog.gz"), &changelog), 0);
    EXPECT_EQ(changelog.rfind("harbourne (" HARBOURNE_VERSION ") ", 0), 0u) << changelog;
    EXPECT_NE(changelog.find("\n -- " HARBOURNE_MAINTAINER "  "), std::string::npos) << changelog;
    EXPECT_FALSE(HasSymbolTable(root + "/usr/bin/harbourne"));

    // The compressed pages as man finds them.
    struct Page {
        const char* file;
        const char* name;
    } const pages[] = {
        {"harbourne.1.gz", "harbourne - DOS command interpreter"},
        {"dospilot.1.gz", "dospilot - full-screen program menu"},
        {"savedir.1.gz", "savedir - remember the current DOS drive and directory"},
    };
    for (const Page& p : pages) {
        std::string page = ShellQuote(root + "/usr/share/man/man1/" + p.file), text;
        EXPECT_EQ(RunCommand("LC_ALL=C.UTF-8 MANWIDTH=200 man --warnings -l " + page + " 2>&1 >/dev/null", &text), 0);
        EXPECT_EQ(text, "") << p.file;
        EXPECT_EQ(RunCommand("LC_ALL=C.UTF-8 MANWIDTH=200 man -l " + page, &text), 0);
        EXPECT_NE(text.find(p.name), std::string::npos) << p.file << "\n" << text;
    }

    std::string version;
    EXPECT_EQ(RunCommand(ShellQuote(root + "/usr/bin/harbourne") + " --version", &version), 0);
    EXPECT_EQ(version, "harbourne " HARBOURNE_VERSION "\n");
}

// Debian's own check of the package: no error and no warning.
TEST_F(PackageTest, LintianFindsNoErrorAndNoWarning) {
    if (RunCommand("command -v lintian >/dev/null") != 0) {
        if (InCi()) FAIL() << "lintian is not installed";
        GTEST_SKIP() << "lintian is not installed";
    }
    std::string report, complaints;
    EXPECT_EQ(RunCommand("lintian --fail-on error,warning " + ShellQuote(deb), &report), 0) << report;
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("E: ", 0) == 0 || line.rfind("W: ", 0) == 0) complaints += line + "\n";
    EXPECT_EQ(complaints, "");
}
