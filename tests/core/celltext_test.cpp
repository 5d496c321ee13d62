// Centring cell texts by blanks and the placement of aligned cell texts.
#include "core/celltext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/errors.h"

namespace kavorin {
namespace {

// A font in which the blank is `blank` pixels wide and every other text `text` pixels.
TextMeasure fakeFont(int blank, int text) {
    return [blank, text](const std::string& s) { return s == " " ? blank : text; };
}

std::size_t leadingBlanks(const std::string& s, const std::string& t) {
    EXPECT_GE(s.size(), t.size());
    EXPECT_EQ(s.substr(s.size() - t.size()), t);
    return s.find_first_not_of(' ') == std::string::npos ? s.size() : s.find_first_not_of(' ');
}

// Blank of 3 pixels (D = 6): the quotient (B - W) / 6 is rounded, halves to even.
TEST(CentreByBlanks, quotientHalvesGoToEven) {
    struct Case {
        int bMinusW;
        std::size_t blanks;
    };
    const Case cases[] = {{3, 0}, {9, 2}, {15, 2}, {21, 4}, {6, 1}, {4, 1}, {2, 0}, {0, 0}, {-9, 0}};
    for (const auto& c : cases) {
        // br = 100 with 7/10 gives B = 70.
        const std::string out = ZelleposString("x", 100, fakeFont(3, 70 - c.bMinusW));
        EXPECT_EQ(leadingBlanks(out, "x"), c.blanks) << "B - W = " << c.bMinusW;
    }
}

// With a 1-pixel blank (D = 2) and W = B - 2 the text gets exactly one blank; a B one
// pixel off would give 0 (0.5) or 2 (1.5) blanks.
TEST(CentreByBlanks, widthFactorRoundsExactProductHalfToEven) {
    struct Case {
        bool number;
        int br;
        int b;
    };
    const Case cases[] = {
        {false, 95, 66}, {false, 100, 70}, {false, 52, 36}, {false, 85, 60},
        {true, 40, 32},  {true, 36, 29},   {true, 33, 26},
    };
    for (const auto& c : cases) {
        const TextMeasure font = fakeFont(1, c.b - 2);
        const std::string out = c.number ? Zellepos(7, c.br, font) : ZelleposString("ab", c.br, font);
        EXPECT_EQ(out, c.number ? " 7" : " ab") << "br = " << c.br;
    }
}

TEST(CentreByBlanks, textAsWideAsOrWiderThanTheWidthGetsNoBlank) {
    for (int w : {70, 71, 500}) {
        EXPECT_EQ(ZelleposString("Anteil", 100, fakeFont(3, w)), "Anteil");
    }
    EXPECT_EQ(Zellepos(12345, 40, fakeFont(3, 32)), "12345");
}

TEST(CentreByBlanks, emptyTextGivesOnlyBlanks) {
    const TextMeasure font = [](const std::string& s) { return s.empty() ? 0 : 5 * int(s.size()); };
    EXPECT_EQ(ZelleposString("", 100, font), std::string(7, ' '));  // 70 / 10
    EXPECT_EQ(ZelleposString("", 50, font), std::string(4, ' '));   // 35 / 10 = 3.5
    EXPECT_EQ(ZelleposString("", 0, font), "");
}

TEST(CentreByBlanks, negativeNumberIsMeasuredAndKeptWithItsSign) {
    std::vector<std::string> measured;
    const TextMeasure font = [&measured](const std::string& s) {
        measured.push_back(s);
        return s == " " ? 3 : 6 * int(s.size());
    };
    // B = 32, W = 12, D = 6: 20 / 6 rounds to 3.
    EXPECT_EQ(Zellepos(-5, 40, font), "   -5");
    EXPECT_NE(std::find(measured.begin(), measured.end(), "-5"), measured.end());
}

TEST(CentreByBlanks, blankOfNoWidthIsARangeError) {
    EXPECT_THROW(ZelleposString("Quote", 100, fakeFont(0, 20)), RangeError);
    EXPECT_THROW(Zellepos(1, 40, fakeFont(0, 6)), RangeError);
}

TEST(Formats, mapsAlignmentToDrawCode) {
    EXPECT_EQ(Formats(TAlignment::taLeftJustify), 0);
    EXPECT_EQ(Formats(TAlignment::taCenter), 1);
    EXPECT_EQ(Formats(TAlignment::taRightJustify), 2);
}

TEST(TextOrigin, placesTextByDrawCode) {
    struct Case {
        int left, top, right, width, code;
        bool draw;
        int x;
    };
    const Case cases[] = {
        {10, 20, 60, 30, 0, true, 12},  // left: 2 pixels in
        {10, 20, 60, 99, 0, true, 12},  // left ignores the width
        {10, 20, 60, 30, 1, true, 20},  // centred: (50 - 30) / 2
        {10, 20, 60, 31, 1, true, 19},  // 19 / 2 = 9
        {10, 20, 60, 55, 1, true, 8},   // wider than the cell: -5 / 2 = -2, not -3
        {10, 20, 60, 56, 1, true, 7},   // -6 / 2 = -3
        {10, 20, 60, 30, 2, true, 27},  // right: ends 3 pixels before the edge
        {10, 20, 60, 60, 2, true, -3},  // wider than the cell: starts left of it
        {10, 20, 60, 30, 3, false, 0},  // unknown codes draw nothing
        {10, 20, 60, 30, -1, false, 0},
    };
    for (const auto& c : cases) {
        const TextOrigin o = textOrigin(c.left, c.top, c.right, c.width, c.code);
        EXPECT_EQ(o.draw, c.draw) << "code " << c.code << " width " << c.width;
        if (c.draw) {
            EXPECT_EQ(o.x, c.x) << "code " << c.code << " width " << c.width;
            EXPECT_EQ(o.y, c.top + 2);
        }
    }
}

}  // namespace
}  // namespace kavorin
