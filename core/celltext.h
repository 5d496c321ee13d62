#pragma once
// Placing texts in grid cells: centring by leading blanks and aligned drawing.
#include <functional>
#include <string>

namespace kavorin {

// Width in pixels of a text in the grid's font.
using TextMeasure = std::function<int(const std::string&)>;

// r's decimal text preceded by blanks that centre it in 4/5 of br.
std::string Zellepos(int r, int br, const TextMeasure& measure);
// s preceded by blanks that centre it in 7/10 of br.
std::string ZelleposString(const std::string& s, int br, const TextMeasure& measure);
// The shared rule: n = round_half_even((B - W) / D) blanks, B = round_half_even(br * num/den).
// Throws RangeError when the blank measures 0 pixels.
std::string centreByBlanks(const std::string& t, int br, int num, int den, const TextMeasure& measure);

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

// Draw codes: DT_LEFT 0, DT_CENTER 1, DT_RIGHT 2.
int Formats(TAlignment a);

struct TextOrigin {
    bool draw;  // false for an unknown code
    int x;
    int y;
};
// Top-left corner of the text in the rectangle for a draw code: y = top + 2; x = left + 2
// (code 0), left + (right - left - W) div 2 (code 1), right - W - 3 (code 2).
TextOrigin textOrigin(int left, int top, int right, int textWidth, int code);

}  // namespace kavorin
