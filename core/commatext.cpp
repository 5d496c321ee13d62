// Comma text: reading and writing a row of cells as one line of comma-separated fields.
// The line is handled as bytes; the characters that matter (codes 1..32, '"', ',')
// are ASCII, so UTF-8 sequences pass through untouched.
#include "core/commatext.h"

namespace kavorin {

namespace {

bool isBlank(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 1 && u <= 32;
}

// The text ends at its first NUL character, as a line can hold none.
std::size_t textEnd(std::string_view text) {
    const std::size_t nul = text.find('\0');
    return nul == std::string_view::npos ? text.size() : nul;
}

void skipBlanks(std::string_view text, std::size_t& p, std::size_t end) {
    while (p < end && isBlank(text[p])) ++p;
}

// Reads the quoted field that starts at text[p] == '"': up to the next quote that is
// not doubled (a doubled quote stands for one), or to the end when none closes it.
// p ends behind the closing quote.
std::string readQuoted(std::string_view text, std::size_t& p, std::size_t end) {
    std::string field;
    ++p;
    while (p < end) {
        const std::size_t q = text.find('"', p);
        if (q == std::string_view::npos || q >= end) {
            field.append(text.substr(p, end - p));
            p = end;
            break;
        }
        field.append(text.substr(p, q - p));
        p = q + 1;
        if (p < end && text[p] == '"') {
            field += '"';
            ++p;
        } else {
            break;
        }
    }
    return field;
}

std::string quoted(const std::string& field) {
    std::string out = "\"";
    for (char c : field) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

template <typename NeedsQuotes>
std::string join(const std::vector<std::string>& fields, NeedsQuotes needsQuotes) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) line += ',';
        const std::string& f = fields[i];
        bool quote = false;
        for (char c : f) quote = quote || needsQuotes(c);
        line += quote ? quoted(f) : f;
    }
    return line;
}

}  // namespace

std::string commaTextWrite(const std::vector<std::string>& fields) {
    return join(fields, [](char c) { return isBlank(c) || c == '"' || c == ','; });
}

std::string commaTextWriteStrict(const std::vector<std::string>& fields) {
    return join(fields, [](char c) { return c == '"' || c == ','; });
}

std::vector<std::string> commaTextRead(std::string_view line, std::size_t maxFields) {
    std::vector<std::string> fields;
    const std::size_t end = textEnd(line);
    std::size_t p = 0;
    skipBlanks(line, p, end);
    // A field is read left to right from where the one before it ended, so stopping after
    // maxFields leaves those fields exactly as a full read gives them.
    while (p < end && fields.size() < maxFields) {
        if (line[p] == '"') {
            fields.push_back(readQuoted(line, p, end));
        } else {
            const std::size_t start = p;
            while (p < end && !isBlank(line[p]) && line[p] != ',') ++p;
            fields.emplace_back(line.substr(start, p - start));
        }
        skipBlanks(line, p, end);
        if (p < end && line[p] == ',') {
            if (p + 1 == end && fields.size() < maxFields) fields.emplace_back();
            ++p;
            skipBlanks(line, p, end);
        }
    }
    return fields;
}

std::vector<std::string> commaTextReadStrict(const std::string& text) {
    std::vector<std::string> fields;
    const std::size_t end = textEnd(text);
    std::size_t p = 0;
    while (p < end) {
        if (text[p] == '"') {
            fields.push_back(readQuoted(text, p, end));
        } else {
            const std::size_t start = p;
            while (p < end && text[p] != ',') ++p;
            fields.emplace_back(text, start, p - start);
        }
        if (p < end && text[p] == ',') {
            if (p + 1 == end) fields.emplace_back();
            ++p;
        }
    }
    return fields;
}

}  // namespace kavorin
