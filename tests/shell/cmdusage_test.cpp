// The usage texts: one for every command of the table, shown by `NAME /?`
// where DOS shows it, and by HELP.
#include <string>

#include "shell/cmdline.h"
#include "shell/cmdusage.h"
#include "shell/commands.h"
#include "tests/shell/shell_fixture.h"

// The table of commands grows; each new command needs its text, which
// names it, and fits the 80 columns of the screen (its first line in the
// list of HELP, after a column of names ten wide).
TEST(CommandUsage, EveryCommandOfTheTableHasAUsageTextThatNamesIt) {
    for (const CommandEntry& entry : AllCommands()) {
        SCOPED_TRACE(entry.name);
        const char* text = UsageText(entry.name);
        ASSERT_NE(text, nullptr);
        std::string t = text;
        std::string name = Upper(entry.name);
        bool syntax = t.find("\n" + name + " ") != std::string::npos || t.find("\n" + name + "\n") != std::string::npos;
        EXPECT_TRUE(syntax) << "no syntax line for it:\n" << t;
        EXPECT_EQ(t.back(), '\n');
        EXPECT_LE(UsageSummary(entry.name).size(), 69u);
        size_t from = 0;
        for (size_t end; (end = t.find('\n', from)) != std::string::npos; from = end + 1)
            EXPECT_LE(end - from, 79u) << t.substr(from, end - from);
    }
}

TEST_F(ShellTest, SlashQuestionMarkShowsTheUsageWhereDosShowsIt) {
    Dos('C', "HELPME.BAT", "@echo off\ndir /?\necho done\n");
    struct {
        const char* line;
        const char* usageOf;        // nullptr: the command runs
        const char* printed;        // when it runs
    } cases[] = {
        {"dir /?", "dir", nullptr},
        {"dir/?", "dir", nullptr},
        {"dir x /?", "dir", nullptr},
        {"dir /w/?", "dir", nullptr},
        {"chdir /?", "cd", nullptr},
        {"set x=/?", "set", nullptr},
        {"rem /?", "rem", nullptr},
        {"rem some words /?", "rem", nullptr},
        {"if exist x /?", "if", nullptr},
        {"find /?", "find", nullptr},
        {"echo /?", "echo", nullptr},
        // Where it is text, not a switch.
        {"echo Type /? for help", nullptr, "Type /? for help\n"},
        {"echo hi/?", nullptr, "hi/?\n"},
        {"if \"/?\"==\"/?\" echo same", nullptr, "same\n"},
        {"rem \"/?\"", nullptr, ""},
        {"set x=a/?b", nullptr, ""},
        {"helpme", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::string shown = Run(c.line);
        if (c.usageOf) {
            EXPECT_EQ(shown, UsageText(c.usageOf));
        } else if (c.printed) {
            EXPECT_EQ(shown, c.printed);
        }
    }
    EXPECT_EQ(Run("helpme"), std::string(UsageText("dir")) + "done\n");
    // A program of DOS's own ends with 0 after its usage; an internal
    // command leaves the errorlevel as it was.
    sh.SetErrorLevel(7);
    Run("cd /?");
    EXPECT_EQ(sh.ErrorLevel(), 7);
    Run("sort /?");
    EXPECT_EQ(sh.ErrorLevel(), 0);
}

TEST_F(ShellTest, HelpListsEveryCommandAndShowsTheUsageOfOne) {
    std::string list = Run("help");
    EXPECT_EQ(sh.ErrorLevel(), 0);
    for (const CommandEntry& entry : AllCommands()) {
        std::string name = Upper(entry.name);
        std::string line = name + std::string(10 - name.size(), ' ') + UsageSummary(name) + "\n";
        EXPECT_NE(list.find("\n" + line), std::string::npos) << line << "not in:\n" << list;
    }
    EXPECT_EQ(Run("help dir"), UsageText("dir"));
    EXPECT_EQ(Run("HELP Chdir"), UsageText("cd"));
    EXPECT_EQ(Run("help /?"), UsageText("help"));
    EXPECT_EQ(Run("help nosuch"), "No help is available for NOSUCH\n");
    EXPECT_EQ(sh.ErrorLevel(), 1);
}
