// Decoding a text file's bytes and splitting them into lines: the text is valid UTF-8,
// no line holds a line break, and Windows-1252 survives the trip through UTF-8.
#include "core/textfile.h"
#include "tests/fuzz/fuzz_support.h"

using namespace kavorin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes = fuzz::bytesOf(data, size);

    const std::string text = decodeText(bytes);
    // Valid UTF-8 passes the UTF-8 decoder unchanged.
    FUZZ_CHECK(decodeText("\xEF\xBB\xBF" + text) == text);

    std::size_t total = 0;
    for (const std::string& line : splitLines(text)) {
        FUZZ_CHECK(line.find_first_of("\r\n") == std::string::npos);
        total += line.size();
    }
    FUZZ_CHECK(total <= text.size());

    FUZZ_CHECK(utf8ToCp1252(cp1252ToUtf8(bytes)) == bytes);
    (void)utf8ToCp1252(bytes);
    return 0;
}
