// The key decoder: terminal byte sequences to BIOS codes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "platform/keydecode.h"
#include "platform/termcaps.h"

namespace {

// Decodes everything in `bytes`, as the reader does once nothing more
// arrives: complete keys first, then what is left with the timeout passed.
std::vector<int> DecodeAll(const std::string& bytes) {
    std::vector<int> codes;
    auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    int len = static_cast<int>(bytes.size()), at = 0;
    while (at < len) {
        KeyDecode d = DecodeKey(b + at, len - at, false);
        if (d.status == KeyDecode::NEED_MORE) d = DecodeKey(b + at, len - at, true);
        EXPECT_NE(d.status, KeyDecode::NEED_MORE);
        EXPECT_GT(d.consumed, 0);
        if (d.consumed <= 0) break;
        if (d.status == KeyDecode::KEY) codes.push_back(d.code);
        at += d.consumed;
    }
    return codes;
}

struct Case {
    const char* what;
    std::string bytes;
    std::vector<int> codes;
};

TEST(KeyDecode, SequencesOfCommonTerminals) {
    const Case cases[] = {
        {"up, normal and application mode", "\x1b[A\x1bOA", {KEY_UP, KEY_UP}},
        {"down right left", "\x1b[B\x1b[C\x1b[D\x1bOB\x1bOC\x1bOD",
         {KEY_DOWN, KEY_RIGHT, KEY_LEFT, KEY_DOWN, KEY_RIGHT, KEY_LEFT}},
        {"home, all forms", "\x1b[H\x1bOH\x1b[1~\x1b[7~", {KEY_HOME, KEY_HOME, KEY_HOME, KEY_HOME}},
        {"end, all forms", "\x1b[F\x1bOF\x1b[4~\x1b[8~", {KEY_END, KEY_END, KEY_END, KEY_END}},
        {"editing keys", "\x1b[2~\x1b[3~\x1b[5~\x1b[6~", {KEY_INS, KEY_DEL, KEY_PGUP, KEY_PGDN}},
        {"shift-tab", "\x1b[Z", {KEY_SHIFT_TAB}},
        {"F1-F4 SS3", "\x1bOP\x1bOQ\x1bOR\x1bOS", {0x3B00, 0x3C00, 0x3D00, 0x3E00}},
        {"keypad in application mode with Num Lock: digit and cursor-key scan code",
         "\x1bOx\x1bOr\x1bOt\x1bOv\x1bOw\x1bOq\x1bOy\x1bOs\x1bOp\x1bOn\x1bOu",
         {0x4838, 0x5032, 0x4B34, 0x4D36, 0x4737, 0x4F31, 0x4939, 0x5133, 0x5230, 0x532E, 0x4C35}},
        {"F1-F10 VT220", "\x1b[11~\x1b[15~\x1b[17~\x1b[21~", {KEY_F1, 0x3F00, 0x4000, KEY_F10}},
        {"F1-F5 Linux console", "\x1b[[A\x1b[[E", {KEY_F1, 0x3F00}},
        {"modifiers read past", "\x1b[1;5A\x1b[5;2~\x1b[1;2P", {KEY_UP, KEY_PGUP, KEY_F1}},
        {"alt letters", "\x1b" "e\x1b" "d\x1bx\x1b" "E", {KEY_ALT_E, KEY_ALT_D, KEY_ALT_X, KEY_ALT_E}},
        {"alt digit", "\x1b" "1\x1b" "0", {0x7800, 0x8100}},
        {"lone escape", "\x1b", {KEY_ESCAPE}},
        {"escape twice", "\x1b\x1b", {KEY_ESCAPE, KEY_ESCAPE}},
        {"escape then a sequence", "\x1b\x1b[A", {KEY_ESCAPE, KEY_UP}},
        {"enter as CR and LF", "\r\n", {KEY_ENTER, KEY_ENTER}},
        {"backspace as DEL and BS", "\x7f\x08", {KEY_BACKSPACE, KEY_BACKSPACE}},
        {"tab", "\t", {KEY_TAB}},
        {"printable", "a Z1", {0x1E61, KEY_SPACE, 0x2C5A, 0x0231}},
        {"ctrl letter", "\x01", {0x1E01}},
        {"UTF-8 of a CP437 glyph", "\xc3\xa9\xe2\x95\x94", {0x82, 0xC9}},
        // Each character that code page 437 lacks, or has only as the picture
        // of a control byte (the section sign is byte 21), is one refusal.
        {"characters code page 437 lacks", "\xe2\x82\xac\xe4\xb8\xad\xf0\x9f\x98\x80\xc2\xa7",
         {KEY_NOT_CP437, KEY_NOT_CP437, KEY_NOT_CP437, KEY_NOT_CP437}},
        {"the house glyph and the no-break space", "\xe2\x8c\x82\xc2\xa0", {0x7F, 0xFF}},
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeAll(c.bytes), c.codes) << c.what;
}

TEST(KeyDecode, UnknownInputIsDroppedWhole) {
    const Case cases[] = {
        {"unknown tilde key", "\x1b[99~a", {0x1E61}},
        {"unknown final", "\x1b[5Xa", {0x1E61}},
        {"unfinished sequence", "\x1b[12", {}},
        {"stray continuation byte", "\x80" "a", {0x1E61}},
        {"overlong forms and a surrogate", "\xc0\xa9\xe0\x81\xa9\xed\xa0\x80" "a", {0x1E61}},
        {"a character cut by a plain one", "\xc3" "a", {0x1E61}},
        {"sequence cut by a new one", "\x1b[1\x1b[A", {KEY_UP}},
        {"NUL", std::string(1, '\0'), {}},
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeAll(c.bytes), c.codes) << c.what;
}

// What the terminal reports among the keys: presses and wheel turns (SGR
// and the older X10 form), with their cell; releases and motion taken and
// dropped; the answer to a status request.  Each decode described.
std::vector<std::string> Reports(const std::string& bytes) {
    std::vector<std::string> out;
    auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    int len = static_cast<int>(bytes.size()), at = 0;
    while (at < len) {
        KeyDecode d = DecodeKey(b + at, len - at, true);
        if (d.consumed <= 0) break;
        if (d.status == KeyDecode::KEY) out.push_back("key " + std::to_string(d.code));
        if (d.status == KeyDecode::MOUSE)
            out.push_back("mouse " + std::to_string(d.code) + " " + std::to_string(d.col) + "," + std::to_string(d.row));
        if (d.status == KeyDecode::REPORT) out.push_back("answer");
        at += d.consumed;
    }
    return out;
}

TEST(KeyDecode, MouseReportsAndAnswers) {
    const struct {
        const char* what;
        std::string bytes;
        std::vector<std::string> decoded;
    } cases[] = {
        {"left press and release", "[<0;12;5M[<0;12;5m", {"mouse 0 12,5"}},
        {"middle and right", "[<1;1;1M[<2;80;25M", {"mouse 1 1,1", "mouse 2 80,25"}},
        {"with shift, alt, ctrl held", "[<4;3;4M[<24;3;4M", {"mouse 0 3,4", "mouse 0 3,4"}},
        {"wheel", "[<64;7;8M[<65;7;8M", {"mouse 64 7,8", "mouse 65 7,8"}},
        {"motion with a button held", "[<32;7;8M", {}},
        {"further buttons", "[<66;7;8M[<128;7;8M", {}},
        {"wide terminal", "[<0;200;60M", {"mouse 0 200,60"}},
        {"too few numbers", "[<0;5Ma", {"key 7777"}},
        {"X10 press and release", "[M ,%[M#,%", {"mouse 0 12,5"}},
        {"X10 wheel", "[M`!!", {"mouse 64 1,1"}},
        {"status answer", "[0n", {"answer"}},
        {"other status numbers", "[3n[1;2n", {}},
        {"keys around a report", "a[<0;2;3M[0nb", {"key 7777", "mouse 0 2,3", "answer", "key 12386"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Reports(c.bytes), c.decoded) << c.what;
}

// Until the escape timeout passes, a prefix of a sequence is not yet a key.
TEST(KeyDecode, PrefixesWaitForTheRest) {
    const char* prefixes[] = {"\x1b", "\x1b[", "\x1b[1", "\x1b[1;5", "\x1bO", "\x1b[[", "\xe2\x95",
                              "\x1b[<", "\x1b[<0;12", "\x1b[M", "\x1b[M !", "\x1b[0"};
    for (const char* p : prefixes) {
        std::string s = p;
        KeyDecode d = DecodeKey(reinterpret_cast<const unsigned char*>(s.data()),
                                static_cast<int>(s.size()), false);
        EXPECT_EQ(d.status, KeyDecode::NEED_MORE) << s.substr(1);
    }
}

}  // namespace

namespace {

// Every key sequence of the common terminals' entries decodes to its key,
// whole, with nothing left waiting for more.
TEST(KeyDecode, TerminfoKeySequencesOfCommonTerminals) {
    for (const char* term : {"xterm", "xterm-256color", "screen", "tmux-256color", "linux", "vt220"}) {
        TermCaps caps = LoadTermCaps(term);
        EXPECT_GE(caps.keys.size(), 10u) << term;
        for (const TermKey& k : caps.keys) {
            KeyDecode d = DecodeKey(reinterpret_cast<const unsigned char*>(k.bytes.data()),
                                    static_cast<int>(k.bytes.size()), false, &caps.keys);
            EXPECT_EQ(d.status, KeyDecode::KEY) << term << " " << k.bytes.substr(1);
            EXPECT_EQ(d.consumed, static_cast<int>(k.bytes.size())) << term << " " << k.bytes.substr(1);
            EXPECT_EQ(d.code, k.code) << term << " " << k.bytes.substr(1);
        }
    }
    // The entry's sequences win over the common forms: the Linux console's
    // F1 is ESC [ [ A, and a made-up entry's own sequence is its key.
    std::vector<TermKey> table = {{"\x1b[[A", KEY_F1}, {"\x1b[A", KEY_DOWN}};
    EXPECT_EQ(DecodeAll("\x1b[A"), std::vector<int>{KEY_UP}) << "without the table";
    KeyDecode d = DecodeKey(reinterpret_cast<const unsigned char*>("\x1b[A"), 3, false, &table);
    EXPECT_EQ(d.code, KEY_DOWN);
}

}  // namespace
