// The rows-file download by code on arbitrary downloaded bytes and codes: the download is
// either stored under one plain name in the data folder, byte for byte, or removed; it
// is stored exactly when the main window's reader takes it whole (and line 1 converts as
// the evaluation converts it), under line 2 as that reader decodes it; and a code
// travels in the URL as unreserved characters and "%XX" only, decoding to itself.
#include <filesystem>

#include "core/errors.h"
#include "core/textfile.h"
#include "evaluation/spielreihen.h"
#include "online/codedownload.h"
#include "tests/fuzz/fuzz_support.h"

using namespace kavorin;

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void checkEncoding(const std::string& code) {
    const std::string encoded = percentEncodeSegment(code);
    std::string decoded;
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        const char c = encoded[i];
        if (c != '%') {
            FUZZ_CHECK((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '.' || c == '_' || c == '~');
            decoded += c;
            continue;
        }
        FUZZ_CHECK(i + 2 < encoded.size());
        const int high = hexValue(encoded[i + 1]);
        const int low = hexValue(encoded[i + 2]);
        FUZZ_CHECK(high >= 0 && low >= 0);
        decoded += static_cast<char>(high * 16 + low);
        i += 2;
    }
    FUZZ_CHECK(decoded == code);
}

// The name the download should get by the main window's reader, empty when that reader
// (or the conversion of line 1) refuses the file.
std::string nameByTheReader(const std::string& file) {
    CellGrid grid(G1Cols, G1StartRows, G1FixedCols, G1FixedRows);
    std::vector<NumberSet> tm1, tm2;
    RowsTarget target{"", "", grid, tm1, tm2, [](const std::string& s) { return int(s.size()); }};
    try {
        readRowsFile(file, target);
        strToFloat(target.LAnteile, FormatSettings::german());
    } catch (const KavorinError&) {
        return {};
    }
    return rowsFileNameOf(readTextLines(file).at(1));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes = fuzz::bytesOf(data, size);
    checkEncoding(bytes);

    const std::string folder = fuzz::scratchDir() + "daten/";
    std::filesystem::create_directories(folder);
    const std::string copy = fuzz::scratchDir() + "antwort.kvrow";
    fuzz::writeBytes(copy, bytes);
    const std::string expectedName = nameByTheReader(copy);
    CodeDownloadSteps steps;
    steps.fetch = [&bytes](const std::string&, const std::string& ziel) {
        fuzz::writeBytes(ziel, bytes);
        return true;
    };
    steps.confirmOverwrite = [](const std::string&) { return true; };
    const CodeDownloadResult result = downloadRowsFile(folder, "https://server.test", "code", steps);

    std::size_t entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        ++entries;
        FUZZ_CHECK(result.status == CodeDownloadStatus::Stored && entry.path().string() == result.path);
    }
    if (result.status == CodeDownloadStatus::Stored) {
        FUZZ_CHECK(entries == 1);
        const std::string name = result.path.substr(folder.size());
        FUZZ_CHECK(isPlainFileName(name) && name.size() >= 6 && name.substr(name.size() - 6) == ".kvrow");
        FUZZ_CHECK(name == expectedName);
        FUZZ_CHECK(fuzz::readBytes(result.path) == bytes);
        std::filesystem::remove(result.path);
    } else {
        FUZZ_CHECK(result.status == CodeDownloadStatus::NotARowsFile);
        FUZZ_CHECK(expectedName.empty());
        FUZZ_CHECK(entries == 0);
    }
    return 0;
}
