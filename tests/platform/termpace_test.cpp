// The output's pace against a terminal behind links of several speeds,
// simulated millisecond by millisecond: a screen that draws a frame every
// 25 ms (as the screen saver does) and, at one moment, the frame that
// answers a key.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <string>

#include "platform/termpace.h"

namespace {

struct LinkRun {
    long long keyShownAfterMs = -1;   // from the key to the last byte of its frame shown
    long long mostOnTheWay = 0;       // bytes written and not yet shown, at most, in the 10 s before the key
    long long firstAnswerMs = -1;
    int held = 0;                     // frames held back
    int questions = 0;
};

struct Link {
    int bytesPerSecond;
    int latencyMs;                    // each way
    bool answers = true;
    long long answersUntilMs = -1;    // from then on answers are lost (-1: never)
};

// The program writes a frame of `frameBytes` every 25 ms; at `keyMs` a key
// comes and from then on the frame to write is the key's, `keyBytes` long,
// once.  A held frame goes when the terminal's answer arrives.
LinkRun Simulate(const Link& link, int frameBytes, int keyBytes, long long keyMs, long long endMs) {
    OutputPace pace;
    LinkRun run;
    long long written = 0;
    double shown = 0;
    std::deque<std::pair<long long, long long>> questions;   // position, asked at
    std::deque<long long> answers;                            // arrival times
    long long keyFrameEnd = -1;
    bool keyPending = false, held = false;
    auto write = [&](long long now) {
        int bytes = keyPending ? keyBytes : frameBytes;
        if (!pace.MayWrite((size_t)bytes, now)) {
            run.held += !held;
            held = true;
            return;
        }
        held = false;
        written += bytes;
        if (keyPending) keyFrameEnd = written;
        keyPending = false;
        if (pace.Wrote((size_t)bytes, now)) {
            pace.Asked(now);
            questions.push_back({written, now});
            run.questions++;
        }
    };
    for (long long now = 0; now <= endMs; now++) {
        shown = std::min<double>((double)written, shown + link.bytesPerSecond / 1000.0);
        while (!questions.empty() && shown >= (double)questions.front().first &&
               now >= questions.front().second + link.latencyMs) {
            bool lost = !link.answers || (link.answersUntilMs >= 0 && now >= link.answersUntilMs);
            if (!lost) answers.push_back(now + link.latencyMs);
            questions.pop_front();
        }
        while (!answers.empty() && answers.front() <= now) {
            answers.pop_front();
            pace.Answered(now);
            if (run.firstAnswerMs < 0) run.firstAnswerMs = now;
            if (held) write(now);
        }
        if (now == keyMs) keyPending = true;
        bool frameDue = now % 25 == 0 && (now < keyMs || keyPending);
        if (frameDue || (held && now % 1000 == 0)) write(now);
        if (now >= keyMs - 10000 && now <= keyMs) run.mostOnTheWay = std::max(run.mostOnTheWay, written - (long long)shown);
        if (keyFrameEnd >= 0 && run.keyShownAfterMs < 0 && shown >= (double)keyFrameEnd) run.keyShownAfterMs = now - keyMs;
    }
    return run;
}

// 960 bytes a second is a 9600 baud line; a saver frame on an 80-column
// terminal is about 400 bytes, a whole menu screen about 930.
TEST(OutputPace, ASlowLinkHoldsAboutAFrameAndAKeyIsShownWithinTwoSeconds) {
    const struct { const char* what; Link link; int frameBytes; } cases[] = {
        {"9600 baud", {960, 0}, 412},
        {"9600 baud, 100 ms each way", {960, 100}, 412},
        {"2400 bytes a second", {2400, 20}, 412},
        {"9600 baud, small frames", {960, 0}, 120},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LinkRun run = Simulate(c.link, c.frameBytes, 933, 20000, 30000);
        EXPECT_GE(run.keyShownAfterMs, 0) << "the key's frame never arrived";
        EXPECT_LE(run.keyShownAfterMs, 2000);
        long long halfASecond = std::max<long long>(OutputPace::MIN_AHEAD, c.link.bytesPerSecond / 2);
        EXPECT_LE(run.mostOnTheWay, halfASecond) << "at most the allowance";
        std::printf("%s: key shown after %lld ms, at most %lld bytes on the way\n", c.what, run.keyShownAfterMs,
                    run.mostOnTheWay);
        EXPECT_GT(run.held, 0) << "frames are skipped, not queued";
    }
}

// After the first answer, at most about a frame beyond what the terminal
// has shown is on the way.
TEST(OutputPace, OnceTheTerminalHasAnsweredAboutAFrameIsOnTheWay) {
    OutputPace pace;
    long long now = 0;
    ASSERT_TRUE(pace.Wrote(933, now)) << "asked with the first frame";
    pace.Asked(now);
    EXPECT_TRUE(pace.MayWrite(OutputPace::UNKNOWN_AHEAD - 933, now)) << "a few frames may follow it";
    EXPECT_FALSE(pace.MayWrite(OutputPace::UNKNOWN_AHEAD - 932, now));
    now += 972;                                          // 933 bytes at 960 a second
    pace.Answered(now);
    EXPECT_EQ(pace.Ahead(), (size_t)OutputPace::MIN_AHEAD);
    ASSERT_TRUE(pace.MayWrite(412, now));
    ASSERT_TRUE(pace.Wrote(412, now)) << "asked with each frame over half the allowance";
    pace.Asked(now);
    EXPECT_FALSE(pace.MayWrite(412, now + 25)) << "a second frame waits for the answer";
    EXPECT_TRUE(pace.MayWrite(100, now + 25)) << "within the allowance a small one goes";
    EXPECT_TRUE(pace.MayWrite(412, now + OutputPace::LOST_MS)) << "an answer that does not come is lost";
}

// A fast terminal is never held back and is asked a few times a second.
TEST(OutputPace, AFastTerminalIsNeitherHeldNorAskedOften) {
    LinkRun run = Simulate({10'000'000, 0}, 412, 933, 5000, 10000);
    EXPECT_EQ(run.held, 0);
    EXPECT_LE(run.questions, 10 * 6) << "over 10 s";
    EXPECT_LE(run.keyShownAfterMs, 1);
}

// A terminal that never answers is asked once and held back only until
// its first answer counts as late; one whose answers stop (they went to
// another program during a stop) is held only until an answer counts as
// lost.
TEST(OutputPace, ATerminalThatDoesNotAnswerHoldsFramesOnlyForAWhile) {
    Link silent{10'000'000, 0};
    silent.answers = false;
    LinkRun never = Simulate(silent, 412, 933, 20000, 30000);
    EXPECT_EQ(never.questions, 1);
    EXPECT_LE(never.held, OutputPace::FIRST_ANSWER_MS / 25);
    EXPECT_LE(never.keyShownAfterMs, 1);

    Link stops{100'000, 0};
    stops.answersUntilMs = 3000;
    LinkRun run = Simulate(stops, 412, 933, 20000, 30000);
    EXPECT_GE(run.keyShownAfterMs, 0);
    EXPECT_LE(run.keyShownAfterMs, OutputPace::LOST_MS);
}

// An answer that comes after the first one counted as late still sets the
// pace from then on.
TEST(OutputPace, ALateFirstAnswerStillSetsThePace) {
    OutputPace pace;
    ASSERT_TRUE(pace.Wrote(933, 0));
    pace.Asked(0);
    EXPECT_TRUE(pace.MayWrite(5000, OutputPace::FIRST_ANSWER_MS)) << "no longer held";
    EXPECT_FALSE(pace.Wrote(5000, OutputPace::FIRST_ANSWER_MS)) << "not asked twice";
    pace.Answered(3000);
    ASSERT_TRUE(pace.Wrote(412, 3000));
    pace.Asked(3000);
    EXPECT_FALSE(pace.MayWrite(OutputPace::MAX_AHEAD, 3001));
}

}  // namespace
