// Reading RunProg batch files back: the word table after a parse, for the
// files the batch form writes and for what users write by hand.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "menu/catalogue/parser.h"
#include "platform/headless.h"
#include "tests/support/quoted_options.h"
#include "tests/support/tempdrives.h"

namespace {

class ParserTest : public ::testing::Test {
protected:
    TempDrives drives{"C"};
    void SetUp() override { headless::Start(); }
    void TearDown() override { headless::Stop(); }

    short Parse(const std::string& bytes) {
        drives.Write('C', "BATCH/ITEM.BAT", bytes);
        return ParseBatch("C:\\BATCH\\ITEM.BAT");
    }
    std::vector<std::string> Words() const {
        std::vector<std::string> words;
        for (int i = 0; i < NumOfWords && i < 10; i++) words.push_back(WordList[i]);
        return words;
    }
};

using Words = std::vector<std::string>;

struct ParseCase {
    const char* what;
    std::string file;
    short result;
    Words words;            // checked only for RunProg batch files
    std::string pre, post, subMenu;
};

const std::string kLongTail(30, 'T');
// A RunProg line of 159 characters, six words in it, and more behind.
const std::string kLongLine = "CALL RUNPROG Ed C: \\UTIL\\ ED " + std::string(159 - 29, 'A') + kLongTail;
// RunProg lines of exactly 158 and 159 characters (the last word of 9 and
// of 10 characters).
const std::string kLine158 = "CALL RUNPROG Ed C: \\UTIL\\ ED " + std::string(119, 'A') + " " + std::string(9, 'B');
const std::string kLine159 = kLine158 + "B";

std::string Repeated(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; i++) out += s;
    return out;
}
const std::string kUtf8Word129 = Repeated("\xc3\xa9", 129);

const ParseCase kParseCases[] = {
    {"as the batch form writes it",
     "@ECHO OFF\r\nREM Sub-Menu: GAMES,FLIGHT SIMS\r\nCD \\GAMES\r\nCALL RUNPROG Game_Two C: \\GAMES\\UW2\\ UW2    \r\nCD \\",
     1, {"CALL", "RUNPROG", "Game_Two", "C:", "\\GAMES\\UW2\\", "UW2"}, "CD \\GAMES", "CD \\", "GAMES,FLIGHT SIMS"},
    {"a single hand-written line in lower case",
     "call runprog Editor c: \\util\\ ed", 1, {"call", "runprog", "Editor", "c:", "\\util\\", "ed"}, "", "", ""},
    {"prefixes in any case",
     "@echo off\nrem sub-menu: games\ncall runprog Ed c: \\u\\ ed\n", 1,
     {"call", "runprog", "Ed", "c:", "\\u\\", "ed"}, "", "", "games"},
    {"no blank after the colon: a pre-execute command",
     "REM Sub-Menu:GAMES\r\nCALL RUNPROG Ed C: \\U\\ ED\r\n", 1, {"CALL", "RUNPROG", "Ed", "C:", "\\U\\", "ED"},
     "REM Sub-Menu:GAMES", "", ""},
    {"the last of two other lines is the pre-execute command",
     "CD \\ONE\r\nCD \\TWO\r\nCALL RUNPROG Ed C: \\U\\ ED\r\n", 1, {"CALL", "RUNPROG", "Ed", "C:", "\\U\\", "ED"},
     "CD \\TWO", "", ""},
    {"an empty line before the RunProg line leaves no pre-execute command",
     "CD \\ONE\r\n\r\nCALL RUNPROG Ed C: \\U\\ ED\r\n", 1, {"CALL", "RUNPROG", "Ed", "C:", "\\U\\", "ED"}, "", "", ""},
    {"a later sub-menu line replaces an earlier one, an empty rest is the main menu",
     "REM Sub-Menu: GAMES\r\nREM Sub-Menu: \r\nCALL RUNPROG Ed C: \\U\\ ED\r\n", 1,
     {"CALL", "RUNPROG", "Ed", "C:", "\\U\\", "ED"}, "", "", ""},
    {"five words are no RunProg line", "CALL RUNPROG Ed C: \\UTIL\\\r\n", 0, {}, "", "", ""},
    {"an empty first argument: the others move up",
     "CALL RUNPROG Ed C: \\UTIL\\ ED  A B \r\n", 1, {"CALL", "RUNPROG", "Ed", "C:", "\\UTIL\\", "ED", "A", "B"}, "", "",
     ""},
    {"only ten words count",
     "CALL RUNPROG Ed C: \\U\\ ED 1 2 3 4 5 6\r\n", 1,
     {"CALL", "RUNPROG", "Ed", "C:", "\\U\\", "ED", "1", "2", "3", "4"}, "", "", ""},
    {"a line longer than 159 characters is read as two lines",
     kLongLine + "\r\nPOST\r\n", 1,
     {"CALL", "RUNPROG", "Ed", "C:", "\\UTIL\\", "ED", std::string(80, 'A')}, "", kLongTail, ""},
    {"a line of 158 characters and its line end are read at once",
     kLine158 + "\r\nPOST\r\n", 1,
     {"CALL", "RUNPROG", "Ed", "C:", "\\UTIL\\", "ED", std::string(80, 'A'), std::string(9, 'B')}, "", "POST", ""},
    {"a line of 159 characters fills the read: its line end is read as an empty line",
     kLine159 + "\r\nPOST\r\n", 1,
     {"CALL", "RUNPROG", "Ed", "C:", "\\UTIL\\", "ED", std::string(80, 'A'), std::string(10, 'B')}, "", "", ""},
    {"a tab ends the words: too few remain", "CALL RUNPROG Ed C: \\UTIL\\\tED\r\n", 0, {}, "", "", ""},
    {"a tab ends the words: six remain", "CALL RUNPROG Ed C: \\UTIL\\ ED\tA B\r\n", 1,
     {"CALL", "RUNPROG", "Ed", "C:", "\\UTIL\\", "ED"}, "", "", ""},
    // Bytes above 127 are characters of code page 437, and words hold them.
    {"code page 437 beyond ASCII",
     "REM Sub-Menu: JEUX VID\x90O\r\nCALL RUNPROG Caf\x82_cr\x8ame C: \\U\\ ED \xe9X\r\n\x85 bient\x93t", 1,
     {"CALL", "RUNPROG", "Caf\x82_cr\x8ame", "C:", "\\U\\", "ED", "\xe9X"}, "", "\x85 bient\x93t", "JEUX VID\x90O"},
    // A line of UTF-8 is read as the same line in code page 437.
    {"UTF-8", "REM Sub-Menu: Jeux vid\xc3\xa9o\r\nCALL RUNPROG Caf\xc3\xa9_cr\xc3\xa8me C: \\U\\ ED \xce\xb1\r\n"
              "\xc3\xa0 bient\xc3\xb4t", 1,
     {"CALL", "RUNPROG", "Caf\x82_cr\x8ame", "C:", "\\U\\", "ED", "\xe0"}, "", "\x85 bient\x93t", "Jeux vid\x82o"},
    {"UTF-8 after a byte-order mark", "\xef\xbb\xbf@ECHO OFF\r\nCALL RUNPROG Caf\xc3\xa9 C: \\U\\ ED", 1,
     {"CALL", "RUNPROG", "Caf\x82", "C:", "\\U\\", "ED"}, "", "", ""},
    {"each line by itself: code page 437, then UTF-8",
     "REM Sub-Menu: \x90T\x90\r\nCALL RUNPROG \xc3\x89t\xc3\xa9 C: \\U\\ ED", 1,
     {"CALL", "RUNPROG", "\x90t\x82", "C:", "\\U\\", "ED"}, "", "", "\x90T\x90"},
    // 158 characters of 287 bytes: one line, as in code page 437.
    {"a line of UTF-8 is cut by its characters, not its bytes",
     "CALL RUNPROG Ed C: \\UTIL\\ ED " + kUtf8Word129 + "\r\nPOST\r\n", 1,
     {"CALL", "RUNPROG", "Ed", "C:", "\\UTIL\\", "ED", std::string(80, '\x82')}, "", "POST", ""},
    {"lines after the post-execute line are ignored",
     "CALL RUNPROG One C: \\U\\ ONE\r\nPOST\r\nCALL RUNPROG Two C: \\U\\ TWO\r\nMORE\r\n", 1,
     {"CALL", "RUNPROG", "One", "C:", "\\U\\", "ONE"}, "", "POST", ""},
    {"an empty line after the RunProg line is no post-execute command",
     "CALL RUNPROG One C: \\U\\ ONE\r\n\r\nLATER\r\n", 1, {"CALL", "RUNPROG", "One", "C:", "\\U\\", "ONE"}, "", "", ""},
    {"the RunProg line without a line end at the end of the file",
     "@ECHO OFF\r\nCALL RUNPROG Ed X: \\EDIT\\ EDITOR /R   ", 1,
     {"CALL", "RUNPROG", "Ed", "X:", "\\EDIT\\", "EDITOR", "/R"}, "", "", ""},
    {"leading blanks and runs of blanks",
     "   CALL    RUNPROG   Ed   C:   \\U\\   ED\r\n", 1, {"CALL", "RUNPROG", "Ed", "C:", "\\U\\", "ED"}, "", "", ""},
    {"words, commands and sub-menu paths are cut to 80 characters",
     "REM Sub-Menu: " + std::string(90, 'S') + "\r\n" + std::string(90, 'P') + "\r\nCALL RUNPROG " +
         std::string(90, 'D') + " C: \\U\\ ED\r\n" + std::string(90, 'Q') + "\r\n",
     1, {"CALL", "RUNPROG", std::string(80, 'D'), "C:", "\\U\\", "ED"}, std::string(80, 'P'),
     std::string(80, 'Q'), std::string(80, 'S')},
    {"an empty file", "", 0, {}, "", "", ""},
    {"a file without a RunProg line", "@ECHO OFF\r\nECHO hello\r\n", 0, {}, "", "", ""},
    {"binary garbage", std::string("\x00\x01\xff\xfe CALL\x1a RUNPROG\r\n\x80\x81", 20), 0, {}, "", "", ""},
};

TEST_F(ParserTest, ReadsTheWordTableAsTheRulesSay) {
    ASSERT_EQ(158u, kLine158.size());
    ASSERT_EQ(159u, kLine159.size());
    for (const ParseCase& c : kParseCases) {
        SCOPED_TRACE(c.what);
        // Stale text from an earlier parse must never show through.
        strcpy(WordList[W_PRE], "stale");
        strcpy(WordList[W_POST], "stale");
        strcpy(WordList[W_SUBMENU], "stale");
        ASSERT_EQ(c.result, Parse(c.file));
        if (c.result == 1) {
            EXPECT_EQ(c.words, Words());
        }
        if (c.result == 1 || c.file.empty()) {
            EXPECT_EQ(c.pre, WordList[W_PRE]);
            EXPECT_EQ(c.post, WordList[W_POST]);
            EXPECT_EQ(c.subMenu, WordList[W_SUBMENU]);
        }
        for (int i = 0; i < NUM_WORDS; i++) EXPECT_LE(strlen(WordList[i]), size_t(WORD_MAX));
    }
    EXPECT_EQ("", headless::Stdout());
}

TEST_F(ParserTest, AFileThatCannotBeOpenedIsReportedAndIsNoRunProgFile) {
    EXPECT_EQ(0, ParseBatch("C:\\BATCH\\NONE.BAT"));
    EXPECT_EQ("Cannot open batch file C:\\BATCH\\NONE.BAT\n", headless::Stdout());
    headless::ClearStdout();

    drives.MakeDir('C', "BATCH");
    std::filesystem::create_symlink(drives.Path('C', "BATCH/NOWHERE"), drives.Path('C', "BATCH/BROKEN.BAT"));
    EXPECT_EQ(0, ParseBatch("C:\\BATCH\\BROKEN.BAT"));
    EXPECT_EQ("Cannot open batch file C:\\BATCH\\BROKEN.BAT\n", headless::Stdout());

    // A directory is no batch file, whether or not it can be opened.
    drives.MakeDir('C', "BATCH/DIR.BAT");
    EXPECT_EQ(0, ParseBatch("C:\\BATCH\\DIR.BAT"));
}

TEST_F(ParserTest, AnUnreadableFileIsReportedAndIsNoRunProgFile) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
    drives.Write('C', "BATCH/LOCKED.BAT", "CALL RUNPROG Ed C: \\U\\ ED\r\n");
    chmod(drives.Path('C', "BATCH/LOCKED.BAT").c_str(), 0);
    EXPECT_EQ(0, ParseBatch("C:\\BATCH\\LOCKED.BAT"));
    EXPECT_EQ("Cannot open batch file C:\\BATCH\\LOCKED.BAT\n", headless::Stdout());
}

// Why a file is no RunProg batch file, for the rescan to tell the user.
TEST_F(ParserTest, SaysWhyAFileIsNoRunProgBatchFile) {
    const struct {
        const char* what;
        std::string file;
        short result, problem;
    } cases[] = {
        {"a RunProg batch file", "CALL RUNPROG Ed C: \\U\\ ED", 1, BATCH_PARSED},
        {"no RunProg line at all", "@ECHO OFF\r\nECHO hello\r\n", 0, BATCH_NOT_RUNPROG},
        {"CALL RUNPROG with five words", "CALL RUNPROG Ed C: \\U\\\r\n", 0, BATCH_SHORT_RUNPROG},
        {"a tab cuts the words", "call runprog Ed\tC: \\U\\ ED\r\n", 0, BATCH_SHORT_RUNPROG},
        {"a short line, then a whole one", "CALL RUNPROG\r\nCALL RUNPROG Ed C: \\U\\ ED", 1, BATCH_PARSED},
        {"the euro sign", "CALL RUNPROG Ed_\xe2\x82\xac C: \\U\\ ED\r\n", 0, BATCH_NOT_CP437},
        {"a check mark in the pre-execute line", "ECHO \xe2\x9c\x93\r\nCALL RUNPROG Ed C: \\U\\ ED", 0,
         BATCH_NOT_CP437},
        {"the section sign is only a control byte's picture", "CALL RUNPROG Ed C: \\U\\ ED\r\nECHO \xc2\xa7", 0,
         BATCH_NOT_CP437},
        {"after the post-execute line nothing counts", "CALL RUNPROG Ed C: \\U\\ ED\r\nPOST\r\n\xe2\x82\xac", 1,
         BATCH_PARSED},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.result, Parse(c.file));
        EXPECT_EQ(c.problem, BatchProblem);
    }
    EXPECT_EQ(0, ParseBatch("C:\\BATCH\\NONE.BAT"));
    EXPECT_EQ(BATCH_UNREADABLE, BatchProblem);
}

TEST_F(ParserTest, ANameInTheCurrentDirectory) {
    drives.Write('C', "HERE.BAT", "CALL RUNPROG Here C: \\U\\ ED\r\n");
    EXPECT_EQ(1, ParseBatch("HERE.BAT"));
    EXPECT_STREQ("Here", WordList[W_DESCRIPTION]);
}

TEST(NextWordTest, StopsAtTheLimitAndAtEveryNonWordCharacter) {
    struct Case {
        const char* line;
        short start, limit;
        const char* word;
        short result, end;
    } cases[] = {
        {"  abc def", 0, 159, "abc", 3, 5},
        {"  abc def", 5, 159, "def", 3, 9},
        {"abcdefgh", 0, 5, "abcde", 5, 5},
        {"     x", 0, 3, "", 0, 3},
        {"  \tabc", 0, 159, "", 0, 2},
        {"ab\x7f" "cd e", 0, 159, "ab\x7f" "cd", 5, 5},
        {"ab\xc3z", 0, 159, "ab\xc3z", 4, 4},
        {"", 0, 159, "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        char word[WORD_BUF] = "stale";
        short position = c.start;
        EXPECT_EQ(c.result, NextWord(word, c.line, &position, c.limit));
        EXPECT_STREQ(c.word, word);
        if (c.result > 0) {
            EXPECT_EQ(c.end, position);
        }
    }
}

TEST(NextWordTest, AWordLongerThan80CharactersIsCutButPassedOver) {
    std::string line(100, 'W');
    line += " NEXT";
    char word[WORD_BUF];
    short position = 0;
    EXPECT_EQ(80, NextWord(word, line.c_str(), &position, 159));
    EXPECT_EQ(std::string(80, 'W'), word);
    EXPECT_EQ(100, position);
    EXPECT_EQ(4, NextWord(word, line.c_str(), &position, 159));
    EXPECT_STREQ("NEXT", word);
}

TEST(SplitStringTest, KeepsTheFirstTenWordsAndCountsThem) {
    char words[NUM_WORDS][WORD_BUF];
    short count = -1;
    SplitString(words, &count, "a b c d e f g h i j k l");
    EXPECT_EQ(10, count);
    EXPECT_STREQ("a", words[0]);
    EXPECT_STREQ("j", words[9]);
    SplitString(words, &count, "   ");
    EXPECT_EQ(0, count);
}

// A word that opens with a quote runs to the closing one, as the command
// interpreter splits the parameters of the line; it keeps its quotes.
TEST_F(ParserTest, QuotedOptionsCountAsTheInterpreterCountsThem) {
    for (const QuotedOptionsCase& c : QuotedOptionsCases()) {
        SCOPED_TRACE(c.options);
        ASSERT_EQ(1, Parse(std::string("@ECHO OFF\r\nCALL RUNPROG Ed C: \\UTIL\\ ED ") + c.options + "\r\n"));
        size_t count = c.received.size() < 4 ? c.received.size() : 4;
        ASSERT_EQ(NumOfWords, short(6 + count));
        for (size_t i = 0; i < count; i++) {
            std::string word = WordList[6 + i], unquoted = word;
            if (word.size() >= 1 && word[0] == '"') unquoted = word.substr(1, word.find('"', 1) - 1);
            EXPECT_EQ(unquoted, c.received[i]) << "word " << word;
        }
    }
    ASSERT_EQ(1, Parse("CALL RUNPROG Ed C: \\UTIL\\ ED \"a b\" c"));
    EXPECT_STREQ(WordList[6], "\"a b\"");
}

}  // namespace
