/*
 * Feeds short map texts to the tokenizer and checks what it returns, stores and prints. open_text
 * supplies the text, next_token reads one step of it, and the outcome lies in the shared g.lex:
 * the keyword code, the number, the look-ahead character and the kept comments. A call returns 1
 * when it has read something, 0 at the end of the text and -1 when eol_stop is set and the line
 * ended. Since g.lex outlives a call, each case starts with reset_world and only then sets modes
 * or marker values. The later tests cover read_line, take_number, finish_line and next_line, which
 * carry on from the same look-ahead.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>

#include "map_support.h"
#include "world/world.h"

namespace {

struct call {
    int result;
    std::string out;
};

// One next_token call with what it printed.
call token_call()
{
    call c;
    // The lambda fills c.result while the output is being captured, so both come from the same
    // single call.
    c.out = capture_stdout([&] { c.result = next_token(); });
    return c;
}

}  // namespace

TEST(Keywords, EveryKeywordGivesItsCode)
{
    // texturematrix is left out: "texture" comes first and catches it.
    const struct {
        const char *word;
        int code;
    } table[] = {
        {"box", 5}, {"position", 11}, {"rotation", 13}, {"size", 15}, {"end", 7},
        {"border", 4}, {"angle", 29}, {"base", 24}, {"color", 25}, {"delay", 22},
        {"divisions", 27}, {"drivethrough", 6}, {"flagheight", 26}, {"flatshading", 28},
        {"from", 8}, {"initdelay", 21}, {"link", 9}, {"name", 10}, {"passable", 19},
        {"pyramid", 12}, {"ratio", 30}, {"scale", 32}, {"shear", 33}, {"shift", 31},
        {"shootthrough", 14}, {"smoothbounce", 34}, {"flipz", 73}, {"teleporter", 16},
        {"to", 17}, {"type", 23}, {"weapon", 20}, {"world", 3}, {"spin", 36},
        {"meshbox", 37}, {"meshpyr", 38}, {"material", 39}, {"physics", 40},
        {"zoneflag", 60}, {"zone", 41}, {"phydrv", 42}, {"matref", 43}, {"linear", 44},
        {"angular", 45}, {"slide", 46}, {"death", 47}, {"texture", 48},
        {"addtexture", 49}, {"notexture", 50}, {"notexcolor", 51}, {"notexalpha", 52},
        {"texmat", 53}, {"dyncol", 54}, {"ambient", 55}, {"diffuse", 56},
        {"specular", 57}, {"emission", 58}, {"shininess", 59}, {"flag", 61},
        {"team", 62}, {"safety", 63}, {"center", 65}, {"fixedscale", 66},
        {"fixedspin", 67}, {"fixedshift", 68}, {"cone", 69}, {"sphere", 70},
        {"radius", 71}, {"options", 72}, {"oncap", 74},
    };
    for (const auto &k : table) {
        SCOPED_TRACE(k.word);
        // Without the reset, the code of the previous word would still be in g.lex.token, and an
        // unmatched word would be harder to tell from a match.
        reset_world();
        // The line end is needed: a word that runs into the end of the text is dropped, not
        // matched.
        open_text(std::string(k.word) + "\n");
        token_call();
        EXPECT_EQ(g.lex.token, k.code);
    }
}

TEST(Keywords, WholeWordsInAnyCase)
{
    // A keyword must fill the whole word: "boxes", "top" and "flags" begin with one and still
    // match nothing. An underscore belongs to the word, so "_end" and "end_of" fail as well, while
    // "texturematrix" gives its own 64 although "texture" begins it.
    const struct {
        const char *text;
        int token;  // 99 is the code left from before: no keyword matched
    } table[] = {
        {"box", 5},        {"Box", 5},     {"BOX", 5},      {"boxes", 99},
        {"top", 99},       {"zone", 41},   {"zoneflag", 60}, {"ZoneFlagX", 99},
        {"texturematrix", 64}, {"foo", 99}, {"bo", 99},     {"t", 99},
        {"_end", 99},      {"end_of", 99}, {"flagheight", 26}, {"flags", 99},
        {"endside", 99},   {"drivethroughs", 99}, {"ZONEFLAG", 60}, {"to", 17},
    };
    for (const auto &row : table) {
        SCOPED_TRACE(row.text);
        reset_world();
        // Set after the reset, which would clear it. A 99 that survives proves the call left the
        // token alone.
        g.lex.token = 99;
        open_text(std::string(row.text) + " ");
        call c = token_call();
        // An unknown word also returns 1 and prints the old code, so neither the result nor the
        // token tells it from a keyword. word_match does.
        EXPECT_EQ(c.result, 1);
        EXPECT_EQ(g.lex.token, row.token);
        EXPECT_EQ(c.out, "symble Number " + std::to_string(row.token) + "\n");
        EXPECT_EQ(g.lex.ch, ' ');
    }
}

TEST(Numbers, ConversionTable)
{
    // Conversion stops at the first character that does not fit: "1.5.2" gives 1.5, "1-2" gives 1,
    // and "--4" gives 0 as nothing fits. The integer is cut towards zero, so 2.7 becomes 2, and it
    // is stored only when want_int is set.
    const struct {
        const char *text;
        bool want_int;
        float num;
        int integer;  // expected tok_int; -77 means left as it was
    } table[] = {
        {"1.5.2", false, 1.5f, -77}, {"-", false, 0, -77},     {"1-2", false, 1, -77},
        {"2.7", true, 2.7f, 2},      {"-3", true, -3, -3},     {"1.5", true, 1.5f, 1},
        {".5", true, 0.5f, 0},       {"--4", true, 0, 0},      {"007", true, 7, 7},
        {"-.25", false, -0.25f, -77},
    };
    for (const auto &row : table) {
        SCOPED_TRACE(row.text);
        reset_world();
        // Three markers: -77 shows whether tok_int was written, 42 that tok_num is written even
        // when the value is 0, and 99 that a number leaves the last keyword's code in place.
        g.lex.tok_int = -77;
        g.lex.tok_num = 42;
        g.lex.token = 99;
        g.lex.want_int = row.want_int;
        open_text(std::string(row.text) + " ");
        call c = token_call();
        EXPECT_EQ(c.result, 1);
        EXPECT_EQ(g.lex.tok_num, row.num);
        EXPECT_EQ(g.lex.tok_int, row.integer);
        EXPECT_EQ(g.lex.token, 99);
    }
}

TEST(Numbers, EchoTheCharactersAfterTheFirst)
{
    reset_world();
    open_text("position 10 20 30\nend\n");
    call c = token_call();
    EXPECT_EQ(c.out, "symble Number 11\n");
    EXPECT_EQ(g.lex.ch, ' ');
    // Each number echoes its remaining characters and the one that ended it, so "10 " prints "0 "
    // and the last, ended by the line end, prints "0\n".
    const char *echoes[] = {"0 ", "0 ", "0\n"};
    const float values[] = {10, 20, 30};
    for (int k = 0; k < 3; k++) {
        c = token_call();
        EXPECT_EQ(c.result, 1);
        EXPECT_EQ(g.lex.tok_num, values[k]);
        EXPECT_EQ(c.out, echoes[k]);
    }
    EXPECT_EQ(g.lex.token, TOK_POSITION);
}

TEST(Numbers, WordGluedToANumberGivesBothInOneCall)
{
    reset_world();
    open_text("size10 rotation\n");
    call c = token_call();
    EXPECT_EQ(c.result, 1);
    EXPECT_EQ(g.lex.token, TOK_SIZE);
    EXPECT_EQ(g.lex.tok_num, 10);
    // The digit 1 ends the word and is already the look-ahead, so the same call goes on into the
    // number. tok_buf is shared, and the number's text has replaced the word's.
    EXPECT_EQ(c.out, "symble Number 15\n0 ");
    EXPECT_STREQ(g.lex.tok_buf, "10");
    token_call();
    EXPECT_EQ(g.lex.token, TOK_ROTATION);
}

TEST(Comments, AreEchoedAndGiveNoToken)
{
    // The # is not echoed but the comment's line end is, and a lone carriage return ends a comment
    // too. Slashes start no comment: they are skipped silently, and the "box" after them is a
    // keyword.
    const struct {
        const char *text;
        int result;
        int token;
        const char *out;
    } table[] = {
        {"# hello\nbox\n", 1, 5, " hello\nsymble Number 5\n"},
        {"#a\n#b\nend\n", 1, 7, "a\nb\nsymble Number 7\n"},
        {"# to the end", 0, 99, " to the end"},
        {"# cr\rbox\n", 1, 5, " cr\rsymble Number 5\n"},
        {"//box\n", 1, 5, "symble Number 5\n"},
        {"/ / #x\nzone\n", 1, 41, "x\nsymble Number 41\n"},
    };
    for (const auto &row : table) {
        SCOPED_TRACE(row.text);
        reset_world();
        g.lex.token = 99;
        open_text(row.text);
        call c = token_call();
        EXPECT_EQ(c.result, row.result);
        EXPECT_EQ(g.lex.token, row.token);
        EXPECT_EQ(c.out, row.out);
    }

    // A zero byte does not end a comment: it is echoed with it, and kept as a blank.
    reset_world();
    // The length of 7 is given because a plain literal would stop at its zero byte. The word "box"
    // behind that byte is still comment, so the call finds no token and returns 0.
    open_text(std::string("#z\0box\n", 7));
    call c = token_call();
    EXPECT_EQ(c.result, 0);
    EXPECT_EQ(g.lex.token, 0);
    EXPECT_EQ(c.out, std::string("z\0box\n", 6));
    EXPECT_EQ(g.lex.comments, std::vector<std::string>{"#z box"});
}

TEST(LineMode, ResultsAtLineEnds)
{
    // The character that ends a token decides the result. In "1 2\n" the 2 is ended by the line
    // end and gives -1; in "1 2 \n" a blank ends it, so it gives 1 and a third call meets the line
    // end.
    const struct {
        const char *text;
        std::vector<int> results;
    } table[] = {
        {"1 2\n", {1, -1}},
        {"1 2 \n", {1, 1, -1}},
        {"red\n", {-1}},           // a word at the end of the line
        {"red 3\n", {1, -1}},
        {"\n5\n", {-1}},           // a line end already in ch is skipped
        {"# c\n7\n", {-1}},        // the comment's own line end stops
        {"4", {0}},                // the number is cut off by the end of the file
        {"4 ,\n", {1, -1}},
    };
    for (const auto &row : table) {
        SCOPED_TRACE(row.text);
        reset_world();
        open_text(row.text);
        std::vector<int> results;
        // The number of expected results sets the number of calls, so a row need not read its text
        // to the end.
        for (size_t k = 0; k < row.results.size(); k++) {
            g.lex.eol_stop = 1;
            results.push_back(token_call().result);
        }
        EXPECT_EQ(results, row.results);
    }
}

TEST(LineMode, SecondNumberBeforeTheLineEnd)
{
    reset_world();
    open_text("1 2\nend\n");
    g.lex.eol_stop = 1;
    g.lex.want_int = 1;
    EXPECT_EQ(token_call().result, 1);
    EXPECT_EQ(g.lex.tok_int, 1);
    // A result of -1 does not mean that nothing was read: the 2 that ended at the line end is
    // stored, and a caller has to use it before it stops.
    EXPECT_EQ(token_call().result, -1);
    EXPECT_EQ(g.lex.tok_int, 2);
    EXPECT_EQ(g.lex.ch, '\n');
    // With eol_stop off, the line end still waiting in ch counts as a blank, and the next call
    // reads on into the following line.
    g.lex.eol_stop = 0;
    g.lex.want_int = 0;
    EXPECT_EQ(token_call().result, 1);
    EXPECT_EQ(g.lex.token, TOK_END);
}

TEST(EndOfFile, CutsOffTheLastWordOrNumber)
{
    // A token counts only once a character after it has been seen. In "size10" the digit ends the
    // word, so code 15 is stored, but the number itself is lost and the call returns 0. A number
    // cut off this way leaves tok_num at 0, not at its old value.
    const struct {
        const char *text;
        const char *out;
        int token;     // 99: left as it was
        float num;     // 5: left as it was
    } table[] = {
        {"end", "", 99, 5},
        {"", "", 99, 5},
        {"   ", "", 99, 5},
        {"12", "2", 99, 0},     // echoed while read, then dropped
        {"size10", "symble Number 15\n0", 15, 0},
    };
    for (const auto &row : table) {
        SCOPED_TRACE(row.text);
        reset_world();
        g.lex.token = 99;
        g.lex.tok_num = 5;
        open_text(row.text);
        call c = token_call();
        EXPECT_EQ(c.result, 0);
        EXPECT_EQ(c.out, row.out);
        EXPECT_EQ(g.lex.ch, -1);
        EXPECT_EQ(g.lex.token, row.token);
        EXPECT_EQ(g.lex.tok_num, row.num);
        // The end of the text is lasting: a further call returns 0 again.
        EXPECT_EQ(token_call().result, 0);
    }
}

TEST(NoTokenCharacters, AreSkippedLikeBlanksWithoutEcho)
{
    reset_world();
    // The length carries the text past its embedded zero byte, which is skipped like the
    // punctuation around it.
    std::string text("+,\"'\0;box 1,2\n", 15);
    open_text(text);
    call c = token_call();
    EXPECT_EQ(c.result, 1);
    EXPECT_EQ(g.lex.token, TOK_BOX);
    EXPECT_EQ(c.out, "symble Number 5\n");
    c = token_call();
    EXPECT_EQ(g.lex.tok_num, 1);
    EXPECT_EQ(c.out, ",");  // the character that ends a number is echoed
    c = token_call();
    EXPECT_EQ(g.lex.tok_num, 2);
    EXPECT_EQ(c.out, "\n");

    // A file of nothing but such characters ends instead of looping.
    reset_world();
    open_text("+++,,,\"\"\"");
    int calls = 0;
    // The limit of 20 stops the test from hanging if the tokenizer ever returned without moving
    // on. Zero calls counted means the very first one returned 0.
    while (token_call().result != 0 && calls < 20)
        calls++;
    EXPECT_EQ(calls, 0);
}

TEST(Limits, LongWordsAndNumbersAreCutNotOverflowed)
{
    reset_world();
    std::string word(1000, 'b');
    open_text("box" + word + " size\n");
    token_call();
    EXPECT_EQ(g.lex.token, 0);  // only begins with a keyword
    EXPECT_EQ(g.lex.word_match, WORD_UNKNOWN);
    // One place in the buffer is kept for the closing zero. The rest of the word is read and
    // dropped, so the next call starts at "size" and not in the middle of the b's.
    EXPECT_EQ(strlen(g.lex.tok_buf), size_t(TOK_BUF_SIZE - 1));
    token_call();
    EXPECT_EQ(g.lex.token, TOK_SIZE);

    reset_world();
    std::string digits(1000, '9');
    open_text(digits + " 3\n");
    g.lex.want_int = 1;
    token_call();
    EXPECT_EQ(strlen(g.lex.tok_buf), size_t(TOK_BUF_SIZE - 1));
    EXPECT_TRUE(std::isfinite(g.lex.tok_num));
    // The nines that fit are still far beyond a float, so the value is held at FLT_MAX instead of
    // infinity. The integer is held at INT_MAX, as converting a float too large for an int is
    // undefined in C++.
    EXPECT_EQ(g.lex.tok_num, FLT_MAX);
    EXPECT_EQ(g.lex.tok_int, INT_MAX);
    token_call();
    EXPECT_EQ(g.lex.tok_num, 3);
}

TEST(CarriageReturns, PairIsOneLineEnd)
{
    reset_world();
    open_text("team 1 2\r\nend\r\n");
    token_call();
    g.lex.eol_stop = 1;
    EXPECT_EQ(token_call().result, 1);
    call c = token_call();
    EXPECT_EQ(c.result, -1);
    // The 2 was ended by the carriage return, yet the echo is a single newline: the pair is taken
    // and printed as one.
    EXPECT_EQ(c.out, "\n");
    g.lex.eol_stop = 0;
    token_call();
    EXPECT_EQ(g.lex.token, TOK_END);
    g.lex.eol_stop = 1;
    EXPECT_EQ(token_call().result, 0);  // no second line end from the pair
}

TEST(ReadLine, Texts)
{
    // read_line drops the one look-ahead character and takes the rest of the line. After "name"
    // that is the blank, so a second blank stays in the text. When it is a line end, the text
    // starts on the next line. A line cut off by the end of the text gives nullopt, unlike an
    // empty line, which gives "".
    const struct {
        const char *text;  // starts with the keyword whose line is read
        std::vector<std::optional<std::string>> lines;
    } table[] = {
        {"name foo\n", {"foo"}},
        {"name  foo\n", {" foo"}},
        {"name\tfoo bar \n", {"foo bar "}},
        {"name \n", {""}},
        {"name\n\nx\n", {"", "x"}},
        {"name\nnext\n", {"next"}},  // a keyword at its line's end takes the next line
        {"name foo", {std::nullopt}},
        {"name a\r\nb\r\n\r\nc", {"a", "b", "", std::nullopt}},
        {"name a\rb\n", {"a", "b"}},  // a lone carriage return ends a line too
    };
    for (const auto &row : table) {
        SCOPED_TRACE(row.text);
        reset_world();
        open_text(row.text);
        token_call();
        std::vector<std::optional<std::string>> lines;
        capture_stdout([&] {
            for (size_t k = 0; k < row.lines.size(); k++)
                lines.push_back(read_line());
        });
        EXPECT_EQ(lines, row.lines);
    }
}

TEST(ReadLine, EchoesTheLineWithItsEnd)
{
    reset_world();
    open_text("name  b1\r\nend\n");
    token_call();
    std::optional<std::string> text;
    std::string out = capture_stdout([&] { text = read_line(); });
    EXPECT_EQ(text, " b1");
    EXPECT_EQ(out, " b1\n");
    EXPECT_EQ(g.lex.ch, '\n');
}

TEST(ReadLine, EndOfFileAndLongLines)
{
    reset_world();
    // No token is read first, so the x stands in the look-ahead's place and is dropped from the
    // text and the echo. The start value "unset" shows that nullopt was really returned.
    open_text("xab");
    std::optional<std::string> text = "unset";
    std::string out = capture_stdout([&] { text = read_line(); });
    EXPECT_EQ(text, std::nullopt);
    EXPECT_EQ(out, "ab");
    EXPECT_EQ(g.lex.ch, -1);
    EXPECT_EQ(read_line(), std::nullopt);

    reset_world();
    // Far longer than a keyword or number may be, yet returned whole: the token buffer's limit
    // does not apply to a line's text.
    open_text("x" + std::string(5000, 'a') + "\nnext\n");
    capture_stdout([&] { text = read_line(); });
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, std::string(5000, 'a'));
    capture_stdout([&] { text = read_line(); });
    EXPECT_EQ(text, "next");

    // A zero byte is left out of a text rather than cutting it short.
    reset_world();
    open_text(std::string("xa\0b\n", 5));
    capture_stdout([&] { text = read_line(); });
    EXPECT_EQ(text, "ab");
}

TEST(TakeNumber, ReturnsTheValueAndReadsOn)
{
    reset_world();
    open_text("rotation 45 end\n");
    token_call();
    // take_number hands back a number that is already read, so 45 has to be taken in first. It
    // then reads the next token itself, which is why TOK_END is stored afterwards.
    token_call();
    float v = 0;
    capture_stdout([&] { v = take_number(); });
    EXPECT_EQ(v, 45);
    EXPECT_EQ(g.lex.token, TOK_END);
}

TEST(KeptText, CommentsAreHandedOverWithTheBlankLinesAfterThem)
{
    const struct {
        std::string text;
        std::vector<std::string> comments;
        // Runs parallel to comments, one flag for each. Two blank lines in a row still give 1, a
        // line of only spaces and tabs counts as blank, and blank lines before the first comment
        // are not recorded.
        std::vector<flag_t> gaps;  // a blank line follows the comment
    } table[] = {
        {"# a\n\n# b\n#c\nbox\n", {"# a", "# b", "#c"}, {1, 0, 0}},
        // Kept text keeps the CR of a CR LF line, for the save to write it back.
        {"# a\r\n  \t\r\n# b\r\n\r\n\r\nbox\n", {"# a\r", "# b\r"}, {1, 1}},
        {"\n\n# a\nbox\n", {"# a"}, {0}},
        {std::string("#z\0box\n", 7), {"#z box"}, {0}},
        {"# cut off by the end", {"# cut off by the end"}, {0}},
        {"#\nbox # not taken yet\n", {"#"}, {0}},
    };
    for (const auto &row : table) {
        SCOPED_TRACE(row.text);
        reset_world();
        open_text(row.text);
        // The result is not checked, because a comment cut off by the end of the text is kept even
        // though the call returns 0. A comment behind "box" waits for a later call.
        token_call();
        EXPECT_EQ(g.lex.comments, row.comments);
        EXPECT_EQ(g.lex.comment_gaps, row.gaps);
    }
}

TEST(KeptText, LinesAsWritten)
{
    reset_world();
    open_text(std::string("  Texture  Foo.PNG \nnext one\n\n\tx\0y\rlast", 39));
    token_call();
    EXPECT_EQ(g.lex.word_match, WORD_EXACT);
    EXPECT_EQ(g.lex.tok_start, 2);
    std::string out;
    std::string line;
    // The whole line comes back from its first column, with the keyword and the blanks before it,
    // although the tokenizer had already gone past them.
    out = capture_stdout([&] { line = finish_line(); });
    EXPECT_EQ(line, "  Texture  Foo.PNG ");
    EXPECT_EQ(out, " Foo.PNG \n");  // what follows the look-ahead character, as read_line echoes
    // A line already ended reads nothing more.
    capture_stdout([&] { line = finish_line(); });
    EXPECT_EQ(line, "  Texture  Foo.PNG ");

    std::vector<std::optional<std::string>> lines;
    // Unlike read_line, next_line returns a last line that has no line end, and nullopt comes only
    // on the call after it. The zero byte becomes a blank in the line but is missing from the
    // echo.
    out = capture_stdout([&] {
        for (int k = 0; k < 5; k++)
            lines.push_back(next_line());
    });
    // A zero byte is kept as a blank; a last line without its line end is kept too.
    EXPECT_EQ(lines, (std::vector<std::optional<std::string>>{"next one", "", "\tx y", "last",
                                                                std::nullopt}));
    EXPECT_EQ(out, "next one\n\n\txy\rlast");
}

TEST(KeptText, WordsAreFoundWhereTheyStand)
{
    const struct {
        const char *text;
        int match;
        // Columns count from 0 and end is one past the last letter, so "boxes" after three blanks
        // is 3 to 8. In "size10" the word ends at 4, before the digits. A call that reads only a
        // number leaves both at -1.
        int start, end;  // the word in the current line
    } table[] = {
        {"box\n", WORD_EXACT, 0, 3},
        {"   boxes 1\n", WORD_UNKNOWN, 3, 8},
        {"\tnoradar\n", WORD_UNKNOWN, 1, 8},
        {"size10\n", WORD_EXACT, 0, 4},
        {"12 box\n", WORD_NONE, -1, -1},
    };
    for (const auto &row : table) {
        SCOPED_TRACE(row.text);
        reset_world();
        open_text(row.text);
        token_call();
        EXPECT_EQ(g.lex.word_match, row.match);
        EXPECT_EQ(g.lex.word_start, row.start);
        EXPECT_EQ(g.lex.word_end, row.end);
    }
}

TEST(Numbers, AnExponentIsPartOfTheNumber)
{
    // The e is taken only if digits follow it, with or without a sign. In "3e+x" none do, so the
    // value is 3 and the e stays as the look-ahead, where it begins the next word. This lets
    // "2end" give 2 and then the keyword. A second exponent is not taken either: "1e5e5" stops at
    // 100000.
    const struct {
        const char *text;
        float value;
        const char *echo;  // what the number's call prints
        int ch;            // the look-ahead after it
    } table[] = {
        {"4.0e+01 ", 40, ".0e+01 ", ' '},  {"1e2\n", 100, "e2\n", '\n'},
        {"5.70E+02 ", 570, ".70E+02 ", ' '}, {"-2.5e-1 ", -0.25f, "2.5e-1 ", ' '},
        {"3e+x", 3, "e", 'e'},            {"7E ", 7, "E", 'E'},
        {"1e5e5 ", 100000, "e5e", 'e'},    {"2end", 2, "e", 'e'},
    };
    for (const auto &row : table) {
        SCOPED_TRACE(row.text);
        reset_world();
        open_text(row.text);
        call c = token_call();
        EXPECT_EQ(g.lex.tok_num, row.value);
        EXPECT_EQ(c.out, row.echo);
        EXPECT_EQ(g.lex.ch, row.ch);
    }
}
