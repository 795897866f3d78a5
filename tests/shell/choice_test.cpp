// CHOICE: what it shows, which keys it takes and the errorlevel it leaves,
// for what DOSBox's CHOICE cannot show (its /T, its quoting and its
// messages differ from MS-DOS's; the rest is compared with DOSBox in
// dosbox_choice_test.cpp).  The timeout runs on the platform's clock,
// replaced here, so that no test waits for it.
#include <deque>
#include <string>
#include <utility>

#include "platform/clock.h"
#include "tests/shell/shell_fixture.h"

namespace {

struct ChoiceCase {
    const char* line;
    const char* keys;       // what the input holds
    const char* output;
    int errorLevel;
};

}  // namespace

TEST_F(ShellTest, ChoiceKeysPromptsAndErrorlevels) {
    const ChoiceCase cases[] = {
        {"choice", "y", "[Y,N]?Y\n", 1},
        {"choice /c:abc Pick one", "xc", "Pick one [A,B,C]?C\n", 3},
        {"choice /cabc /n Pick", "B", "PickB\n", 2},
        {"choice /s /c:aA", "A", "[a,A]?A\n", 2},
        {"choice /c:ab \"Say /n or 1>2\"", "a", "Say /n or 1>2 [A,B]?A\n", 1},
        {"choice /n/c:xy", "y", "Y\n", 2},
        // With /T the default is taken when no key comes: here the input ends.
        {"choice /t:n,5 Go on", "", "Go on [Y,N]?N\n", 2},
        {"choice /c:abc /tb,0", "", "[A,B,C]?B\n", 2},
        {"choice /t:n,9", "y", "[Y,N]?Y\n", 1},
        // The input ends with no default: nobody can answer.
        {"choice", "q", "[Y,N]?\n", 255},
        // Mistakes in the switches.
        {"choice /c:", "y", "CHOICE: invalid choice switch syntax. Expected form: /C[:]choices\n", 255},
        {"choice /t:n", "y", "CHOICE: Incorrect timeout syntax.  Expected form Tc,nn or T:c,nn\n", 255},
        {"choice /t:n,100", "y", "CHOICE: Incorrect timeout syntax.  Expected form Tc,nn or T:c,nn\n", 255},
        {"choice /c:ab /t:c,5", "a", "CHOICE: Timeout default not in specified (or default) choices.\n", 255},
        {"choice /x", "y", "CHOICE: invalid switch - /X\n", 255},
        {"choice one /n two", "y",
         "CHOICE: only one prompt string allowed. Expected Form:\nCHOICE [/C[:]choices] [/N] [/S] [/T[:]c,nn] [text]\n",
         255},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.line);
        StringInput keys(c.keys);
        Interpreter shell(sink, sink, keys);
        out.clear();
        shell.RunLine(c.line);
        EXPECT_EQ(out, c.output);
        EXPECT_EQ(shell.ErrorLevel(), c.errorLevel);
    }
}

TEST_F(ShellTest, ChoiceReadsItsKeyFromARedirectionOrAPipe) {
    drives.Write('C', "KEYS.TXT", "zb");
    EXPECT_EQ(Run("choice /c:ab < KEYS.TXT"), "[A,B]?B\n");
    EXPECT_EQ(sh.ErrorLevel(), 2);
    EXPECT_EQ(Run("echo n| choice Sure"), "Sure [Y,N]?N\n");
    EXPECT_EQ(sh.ErrorLevel(), 2);
    Dos('C', "ASK.BAT", "@echo off\nchoice /c:123 /n Which\nif errorlevel 3 echo three\nif not errorlevel 3 echo not three\n");
    EXPECT_EQ(Run("echo 3| ask"), "Which3\nthree\n");
}

namespace {

// Keys that come after a wait, on the replaced clock: the wait for a key
// before a deadline moves the clock to the key, or to the deadline when
// the key comes later.
class KeysInTime : public Input {
public:
    explicit KeysInTime(std::deque<std::pair<long long, int>> keys) : keys_(std::move(keys)) {}
    ReadResult ReadLine(std::string*) override { return ReadResult::End; }
    int ReadKey() override { return ReadKeyBefore(1LL << 60); }
    int ReadKeyBefore(long long deadlineMs) override {
        if (keys_.empty() || keys_.front().first > deadlineMs) {
            AdvanceClockMs(deadlineMs - MillisNow());
            if (!keys_.empty()) return kNoKeyYet;
            return -1;
        }
        auto [at, key] = keys_.front();
        keys_.pop_front();
        AdvanceClockMs(at - MillisNow());
        return key;
    }

private:
    std::deque<std::pair<long long, int>> keys_;
};

}  // namespace

TEST_F(ShellTest, ChoiceTakesTheDefaultWhenTheTimeIsUp) {
    SetFakeClock(1000000);
    struct {
        const char* what;
        std::deque<std::pair<long long, int>> keys;   // ms after the start, key
        const char* output;
        int errorLevel;
        long long endsAfterMs;
    } cases[] = {
        {"a key in time", {{3000, 'y'}}, "[Y,N]?Y\n", 1, 3000},
        {"a key too late", {{7000, 'y'}}, "[Y,N]?N\n", 2, 5000},
        // A wrong key is refused and does not stop the time.
        {"a wrong key, then none", {{1000, 'x'}, {9000, 'y'}}, "[Y,N]?N\n", 2, 5000},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (auto& k : c.keys) k.first += MillisNow();
        long long from = MillisNow();
        KeysInTime keys(c.keys);
        Interpreter shell(sink, sink, keys);
        out.clear();
        shell.RunLine("choice /t:n,05");
        EXPECT_EQ(out, c.output);
        EXPECT_EQ(shell.ErrorLevel(), c.errorLevel);
        EXPECT_EQ(MillisNow() - from, c.endsAfterMs);
    }
    UseRealClock();
}
