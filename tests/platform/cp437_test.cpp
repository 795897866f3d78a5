// Code page 437 as the system's text: lines of UTF-8 turned into it, and
// the upper and lower case of its letters.
#include <gtest/gtest.h>

#include <string>

#include "platform/cp437.h"

namespace {

struct TextCase {
    const char* what;
    std::string in;
    Cp437Text result;
    std::string out;
};

TEST(Cp437Text, Utf8IsConvertedAndAnythingElseIsTakenAsItIs) {
    const TextCase cases[] = {
        {"plain ASCII", "CALL RUNPROG Ed\r\n", CP437_COPIED, "CALL RUNPROG Ed\r\n"},
        {"UTF-8 letters, box pieces and signs", "Caf\xc3\xa9 \xe2\x95\x94\xe2\x95\x90 \xc2\xbd \xc3\x9f",
         CP437_CONVERTED, "Caf\x82 \xc9\xcd \xab \xe1"},
        {"the house and the no-break space", "\xe2\x8c\x82\xc2\xa0", CP437_CONVERTED, "\x7f\xff"},
        {"code page 437 bytes are no UTF-8", "Caf\x82 cr\x8a" "me", CP437_COPIED, "Caf\x82 cr\x8a" "me"},
        {"nor is Latin-1", "Caf\xe9", CP437_COPIED, "Caf\xe9"},
        {"a character cut at the end", "Caf\xc3", CP437_COPIED, "Caf\xc3"},
        {"an overlong form", "\xc0\xa9", CP437_COPIED, "\xc0\xa9"},
        {"a surrogate", "\xed\xa0\x80", CP437_COPIED, "\xed\xa0\x80"},
        {"the euro sign", "Price \xe2\x82\xac", CP437_LACKING, "Price "},
        {"the section sign is only a control byte's picture", "\xc2\xa7", CP437_LACKING, ""},
        {"a face beyond the first plane", "\xf0\x9f\x98\x80", CP437_LACKING, ""},
    };
    for (const TextCase& c : cases) {
        char out[64];
        EXPECT_EQ(TextToCp437(c.in.data(), static_cast<int>(c.in.size()), out, sizeof out), c.result) << c.what;
        EXPECT_EQ(std::string(out), c.out) << c.what;
    }
    // What does not fit is cut, and the text stays terminated.
    char small[4];
    EXPECT_EQ(TextToCp437("\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", 8, small, sizeof small), CP437_CONVERTED);
    EXPECT_EQ(std::string(small), "\x82\x82\x82");
    EXPECT_EQ(TextToCp437("abcdef", 6, small, sizeof small), CP437_COPIED);
    EXPECT_EQ(std::string(small), "abc");
}

TEST(Cp437Case, LettersWithBothCasesInTheCodePageChangeCaseAndNothingElse) {
    for (int ch = 0; ch < 256; ch++) {
        unsigned char c = static_cast<unsigned char>(ch);
        unsigned char upper = Cp437Upper(c), lower = Cp437Lower(c);
        // Every pair both ways, and only letters have one.
        if (upper != c) {
            EXPECT_EQ(Cp437Lower(upper), c) << ch;
        }
        if (lower != c) {
            EXPECT_EQ(Cp437Upper(lower), c) << ch;
        }
        EXPECT_TRUE(upper == c || lower == c) << ch;
    }
    const struct {
        unsigned char lower, upper;
    } pairs[] = {{'a', 'A'}, {'z', 'Z'}, {0x82, 0x90}, {0x87, 0x80}, {0x81, 0x9A}, {0x84, 0x8E},
                 {0x86, 0x8F}, {0x91, 0x92}, {0x94, 0x99}, {0xA4, 0xA5}, {0xE5, 0xE4}, {0xED, 0xE8}};
    for (const auto& p : pairs) {
        EXPECT_EQ(Cp437Upper(p.lower), p.upper) << int(p.lower);
        EXPECT_EQ(Cp437Lower(p.upper), p.lower) << int(p.upper);
    }
    // No capital in code page 437: à, è, ß and the rest stay.
    for (int kept : {0x85, 0x8A, 0xE1, 0xA0, 0x98, int('1'), int('['), 0xC9})
        EXPECT_EQ(Cp437Upper(static_cast<unsigned char>(kept)), kept) << kept;
}

}  // namespace
