// The built-in commands of the system's settings, as MS-DOS 6.22 has them
// (DOSBox's interpreter has none of these to compare with): DATE, TIME,
// PROMPT, BREAK, VERIFY, CHCP, CTTY, VOL and LH.
#include <cctype>
#include <ctime>

#include "platform/clock.h"
#include "platform/drives.h"
#include "tests/shell/shell_fixture.h"

namespace {

// Saturday 26 December 2026, 15:27:11 local time.
long ASaturdayAfternoon() {
    struct tm t {};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 11;
    t.tm_mday = 26;
    t.tm_hour = 15;
    t.tm_min = 27;
    t.tm_sec = 11;
    t.tm_isdst = -1;
    return static_cast<long>(mktime(&t));
}

class SystemCmdsTest : public ShellTest {
protected:
    void SetUp() override { SetFakeClock(ASaturdayAfternoon()); }
    void TearDown() override { UseRealClock(); }
};

}  // namespace

TEST_F(SystemCmdsTest, DateAndTimeShowTheClockAndNeverSetIt) {
    const std::string date = "Current date is Sat 12-26-2026\n", askDate = "Enter new date (mm-dd-yy): ";
    const std::string time = "Current time is  3:27:11.00p\n", askTime = "Enter new time: ";
    const std::string dateKept = "This computer's date is not changed here\n";
    const std::string timeKept = "This computer's time is not changed here\n";
    struct Case { const char* line; const char* typed; std::string said; } cases[] = {
        {"date", "\n", date + askDate + "\n"},
        {"date", "", date + askDate + "\n"},                      // the input ends
        {"date", "13-01-26\n12-31-26\n", date + askDate + "13-01-26\nInvalid date\n" + askDate + "12-31-26\n" + dateKept},
        {"date 2/29/2028", "", dateKept},
        {"DATE 12.31.99", "", dateKept},
        {"date 02-29-2027", "\n", "Invalid date\n" + askDate + "\n"},
        {"date 1-1-1979", "\n", "Invalid date\n" + askDate + "\n"},
        {"date /T", "\n", "Invalid date\n" + askDate + "\n"},   // no such switch in MS-DOS 6.22
        {"date 12-26", "\n", "Invalid date\n" + askDate + "\n"},
        {"time", "\n", time + askTime + "\n"},
        {"time", "25:00\n9\n", time + askTime + "25:00\nInvalid time\n" + askTime + "9\n" + timeKept},
        {"time 12:30p", "", timeKept},
        {"time 23:59:59.99", "", timeKept},
        {"time 13:00p", "\n", "Invalid time\n" + askTime + "\n"},
        {"time 1:2:3.4:5", "\n", "Invalid time\n" + askTime + "\n"},
        {"time 10:60", "\n", "Invalid time\n" + askTime + "\n"},
    };
    for (const Case& c : cases) {
        in.Append(c.typed);
        EXPECT_EQ(Run(c.line), c.said) << c.line;
        EXPECT_EQ(in.Pending(), "") << c.line;
    }
}

TEST_F(SystemCmdsTest, PromptCodes) {
    drives.MakeDir('C', "GAMES");
    Run("cd \\games");
    struct Case { const char* codes; const char* prompt; } cases[] = {
        {"$p$g", "C:\\GAMES>"},
        {"$P$G", "C:\\GAMES>"},
        {"$n$q$l$b$$x", "C=<|$x"},
        {"[$p]$_$g", "[C:\\GAMES]\n>"},
        {"$e[1m$p$e[0m", "\033[1mC:\\GAMES\033[0m"},
        {"ab$hc", "ac"},
        {"$t", "15:27:11.00"},
        {"$d", "Sat 12-26-2026"},
        {"$v", "Harbourne command interpreter"},
        {"x$z$", "x"},                              // no such code, and a $ at the end
        {"=$g", ">"},
    };
    for (const Case& c : cases) {
        Run(std::string("prompt ") + c.codes);
        EXPECT_EQ(sh.Prompt(), c.prompt) << c.codes;
    }
    std::string value;
    EXPECT_TRUE(sh.GetVar("PROMPT", &value));
    Run("prompt");
    EXPECT_FALSE(sh.GetVar("PROMPT", &value));
    EXPECT_EQ(sh.Prompt(), "C:\\GAMES>");
    // Batch files show their lines after it, and so does the prompt loop.
    Dos('C', "GAMES/SHOW.BAT", "prompt [$p]\nrem shown\n");
    EXPECT_EQ(Run("show"), "C:\\GAMES>prompt [$p]\n\n[C:\\GAMES]rem shown\n\n");
    Run("prompt $p$_$g");
    in.Append("exit\n");
    out.clear();
    sh.RunPrompt();
    EXPECT_EQ(out, "C:\\GAMES\n>");
}

TEST_F(SystemCmdsTest, BreakVerifyAndChcp) {
    struct Case { const char* lines; const char* said; } cases[] = {
        {"break", "BREAK is off\n"},
        {"break on\nbreak", "BREAK is on\n"},
        {"BREAK OFF\nbreak", "BREAK is off\n"},
        {"break maybe", "Must specify ON or OFF\n"},
        {"verify", "VERIFY is off\n"},
        {"verify ON\nverify", "VERIFY is on\n"},
        {"verify off\nverify", "VERIFY is off\n"},
        {"verify 1", "Must specify ON or OFF\n"},
        {"break on\nverify", "VERIFY is off\n"},     // two switches of their own
        {"chcp", "Active code page: 437\n"},
        {"chcp 437", ""},
        {"chcp 850", "Invalid code page\n"},
        {"chcp x", "Invalid code page\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(Run(c.lines), c.said) << c.lines;
}

TEST_F(SystemCmdsTest, CttyNulLosesTheConsoleUntilCttyCon) {
    Script('C', "HOST", "echo host says; read line; echo read [$line]");
    Dos('C', "QUIET.BAT", "@echo off\nctty nul\necho lost\nnosuchprogram\npause\nhost\nctty con\necho back\n");
    in.Append("k");
    struct Case { const char* lines; const char* said; } cases[] = {
        {"quiet", "back\n"},
        {"ctty nul\necho lost\nctty con\necho back", "back\n"},
        {"ctty NUL:\nctty CON:\necho back", "back\n"},
        {"ctty nul\necho shown anyway>con\nctty con", "shown anyway\n"},   // CON is still the screen
        {"ctty aux", "Invalid device\n"},
        {"ctty com1", "Invalid device\n"},
        {"ctty", "Required parameter missing\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(Run(c.lines), c.said) << c.lines;
    EXPECT_EQ(in.Pending(), "k");                   // nothing read from the console while it was NUL
    EXPECT_EQ(Run("pause"), "Press any key to continue . . .\n");
    EXPECT_EQ(in.Pending(), "");
}

TEST_F(SystemCmdsTest, VolShowsTheDrivesOwnSerialNumber) {
    std::string c = VolumeSerialNumber(2), d = VolumeSerialNumber(3);
    ASSERT_EQ(c.size(), 9u) << c;
    for (size_t i = 0; i < c.size(); ++i)
        EXPECT_TRUE(i == 4 ? c[i] == '-' : std::isxdigit(static_cast<unsigned char>(c[i])) && !std::islower(c[i])) << c;
    EXPECT_NE(c, d);
    struct Case { const char* line; std::string said; } cases[] = {
        {"vol", "\n Volume in drive C has no label\n Volume Serial Number is " + c + "\n"},
        {"vol d:", "\n Volume in drive D has no label\n Volume Serial Number is " + d + "\n"},
        {"D:\nvol", "\n Volume in drive D has no label\n Volume Serial Number is " + d + "\n"},
        {"vol q:", "Invalid drive\n"},
        {"vol games", "Invalid drive\n"},
    };
    for (const Case& k : cases) EXPECT_EQ(Run(k.line), k.said) << k.line;
}

TEST_F(SystemCmdsTest, LoadHighRunsItsProgram) {
    Script('C', "TSR", "echo tsr [$*]");
    struct Case { const char* line; const char* said; } cases[] = {
        {"lh tsr a b", "tsr [a b]\n"},
        {"loadhigh tsr", "tsr []\n"},
        {"LH /L:1,200;2 /S tsr /x", "tsr [/x]\n"},
        {"lh /s echo built in too", "built in too\n"},
        {"lh", ""},
        {"lh nosuch", "Bad command or file name\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(Run(c.line), c.said) << c.line;
}
