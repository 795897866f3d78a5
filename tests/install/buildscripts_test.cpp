// The README's two commands on other machines: scripts/deps with
// everything there, with nothing there and without apt; and a plain
// configure on a machine without the test libraries.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/command.h"
#include "tests/support/tempdrives.h"
#include "tests/support/texts.h"

namespace fs = std::filesystem;

namespace {

class BuildScriptsTest : public ::testing::Test {
protected:
    TempDrives scratch{"C"};
    std::string bin = scratch.Root() + "/bin";          // the PATH's first directory
    std::string calls = scratch.Root() + "/calls";      // what the stand-ins were asked to do
    std::string deps = ShellQuote(std::string(HARBOURNE_SOURCE_DIR) + "/scripts/deps");

    void SetUp() override { fs::create_directories(bin); }
    // A command on the PATH that only notes how it was called.
    void StandIn(const std::string& name, int exitCode = 0) {
        std::ofstream(bin + "/" + name) << "#!/bin/sh\necho \"" << name << " $*\" >> '" << calls << "'\nexit "
                                        << exitCode << "\n";
        fs::permissions(bin + "/" + name, fs::perms::owner_all);
    }
    void Link(const std::string& tool) {
        std::string found;
        ASSERT_EQ(RunCommand("command -v " + tool, &found), 0) << tool;
        found.erase(found.find_last_not_of('\n') + 1);
        fs::create_symlink(found, bin + "/" + tool);
    }
    std::string Calls() const {
        std::ifstream in(calls);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

}  // namespace

TEST_F(BuildScriptsTest, DepsInstallsNothingWhenEverythingIsThere) {
    // The test programs could only be built because everything is there.
    StandIn("apt-get");
    StandIn("sudo");
    std::string out;
    EXPECT_EQ(RunCommand("PATH=" + ShellQuote(bin) + ":\"$PATH\" " + deps, &out), 0) << out;
    EXPECT_EQ(out, "");
    EXPECT_EQ(Calls(), "");
}

TEST_F(BuildScriptsTest, DepsInstallsWhatDpkgDoesNotKnow) {
    StandIn("apt-get");
    StandIn("sudo");
    StandIn("dpkg-query", 1);
    std::string out;
    EXPECT_EQ(RunCommand("PATH=" + ShellQuote(bin) + ":\"$PATH\" " + deps, &out), 0) << out;
    std::string calls = Calls();
    EXPECT_NE(calls.find("apt-get update"), std::string::npos) << calls;
    size_t install = calls.find("apt-get install -y ");
    ASSERT_NE(install, std::string::npos) << calls;
    std::string line = calls.substr(install, calls.find('\n', install) - install) + " ";
    for (const char* package : {" cmake ", " g++ ", " libedit-dev ", " libgtest-dev ", " libvterm-dev "})
        EXPECT_NE(line.find(package), std::string::npos) << package << "\n" << line;
}

TEST_F(BuildScriptsTest, DepsWithoutAptNamesWhatIsMissingAndGoesOn) {
    for (const char* tool : {"sh", "id", "grep"}) Link(tool);
    std::string out;
    EXPECT_EQ(RunCommand("PATH=" + ShellQuote(bin) + " sh " + deps, &out), 0) << out;
    EXPECT_EQ(out, "scripts/deps: no apt on this system; not found: cmake make c++ pkg-config "
                   "(libedit and tinfo are needed, the others for the tests)\n");
    // With the tools there, pkg-config answers for the libraries.
    for (const char* tool : {"cmake", "make", "c++", "pkg-config"}) Link(tool);
    EXPECT_EQ(RunCommand("PATH=" + ShellQuote(bin) + " PKG_CONFIG_LIBDIR=" + ShellQuote(bin) + " sh " + deps, &out),
              0);
    EXPECT_EQ(out, "scripts/deps: no apt on this system; not found: libedit tinfo vterm gtest "
                   "(libedit and tinfo are needed, the others for the tests)\n");
}

TEST_F(BuildScriptsTest, APlainConfigureWithoutTheTestLibrariesBuildsTheProgramsAsRelease) {
    std::string cmake = ShellQuote(HARBOURNE_CMAKE);
    std::string source = ShellQuote(HARBOURNE_SOURCE_DIR);
    // No libvterm: pkg-config sees every library but that one.
    fs::path pc = scratch.Root() + "/pkgconfig";
    fs::create_directories(pc);
    std::string dirs;
    ASSERT_EQ(RunCommand("pkg-config --variable pc_path pkg-config", &dirs), 0);
    std::stringstream path(dirs.substr(0, dirs.find('\n')));
    for (std::string dir; std::getline(path, dir, ':');) {
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(dir, ec))
            if (e.path().extension() == ".pc" && e.path().filename() != "vterm.pc" && !fs::exists(pc / e.path().filename()))
                fs::create_symlink(e.path(), pc / e.path().filename());
    }
    std::string out;
    EXPECT_EQ(RunCommand("PKG_CONFIG_LIBDIR=" + ShellQuote(pc.string()) + " " + cmake + " -S " + source + " -B " +
                         ShellQuote(scratch.Root() + "/novterm"), &out), 0) << out;
    EXPECT_EQ(Count(out, "Tests off: GoogleTest or libvterm not found"), 1u) << out;

    // No GoogleTest: configured and built, two compilers at a time so as to
    // leave the machine to the tests running beside this one.
    std::string build = ShellQuote(scratch.Root() + "/nogtest");
    ASSERT_EQ(RunCommand(cmake + " -S " + source + " -B " + build + " -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON", &out), 0)
        << out;
    EXPECT_EQ(Count(out, "Tests off: GoogleTest or libvterm not found"), 1u) << out;
    std::string cache;
    RunCommand("grep '^CMAKE_BUILD_TYPE:' " + build + "/CMakeCache.txt", &cache);
    EXPECT_EQ(cache, "CMAKE_BUILD_TYPE:STRING=Release\n");
    ASSERT_EQ(RunCommand(cmake + " --build " + build + " -j 2 --target harbourne dospilot savedir", &out), 0) << out;
    EXPECT_FALSE(fs::exists(scratch.Root() + "/nogtest/tests"));
    std::string version;
    EXPECT_EQ(RunCommand(build + "/shell/harbourne --version", &version), 0);
    EXPECT_EQ(version, "harbourne " HARBOURNE_VERSION "\n");
    for (const char* program : {"menu/dospilot", "savedir/savedir"})
        EXPECT_TRUE(fs::is_regular_file(scratch.Root() + "/nogtest/" + program)) << program;
}

TEST_F(BuildScriptsTest, ThePackagesMaintainerComesFromTheBuildersNameAndAddress) {
    std::string source = ShellQuote(HARBOURNE_SOURCE_DIR);
    std::string author;
    RunCommand("git -C " + source + " log -1 '--format=%an <%ae>' 2>/dev/null", &author);
    if (!author.empty()) author.pop_back();
    // No git identity of the user's own in any case but the one that says so.
    const std::string noIdentity = "env -u DEBEMAIL -u DEBFULLNAME HOME=/nonexistent GIT_CONFIG_NOSYSTEM=1 ";
    struct Case {
        std::string how;
        std::string env;      // set before cmake
        std::string options;  // given to cmake
        int exitCode;
        std::string maintainer;  // in the cache; or the message when refused
    } const cases[] = {
        {"Debian's variables", "DEBFULLNAME='Ann Smith' DEBEMAIL=ann@example.org", "", 0, "Ann Smith <ann@example.org>"},
        {"DEBEMAIL with the name", "DEBEMAIL='Ann Smith <ann@example.org>'", "", 0, "Ann Smith <ann@example.org>"},
        {"the option wins", "DEBFULLNAME=Ann DEBEMAIL=ann@example.org", "-DHARBOURNE_MAINTAINER='Bo <bo@example.net>'",
         0, "Bo <bo@example.net>"},
        {"the commit's author", "", "", 0, author},
        {"nobody", "GIT_DIR=/nonexistent", "", 0, ""},
        {"a host that is no domain", "", "-DHARBOURNE_MAINTAINER='Ann <ann@localhost>'", 1,
         "it must read Name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        std::string build = scratch.Root() + "/maintainer";
        fs::remove_all(build);
        std::string out;
        int code = RunCommand(noIdentity + c.env + " " + ShellQuote(HARBOURNE_CMAKE) + " -S " + source + " -B " +
                              ShellQuote(build) + " -DHARBOURNE_TESTS=OFF -DHARBOURNE_BENCH=OFF " + c.options, &out);
        EXPECT_EQ(code == 0 ? 0 : 1, c.exitCode) << out;
        if (c.exitCode != 0) {
            EXPECT_NE(out.find(c.maintainer), std::string::npos) << out;
            continue;
        }
        std::string cache;
        RunCommand("grep '^HARBOURNE_MAINTAINER:' " + ShellQuote(build + "/CMakeCache.txt"), &cache);
        EXPECT_EQ(cache, "HARBOURNE_MAINTAINER:STRING=" + c.maintainer + "\n");
        EXPECT_EQ(Count(out, "Debian package: no maintainer known"), c.maintainer.empty() ? 1u : 0u) << out;
    }
}
