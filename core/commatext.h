#pragma once
// Comma text: a row of cells as one line of comma-separated fields.
#include <string>
#include <vector>

namespace kavorin {

// Joins the fields with ","; a field with a character of code 1..32, a double quote
// or a comma is enclosed in double quotes with inner quotes doubled.
std::string commaTextWrite(const std::vector<std::string>& fields);

// Reads a line into fields: blanks (codes 1..32) outside quotes separate fields as a
// comma does; a trailing comma as the last character adds an empty field.
std::vector<std::string> commaTextRead(const std::string& line);

// The strict variant: only commas separate; quotes and blanks are kept as they are.
// "a,,b" gives "a", "", "b"; an empty text gives no field.
std::vector<std::string> commaTextReadStrict(const std::string& text);

}  // namespace kavorin
