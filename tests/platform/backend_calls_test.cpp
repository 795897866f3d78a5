// What the layer asks of its backend: taking the screen over on the first
// drawing, showing it before every wait, the bell, standard output and the
// restore on exit.  A recording backend stands in for the terminal.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/backendchoice.h"
#include "platform/console.h"
#include "platform/headless.h"
#include "platform/keyboard.h"
#include "platform/process.h"
#include "platform/speaker.h"

namespace {

class RecordingBackend : public Backend {
public:
    std::vector<std::string> calls;
    std::vector<int> keysToDeliver;   // one per WaitInput(-1)

    void Activate() override { calls.push_back("activate"); }
    void Present(const TermFrame&) override { calls.push_back("present"); }
    void WaitInput(int ms, KeyQueue& keys) override {
        calls.push_back("wait " + std::to_string(ms));
        if (ms < 0 && !keysToDeliver.empty()) {
            KeyQueuePush(keys, keysToDeliver.front());
            keysToDeliver.erase(keysToDeliver.begin());
        }
    }
    void Poll(KeyQueue&) override { calls.push_back("poll"); }
    void Bell() override { calls.push_back("bell"); }
    void Sleep(int ms) override { calls.push_back("sleep " + std::to_string(ms)); }
    void SleepUntilKey(int ms, KeyQueue&) override { calls.push_back("sleep until key " + std::to_string(ms)); }
    void Restore() override {
        calls.push_back("restore");
        std::fprintf(stderr, "restored\n");
    }
    void Write(const char* data, int len) override { calls.push_back("write " + std::string(data, (size_t)len)); }
};

class BackendCallsTest : public ::testing::Test {
protected:
    void SetUp() override {
        headless::Start();   // a clean layer and a fake clock
        SetBackend(&backend);
    }
    void TearDown() override { headless::Stop(); }
    RecordingBackend backend;
    using Calls = std::vector<std::string>;
};

TEST_F(BackendCallsTest, FirstDrawingTakesTheScreenOverOnce) {
    TextColor(14);
    GetTextAttr();
    unsigned char cell[2];
    GetText(1, 1, 1, 1, cell);
    WhereX();
    EXPECT_EQ(backend.calls, Calls{});
    GotoXY(3, 3);
    CPuts("a");
    ClrEol();
    EXPECT_EQ(backend.calls, Calls{"activate"});
}

TEST_F(BackendCallsTest, OutputBeforeTheScreenIsInUseGoesToTheBackend) {
    StdPrintf("%d items\n", 3);
    EXPECT_EQ(backend.calls, Calls{"write 3 items\n"});
}

TEST_F(BackendCallsTest, EveryWaitShowsTheScreenFirst) {
    backend.keysToDeliver = {KEY_ENTER};
    EXPECT_EQ(KeyWait(40), 0);
    EXPECT_EQ(BiosKey(), KEY_ENTER);
    Delay(25);
    EXPECT_EQ(KbHit(), 0);
    EXPECT_EQ(backend.calls,
              (Calls{"present", "wait 40", "present", "wait -1", "present", "sleep 25", "poll", "present"}));
}

// A user who types a key once he sees the screen.
class AnsweringBackend : public RecordingBackend {
public:
    int answers = 1;
    bool seen = false;
    void Present(const TermFrame& frame) override {
        RecordingBackend::Present(frame);
        seen = true;
    }
    void Poll(KeyQueue& keys) override {
        RecordingBackend::Poll(keys);
        if (seen && answers > 0) {
            KeyQueuePush(keys, KEY_ENTER);
            --answers;
        }
    }
};

// A loop that throws the waiting keys away (a screen's start) shows the
// screen at its last poll: the key typed in answer to it is kept.
TEST_F(BackendCallsTest, AKeyTypedOnceTheScreenIsShownOutlivesTheDiscardBeforeIt) {
    AnsweringBackend user;
    SetBackend(&user);
    CPuts("Choose:");
    int discarded = 0;
    while (KbHit()) {
        BiosKey();
        ++discarded;
    }
    EXPECT_EQ(discarded, 0);
    ASSERT_EQ(KbHit(), 1);
    EXPECT_EQ(BiosKey(), KEY_ENTER);
}

TEST_F(BackendCallsTest, ToneAndBellCharacterRingTheBell) {
    Sound(750);
    NoSound();
    PutCh('\a');
    EXPECT_EQ(backend.calls, (Calls{"bell", "activate", "bell"}));
}

// The wait of a sounding tone is one that a key ends; with a key already
// waiting there is none.  Other delays sleep their whole length.
TEST_F(BackendCallsTest, OnlyTheWaitOfAToneGivesWayToKeys) {
    Sound(750);
    Delay(200);
    NoSound();
    Delay(25);
    EXPECT_EQ(backend.calls, (Calls{"bell", "present", "sleep until key 200", "present", "sleep 25"}));
    backend.calls.clear();
    PushKeyCode(KEY_ESCAPE);
    Sound(750);
    Delay(200);
    NoSound();
    EXPECT_EQ(backend.calls, Calls{"present"}) << "a tone within 200 ms of the one before rings no bell";
}

TEST_F(BackendCallsTest, DefaultBackendIsTheTerminal) {
    SetBackend(nullptr);
    EXPECT_EQ(CurrentBackend(), TerminalBackend());
    SetBackend(&backend);
    EXPECT_EQ(CurrentBackend(), &backend);
}

TEST_F(BackendCallsTest, ExitProgramRestoresAndExitsWithItsCode) {
    EXPECT_EXIT(
        {
            headless::Stop();
            SetBackend(&backend);
            ExitProgram(3);
        },
        ::testing::ExitedWithCode(3), "restored");
}

}  // namespace
