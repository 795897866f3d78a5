// Tab's completion of DOS names, over real files on temporary drives.
#include "shell/completion.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/drives.h"
#include "tests/support/tempdrives.h"

namespace {

class CompletionTest : public ::testing::Test {
protected:
    TempDrives drives{"CD"};
    void SetUp() override {
        for (const char* f : {"BATCH/MENU.BAT", "BATCH/MENUX.BAT", "BATCH/EXECUTE.BAT", "AUTOEXEC.BAT",
                              "a long name.txt", ".hidden", "GAMES/UW2/UW2.EXE"})
            drives.Write('C', f, "x");
        drives.MakeDir('C', "BATCHES");
        drives.MakeDir('D', "TOOLS");
        SetDisk(2);
        ASSERT_EQ(ChDir("C:\\"), 0);
    }
};

}  // namespace

TEST_F(CompletionTest, TheNameBeforeTheCursorIsCompletedFromTheDrives) {
    struct Case {
        const char* word;
        size_t replace;
        const char* insert;
        bool unique;
        std::vector<std::string> choices;
    } const cases[] = {
        // One name: whole, with "\" after a directory and a blank after a file.
        {"auto", 4, "autoexec.bat ", true, {"AUTOEXEC.BAT"}},
        {"AU", 2, "AUTOEXEC.BAT ", true, {"AUTOEXEC.BAT"}},
        {"ga", 2, "games\\", true, {"GAMES\\"}},
        {"C:\\GAMES\\U", 1, "UW2\\", true, {"UW2\\"}},
        {"games\\uw2\\", 0, "UW2.EXE ", true, {"UW2.EXE"}},
        {"d:t", 1, "tools\\", true, {"TOOLS\\"}},
        {"D:", 0, "TOOLS\\", true, {"TOOLS\\"}},
        {"C:\\GAMES\\..\\AUTO", 4, "AUTOEXEC.BAT ", true, {"AUTOEXEC.BAT"}},
        // Several: as much as they share, and every one of them.
        {"bat", 3, "batch", false, {"BATCH\\", "BATCHES\\"}},
        {"batch\\me", 2, "menu", false, {"MENU.BAT", "MENUX.BAT"}},
        {"batch\\Menu", 4, "MENU", false, {"MENU.BAT", "MENUX.BAT"}},
        // Nothing: no such name, a wildcard, a directory that is not there,
        // a hidden file.
        {"zz", 0, "", false, {}},
        {"*.bat", 0, "", false, {}},
        {"nodir\\a", 0, "", false, {}},
        {".h", 0, "", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        Completion got = CompleteDosName(c.word);
        EXPECT_EQ(got.choices, c.choices);
        if (c.choices.empty()) continue;
        EXPECT_EQ(got.replace, c.replace);
        EXPECT_EQ(got.insert, c.insert);
        EXPECT_EQ(got.unique, c.unique);
    }
}

TEST_F(CompletionTest, AHostNameThatIsNoDosNameGoesByItsAlias) {
    FindData fd;
    ASSERT_EQ(FindFirst("C:\\A*.TXT", &fd, 0), 0);
    std::string alias = fd.name;   // as DIR shows it
    FindClose(&fd);
    ASSERT_NE(alias, "A LONG NAME.TXT");
    Completion got = CompleteDosName("C:\\" + alias.substr(0, 2));
    EXPECT_EQ(got.choices, std::vector<std::string>{alias});
    EXPECT_EQ(got.insert, alias + " ");
    EXPECT_TRUE(CompleteDosName("a long").choices.empty());
}

TEST(ChoicesInColumnsTest, ChoicesGoAcrossInColumnsOfSixteen) {
    std::vector<std::string> six = {"A.BAT", "BB\\", "C.TXT", "DDDDDDDD.BAT", "E", "F.EXE"};
    EXPECT_EQ(ChoicesInColumns(six, 80),
              "A.BAT           BB\\             C.TXT           DDDDDDDD.BAT    E\n"
              "F.EXE\n");
    EXPECT_EQ(ChoicesInColumns({"A.BAT", "B.BAT"}, 20), "A.BAT\nB.BAT\n");
}
