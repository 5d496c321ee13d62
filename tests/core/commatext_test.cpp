// Comma text in both directions, and the strict variant that splits only at commas.
#include "core/commatext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kavorin {
namespace {

using Fields = std::vector<std::string>;

// The name becomes the suffix of each test name through the name generator at the end of the
// instantiation, so it must be unique and usable in a test name.
struct ReadCase {
    const char* name;
    std::string line;
    Fields fields;
};

class CommaTextReadTest : public testing::TestWithParam<ReadCase> {};

TEST_P(CommaTextReadTest, splitsLine) { EXPECT_EQ(commaTextRead(GetParam().line), GetParam().fields); }

// A read limited to n fields gives the first n fields of the whole read, whatever
// follows them (a trailing comma's empty field included).
TEST_P(CommaTextReadTest, limitedReadGivesTheFirstFields) {
    const Fields& all = GetParam().fields;
    // n runs one past the field count, which checks a limit of zero, each exact prefix and a limit
    // above the count. std::min keeps begin() + n from passing end(). For example, "a,b," reads
    // {"a","b",""}: a limit of 2 gives {"a","b"}, and limits 3 and 4 give all three fields.
    for (std::size_t n = 0; n <= all.size() + 1; ++n) {
        const Fields first(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(std::min(n, all.size())));
        EXPECT_EQ(commaTextRead(GetParam().line, n), first) << "limit " << n;
    }
}

// Outside quotes, blanks, tabs and control characters split fields just as commas do. A bare
// trailing comma adds an empty field, but a comma followed only by blanks does not. The NUL case
// builds the string with an explicit length of 6, so the NUL and ",c" really reach the read.
INSTANTIATE_TEST_SUITE_P(
    Lines, CommaTextReadTest,
    testing::Values(ReadCase{"quotedLabel", "\"System 7/2\",1,2", {"System 7/2", "1", "2"}},
                    ReadCase{"unquotedLabel", "System 7/2,1,2", {"System", "7/2", "1", "2"}},
                    ReadCase{"emptyBetweenCommas", "a,,b", {"a", "", "b"}},
                    ReadCase{"leadingComma", ",2,2", {"", "2", "2"}},
                    ReadCase{"trailingComma", "a,b,", {"a", "b", ""}},
                    ReadCase{"twoTrailingCommas", "a,,", {"a", "", ""}}, ReadCase{"loneComma", ",", {"", ""}},
                    ReadCase{"commaThenBlanks", "a,b,  ", {"a", "b"}},
                    ReadCase{"blanksAroundComma", " a  ,  b ", {"a", "b"}}, ReadCase{"emptyLine", "", {}},
                    ReadCase{"blanksOnly", " \t  ", {}},
                    ReadCase{"doubledQuotes", "\"say \"\"hi\"\"\",x", {"say \"hi\"", "x"}},
                    ReadCase{"emptyQuoted", "\"\",x", {"", "x"}},
                    ReadCase{"unterminatedQuote", "a,\"b, c", {"a", "b, c"}},
                    ReadCase{"unterminatedAfterDoubled", "\"b\"\"", {"b\""}},
                    ReadCase{"textBehindClosingQuote", "\"a\"b,c", {"a", "b", "c"}},
                    ReadCase{"tabSeparates", "a\tb", {"a", "b"}},
                    ReadCase{"tabInsideQuotes", "\"a\tb\",c", {"a\tb", "c"}},
                    ReadCase{"controlCharSeparates",
                             "a\x01"
                             "b",
                             {"a", "b"}},
                    ReadCase{"quoteInsideUnquoted", "a\"b,c", {"a\"b", "c"}},
                    ReadCase{"utf8Kept",
                             "Gr\xC3\xBC\xC3\x9F"
                             "e,\xC3\xA4 b",
                             {"Gr\xC3\xBC\xC3\x9F"
                              "e",
                              "\xC3\xA4", "b"}},
                    ReadCase{"nulEndsLine", std::string("a,b\0,c", 6), {"a", "b"}}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// In these cases a field is quoted when it holds a blank, comma, quote, tab or control character,
// and its quotes are doubled. Apostrophe, semicolon, slash and UTF-8 bytes stay bare, and an empty
// field is written as nothing between commas.
TEST(CommaTextWrite, quotesFieldsThatNeedIt) {
    struct Case {
        Fields fields;
        std::string line;
    };
    const Case cases[] = {
        {{"System 7/2", "1", "2"}, "\"System 7/2\",1,2"},
        {{"a", "", "b"}, "a,,b"},
        {{"", "x"}, ",x"},
        {{"x", ""}, "x,"},
        {{}, ""},
        {{"a,b"}, "\"a,b\""},
        {{"say \"hi\""}, "\"say \"\"hi\"\"\""},
        {{"a\tb"}, "\"a\tb\""},
        {{std::string("a\x1f"
                      "b")},
         "\"a\x1f"
         "b\""},
        {{"Gr\xC3\xBC\xC3\x9F"
          "e",
          "7/2", "a'b;c"},
         "Gr\xC3\xBC\xC3\x9F"
         "e,7/2,a'b;c"},
    };
    for (const auto& c : cases) EXPECT_EQ(commaTextWrite(c.fields), c.line);
}

// Each row must read into its fields and write back to exactly the same line, so read and write
// undo each other on these rows.
TEST(CommaText, sampleRowLinesRoundTrip) {
    const struct {
        std::string line;
        Fields fields;
    } cases[] = {
        {"\"System 7/2\",1,2,4,7,18,30,11,12", {"System 7/2", "1", "2", "4", "7", "18", "30", "11", "12"}},
        {",2,2,4,7,18,38,11,12", {"", "2", "2", "4", "7", "18", "38", "11", "12"}},
        {"normal,1,05,06,13,37,43,5,12", {"normal", "1", "05", "06", "13", "37", "43", "5", "12"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(commaTextRead(c.line), c.fields);
        EXPECT_EQ(commaTextWrite(c.fields), c.line);
    }
}

// Every list of fields but a single empty field reads back as written.
TEST(CommaText, writtenFieldsReadBackUnchanged) {
    // Each list has fields that survive only if the write quotes them: blanks at a field's edge,
    // quotes, commas, line breaks and control characters. Unquoted, the read would trim them or
    // split at them.
    const Fields lists[] = {
        {"", ""},
        {" ", "  x  "},
        {"\"", "\"\"", "a\"", "\"a"},
        {",", ",,", "a, b"},
        {"\t", "\r\n", "x\x01y"},
        {"", "", "", "end"},
        {"\xC3\xA4\xC3\xB6", "\xE2\x82\xAC 5"},
    };
    for (const auto& fields : lists) EXPECT_EQ(commaTextRead(commaTextWrite(fields)), fields);
}

// Blanks and tabs never split and stay inside fields. A quote opens a quoted field only as a
// field's first character, so " \"a\"" and "x\"y\"" keep their quotes. Text right after a closing
// quote starts a new field, even a single blank. An unclosed quote runs to the end. Empty text
// gives no fields, while "," gives two empty ones.
TEST(CommaTextStrict, splitsOnlyAtCommas) {
    struct Case {
        std::string text;
        Fields fields;
    };
    const Case cases[] = {
        {"", {}},
        {"a,,b", {"a", "", "b"}},
        {",", {"", ""}},
        {"a,", {"a", ""}},
        {",a", {"", "a"}},
        {"a,b, ", {"a", "b", " "}},
        {" ", {" "}},
        {"05, 06, 13, 37, 43 , 5, 12", {"05", " 06", " 13", " 37", " 43 ", " 5", " 12"}},
        {"System 7/2\tx", {"System 7/2\tx"}},
        {"\"a,b\",c", {"a,b", "c"}},
        {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
        {"\"a\"b,c", {"a", "b", "c"}},
        {"\"a\" ,c", {"a", " ", "c"}},
        {" \"a\",c", {" \"a\"", "c"}},
        {"x\"y\",z", {"x\"y\"", "z"}},
        {"\"open, end", {"open, end"}},
        {"\"\",x", {"", "x"}},
    };
    for (const auto& c : cases) EXPECT_EQ(commaTextReadStrict(c.text), c.fields) << c.text;
}

TEST(CommaTextStrict, readBackQuotesOnlyCommasAndQuotes) {
    // Only commas and quotes cause quoting. Blanks and tabs at a field's edge are written bare,
    // because the strict read keeps them. An empty last field leaves a trailing comma, which the
    // strict read turns back into that field.
    EXPECT_EQ(commaTextWriteStrict({}), "");
    EXPECT_EQ(commaTextWriteStrict({" 1", "2 ", "\t3"}), " 1,2 ,\t3");
    EXPECT_EQ(commaTextWriteStrict({"a,b", "say \"hi\"", ""}), "\"a,b\",\"say \"\"hi\"\"\",");
    const Fields fields = {" 05", "", "a,b", "\"q\"", " x ", ""};
    EXPECT_EQ(commaTextReadStrict(commaTextWriteStrict(fields)), fields);
}

}  // namespace
}  // namespace kavorin
