// The EXAMPLES of the manual pages, each run as the page gives it: through
// the shell, with harbourne found on the search path, in a pseudo-terminal.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/pty.h"
#include "tests/support/tempdrives.h"

namespace fs = std::filesystem;

namespace {

// The lines between .nf and .fi in the page's EXAMPLES, as man shows them.
std::vector<std::string> Examples(const std::string& page) {
    std::ifstream in(std::string(HARBOURNE_SOURCE_DIR) + "/man/" + page);
    std::vector<std::string> lines;
    bool inExamples = false, inText = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(".SH", 0) == 0) inExamples = line == ".SH EXAMPLES";
        else if (inExamples && line == ".nf") inText = true;
        else if (inExamples && line == ".fi") inText = false;
        else if (inText) {
            for (size_t at = line.find("\\e"); at != std::string::npos; at = line.find("\\e", at + 1))
                line.replace(at, 2, "\\");
            lines.push_back(line);
        }
    }
    return lines;
}

void Replace(std::string* text, const std::string& what, const std::string& with) {
    size_t at = text->find(what);
    if (at != std::string::npos) text->replace(at, what.size(), with);
}

class ManPageExamplesTest : public ::testing::Test {
protected:
    TempDrives scratch{"CD"};
    // The user's own data directory: the default drive C: is below it.
    std::string dataHome = scratch.Root() + "/data";
    std::vector<std::string> env{"XDG_DATA_HOME=" + dataHome,
                                 "PATH=" + fs::path(BuiltProgram("harbourne")).parent_path().string() + ":/usr/bin:/bin"};

    void SetUp() override { fs::create_directories(dataHome); }
    // The example line run by /bin/sh, as typed into a host shell where
    // HARBOURNE_DRIVES is not set (the test's drives set it for children).
    PtyTerm Shell(const std::string& line) {
        return PtyTerm({"/usr/bin/env", "-u", "HARBOURNE_DRIVES", "/bin/sh", "-c", line}, env, scratch.Root());
    }
};

}  // namespace

TEST_F(ManPageExamplesTest, TheInterpretersExamples) {
    const std::vector<std::string> examples = Examples("harbourne.1");
    ASSERT_EQ(examples, (std::vector<std::string>{"HARBOURNE_DRIVES='C=/home/ann/dos/c;D=/media/cdrom' harbourne",
                                                   "harbourne MENU /R", "harbourne dir 'C:\\BATCH'"}));

    // Ann's directories are the test's own.
    std::string drives = examples[0];
    Replace(&drives, "/home/ann/dos/c", scratch.Host('C'));
    Replace(&drives, "/media/cdrom", scratch.Host('D'));
    {
        PtyTerm t = Shell(drives);
        ASSERT_TRUE(t.WaitFor("first start; set up drive C: (" + scratch.Host('C') + ")")) << t.Screen();
        ASSERT_TRUE(t.WaitFor("Type MENU /R to build the menu and start it.")) << t.Screen();
        t.Type("dir d:\\\r");
        EXPECT_TRUE(t.WaitFor("Directory of D:\\")) << t.Screen();
        t.Type("exit 0\r");
        EXPECT_EQ(t.Wait(), 0);
    }
    // On the default drives, a new user's first command.
    {
        PtyTerm t = Shell(examples[1]);
        ASSERT_TRUE(t.WaitFor("REFRESH MENU ITEM LIST", 20)) << t.Screen();
        t.Type("\033");
        ASSERT_TRUE(t.WaitFor("Enter MENU to return to the menu.", 20)) << t.Screen();
        EXPECT_EQ(t.Wait(), 1);  // the errorlevel of a menu left
    }
    EXPECT_TRUE(fs::exists(dataHome + "/harbourne/C/MENU/MENULIST.DAT"));
    {
        PtyTerm t = Shell(examples[2]);
        EXPECT_TRUE(t.WaitFor(" Directory of C:\\BATCH")) << t.Screen();
        EXPECT_TRUE(t.WaitFor("RUNPROG  BAT")) << t.Screen();
        EXPECT_EQ(t.Wait(), 0);
    }
}

TEST_F(ManPageExamplesTest, SavedirsExampleComesBackWhereItBegan) {
    // A system set up on an empty drive C: by its first start.
    env.push_back("HARBOURNE_DRIVES=" + scratch.DriveTable());
    {
        PtyTerm setup({BuiltProgram("harbourne")}, env);
        ASSERT_TRUE(setup.WaitFor("Type MENU /R")) << setup.Screen();
        setup.Type("exit 0\r");
        ASSERT_EQ(setup.Wait(), 0) << setup.Screen();
    }
    ASSERT_TRUE(fs::is_symlink(scratch.Path('C', "MENU/SAVEDIR")));
    // The example as a batch file, its program a stand-in that says where it runs.
    std::vector<std::string> example = Examples("savedir.1");
    ASSERT_EQ(example.size(), 5u);
    ASSERT_EQ(example[3], "UW2");
    std::string batch;
    for (const std::string& l : example) batch += l + "\r\n";
    scratch.Write('C', "BATCH/UW2RUN.BAT", batch);
    scratch.Write('D', "GAMES/UW2/UW2", "#!/bin/sh\necho \"UW2 runs in $PWD\"\n");
    fs::permissions(scratch.Path('D', "GAMES/UW2/UW2"), fs::perms::owner_all);
    scratch.Write('C', "WORK/T.BAT", "@echo off\r\ncall UW2RUN\r\necho back in\r\ncd\r\n");

    PtyTerm t({BuiltProgram("harbourne"), "T"}, env, scratch.Path('C', "WORK"));
    EXPECT_TRUE(t.WaitFor("UW2 runs in " + scratch.Path('D', "GAMES/UW2"))) << t.Screen();
    ASSERT_TRUE(t.WaitFor("back in")) << t.Screen();
    EXPECT_EQ(t.Wait(), 0);
    // What "cd" says: the directory it began in.
    int row = 1;
    while (row < 25 && Trim(t.Row(row)) != "back in") ++row;
    EXPECT_EQ(Trim(t.Row(row + 1)), "C:\\WORK") << t.Screen();
}

TEST_F(ManPageExamplesTest, EveryPagesExamplesAreRunHere) {
    // The lines the tests above run; an example added to a page needs its test.
    std::vector<std::pair<std::string, size_t>> run = {{"harbourne.1", 3}, {"savedir.1", 5}, {"dospilot.1", 0}};
    size_t pages = 0;
    for (const auto& e : fs::directory_iterator(std::string(HARBOURNE_SOURCE_DIR) + "/man")) {
        ++pages;
        std::string page = e.path().filename().string();
        auto it = std::find_if(run.begin(), run.end(), [&](const auto& r) { return r.first == page; });
        ASSERT_NE(it, run.end()) << page << " is a page no test here looks at";
        EXPECT_EQ(Examples(page).size(), it->second) << page;
    }
    EXPECT_EQ(pages, run.size());
}
