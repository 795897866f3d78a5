// The manual pages as man shows them: rendered without a warning, and
// saying what each program is.
#include <string>

#include <gtest/gtest.h>

#include "tests/support/command.h"

TEST(ManPageTest, EachPageRendersWithoutWarnings) {
    struct Case {
        const char* page;
        const char* name;
    } const cases[] = {
        {"harbourne.1", "harbourne - DOS command interpreter and program menu system for the terminal"},
        {"dospilot.1", "dospilot - full-screen program menu of the Harbourne system"},
        {"savedir.1", "savedir - remember the current DOS drive and directory for the Harbourne menu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        std::string page = ShellQuote(std::string(HARBOURNE_SOURCE_DIR) + "/man/" + c.page);
        std::string warnings;
        EXPECT_EQ(RunCommand("groff -ww -man -z " + page, &warnings), 0);
        EXPECT_EQ(warnings, "");
        EXPECT_EQ(RunCommand("LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l " + page + " >/dev/null", &warnings), 0);
        EXPECT_EQ(warnings, "");
        std::string text;
        EXPECT_EQ(RunCommand("LC_ALL=C.UTF-8 MANWIDTH=200 man -l " + page + " | col -b", &text), 0);
        EXPECT_NE(text.find(c.name), std::string::npos) << text;
    }
}

TEST(ManPageTest, TheInterpretersPageNamesEveryOptionOfItsHelp) {
    std::string text;
    ASSERT_EQ(RunCommand("LC_ALL=C.UTF-8 MANWIDTH=200 man -l " + ShellQuote(std::string(HARBOURNE_SOURCE_DIR) + "/man/harbourne.1") +
                         " | col -b", &text), 0);
    for (const char* part : {"--help, -h, /?", "--version", "HARBOURNE_DRIVES", "XDG_DATA_HOME",
                             "/harbourne/history", "HARBOURNE_DOSBOX", "/harbourne/dosbox.conf", "/usr/libexec/harbourne/", "/usr/share/harbourne/system/EXECUTE.BAT"})
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
}
