// FIND, SORT, MORE and FC as MS-DOS 6.22 gives them: output, messages and
// errorlevels, from files, redirections and pipes.  DOSBox has none of
// them, so the expected text is MS-DOS's, written here.
#include <string>
#include <vector>

#include "tests/shell/shell_fixture.h"

namespace {

struct Case {
    const char* line;       // typed at the prompt, C:\ current
    std::string output;     // what it printed, messages included
    int errorLevel;
};

class UtilitiesTest : public ShellTest {
protected:
    void SetUp() override {
        Dos('C', "FRUIT.TXT", "banana split\nApple\ncherry\napple pie\n");
        Dos('C', "NOTES.TXT", "say \"hi\"\nno apples here\n");
        Dos('D', "DOCS/LIST.TXT", "apple\n");
    }
    void RunTable(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.line);
            sh.SetErrorLevel(99);
            EXPECT_EQ(Run(c.line), c.output);
            EXPECT_EQ(sh.ErrorLevel(), c.errorLevel);
        }
    }
};

}  // namespace

TEST_F(UtilitiesTest, Find) {
    RunTable({
        {"find \"apple\" FRUIT.TXT", "\n---------- FRUIT.TXT\napple pie\n", 0},
        {"find /i \"apple\" fruit.txt", "\n---------- FRUIT.TXT\nApple\napple pie\n", 0},
        {"find /n /v \"a\" FRUIT.TXT", "\n---------- FRUIT.TXT\n[2]Apple\n[3]cherry\n", 0},
        {"find /c \"a\" FRUIT.TXT D:\\DOCS\\LIST.TXT", "\n---------- FRUIT.TXT: 2\n\n---------- D:\\DOCS\\LIST.TXT: 1\n", 0},
        {"find \"kiwi\" FRUIT.TXT", "\n---------- FRUIT.TXT\n", 1},
        {"find \"apple\" *.TXT", "\n---------- FRUIT.TXT\napple pie\n\n---------- NOTES.TXT\nno apples here\n", 0},
        // Two quotes inside the string stand for one.
        {"find \"\"\"hi\"\"\" NOTES.TXT", "\n---------- NOTES.TXT\nsay \"hi\"\n", 0},
        // From the input: no heading; /C alone gives the number.
        {"type FRUIT.TXT | find \"an\"", "banana split\n", 0},
        {"echo hi | find \"h\"", "hi\n", 0},
        {"find /c /v \"\" < FRUIT.TXT", "4\n", 0},
        {"find \"x\" < FRUIT.TXT", "", 1},
        // Errors: the file, the quotes, a switch.
        {"find \"a\" NONE.TXT FRUIT.TXT", "File not found - NONE.TXT\n\n---------- FRUIT.TXT\nbanana split\napple pie\n", 2},
        {"find apple FRUIT.TXT", "FIND: Parameter format not correct\n", 2},
        {"find /q \"a\" FRUIT.TXT", "FIND: Invalid switch\n", 2},
    });
}

TEST_F(UtilitiesTest, FindStopsAtCtrlZAndTakesLinesEndedEitherWay) {
    drives.Write('C', "MIXED.TXT", "one a\ntwo a\r\nthree a\x1a" "four a\r\n");
    RunTable({{"find /n \"a\" MIXED.TXT", "\n---------- MIXED.TXT\n[1]one a\n[2]two a\n[3]three a\n", 0}});
}

TEST_F(UtilitiesTest, Sort) {
    Dos('C', "COLS.TXT", "b 3\na 1\nc 2\n");
    RunTable({
        // Case does not count; lines that compare alike keep their order.
        {"sort < FRUIT.TXT", "Apple\napple pie\nbanana split\ncherry\n", 0},
        {"sort /r FRUIT.TXT", "cherry\nbanana split\napple pie\nApple\n", 0},
        {"sort /+3 < COLS.TXT", "a 1\nc 2\nb 3\n", 0},
        {"type COLS.TXT | sort /r /+3", "b 3\nc 2\na 1\n", 0},
        // Shorter than the column: an empty key, first.
        {"echo x| sort /+5", "x\n", 0},
        {"sort NONE.TXT", "File not found - NONE.TXT\n", 1},
        {"sort /x < COLS.TXT", "Invalid switch - /X\n", 1},
        {"sort /+0 < COLS.TXT", "Invalid switch - /+0\n", 1},
    });
    // The sorted file keeps DOS's line ends.
    Run("sort < FRUIT.TXT > D:\\SORTED.TXT");
    EXPECT_EQ(drives.Read('D', "SORTED.TXT"), "Apple\r\napple pie\r\nbanana split\r\ncherry\r\n");
}

// Output that is no terminal is passed on whole: no "-- More --" in a file
// or a string.  The paging itself is seen in a terminal (tests/e2e).
TEST_F(UtilitiesTest, MoreOutsideATerminal) {
    RunTable({
        {"more < FRUIT.TXT", "banana split\nApple\ncherry\napple pie\n", 0},
        {"type D:\\DOCS\\LIST.TXT | more", "apple\n", 0},
        {"more FRUIT.TXT D:\\DOCS\\LIST.TXT", "banana split\nApple\ncherry\napple pie\napple\n", 0},
        {"more NONE.TXT", "File not found - NONE.TXT\n", 1},
    });
}

TEST_F(UtilitiesTest, Fc) {
    Dos('C', "A.TXT", "one\ntwo\nthree\nfour\nfive\n");
    Dos('C', "B.TXT", "one\nTWO\nthree\nfour\nfive\nsix\n");
    Dos('C', "C.TXT", "ONE  two\tthree\n");
    Dos('C', "D.TXT", "one two three\n");
    Dos('C', "LONG.TXT", "1\n2\n3\n4\n5\n6\n");
    Dos('C', "CUT.TXT", "1\n6\n");
    const char* changedLine = "***** A.TXT\none\ntwo\nthree\n***** B.TXT\none\nTWO\nthree\n*****\n\n";
    const char* addedLine = "***** A.TXT\nfive\n***** B.TXT\nfive\nsix\n*****\n\n";
    RunTable({
        {"fc A.TXT A.TXT", "Comparing files A.TXT and A.TXT\nFC: no differences encountered\n\n", 0},
        {"fc a.txt b.txt", std::string("Comparing files A.TXT and B.TXT\n") + changedLine + addedLine, 1},
        {"fc /c A.TXT B.TXT", std::string("Comparing files A.TXT and B.TXT\n") + addedLine, 1},
        {"fc /n /c A.TXT B.TXT",
         "Comparing files A.TXT and B.TXT\n***** A.TXT\n    5:  five\n***** B.TXT\n    5:  five\n    6:  six\n*****\n\n", 1},
        {"fc /a LONG.TXT CUT.TXT", "Comparing files LONG.TXT and CUT.TXT\n***** LONG.TXT\n1\n...\n6\n***** CUT.TXT\n1\n6\n*****\n\n",
         1},
        {"fc /w /c C.TXT D.TXT", "Comparing files C.TXT and D.TXT\nFC: no differences encountered\n\n", 0},
        {"fc /l C.TXT D.TXT",
         "Comparing files C.TXT and D.TXT\n***** C.TXT\nONE  two        three\n***** D.TXT\none two three\n*****\n\n", 1},
        {"fc A.TXT NONE.TXT", "FC: cannot open NONE.TXT - No such file or directory\n", 2},
        {"fc A.TXT", "FC: Insufficient number of file names\n", 2},
        {"fc /q A.TXT B.TXT", "FC: Invalid switch\n", 2},
    });
}

TEST_F(UtilitiesTest, FcGivesUpWhenTheFilesDoNotAgreeAgainWithinTheBuffer) {
    std::string a, b;
    for (int i = 0; i < 10; ++i) {
        a += "a" + std::to_string(i) + "\n";
        b += "b" + std::to_string(i) + "\n";
    }
    Dos('C', "A.TXT", "same\n" + a + "end\n");
    Dos('C', "B.TXT", "same\n" + b + "end\n");
    RunTable({{"fc /lb5 A.TXT B.TXT", "Comparing files A.TXT and B.TXT\nResynch failed. Files are too different.\n", 1}});
    // With room enough, the one block and the agreeing end.
    EXPECT_NE(Run("fc /lb20 A.TXT B.TXT").find("a9\nend\n***** B.TXT\nsame\nb0\n"), std::string::npos) << out;
}

TEST_F(UtilitiesTest, FcComparesProgramsByteForByte) {
    drives.Write('C', "ONE.COM", std::string("\x01\x02\x03", 3));
    drives.Write('C', "TWO.COM", std::string("\x01\xff\x03\x04", 4));
    RunTable({
        {"fc ONE.COM TWO.COM", "Comparing files ONE.COM and TWO.COM\n00000001: 02 FF\nFC: TWO.COM longer than ONE.COM\n\n", 1},
        {"fc /b ONE.COM ONE.COM", "Comparing files ONE.COM and ONE.COM\nFC: no differences encountered\n\n", 0},
    });
}
