#pragma once
// Comma text: a row of cells as one line of comma-separated fields.
// Both readers work on the bytes of a UTF-8 text and treat a NUL character as the end
// of the text.
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace kavorin {

// Joins the fields with "," (n fields give n - 1 commas); a field with a character of
// code 1..32, a double quote or a comma is enclosed in double quotes with inner quotes
// doubled; an empty field is written as nothing.
std::string commaTextWrite(const std::vector<std::string>& fields);

// Reads a line into fields:
// - characters of code 1..32 at the start are skipped;
// - a field starting with '"' runs to the next quote that is not doubled ("" stands for
//   one quote), or to the end of the line when none closes it;
// - any other field runs up to the first character of code 0..32 or the first comma;
// - after a field, codes 1..32 are skipped; a comma is skipped with the codes 1..32
//   behind it, and when that comma is the last character of the line one more empty
//   field follows; anything else starts the next field (a blank separates like a comma).
// An empty line or one of blanks only gives no field.
// At most maxFields fields are read: the rest of the line is skipped unread, so a line
// of countless fields costs no more than the fields kept. The fields read are the same
// as the first maxFields of a read without a limit.
std::vector<std::string> commaTextRead(std::string_view line,
                                       std::size_t maxFields = std::numeric_limits<std::size_t>::max());

// The strict variant, in which only commas separate:
// - an empty text gives no field;
// - the text is cut at every comma; blanks and control characters are no separators
//   and stay in the fields (nothing is trimmed);
// - a field that begins with '"' runs to its closing quote (to the end of the text when
//   there is none); the enclosing quotes are removed and "" inside stands for one quote;
//   characters between the closing quote and the next comma form a field of their own;
//   a quote anywhere else is an ordinary character;
// - a comma at the very end gives one more, empty field; two commas in a row give an
//   empty field between them.
// "a,,b" gives "a", "", "b"; " 06, 13 " gives " 06", " 13 ".
std::vector<std::string> commaTextReadStrict(const std::string& text);

// Joins fields the way the strict variant reads them back: with ",", a field holding a
// comma or a double quote enclosed in double quotes with inner quotes doubled (blanks
// cause no quoting); an empty list gives the empty text.
std::string commaTextWriteStrict(const std::vector<std::string>& fields);

}  // namespace kavorin
