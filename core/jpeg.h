#pragma once
// JPEG files through libjpeg-turbo: the snapshot encoder (24-bit RGB, progressive) and a
// decoder back to RGB, plus the naming rules of saved snapshots.
#include <cstdint>
#include <string>
#include <vector>

namespace kavorin {

// A picture of 24-bit RGB pixels: rows from top to bottom, 3 bytes (R, G, B) per pixel,
// no padding at the end of a row.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    bool empty() const { return width <= 0 || height <= 0 || pixels.empty(); }
};

// The range of the snapshot window's quality slider.
inline constexpr int kJpegQualityMin = 36;
inline constexpr int kJpegQualityMax = 100;

// Encodes with libjpeg's default settings, the default quantisation tables scaled to
// quality (baseline-limited; values outside 1..100 are taken to the nearest end) and the
// simple progression script. An image whose pixel buffer does not match its size throws
// RangeError; libjpeg's own errors throw KavorinError "JPEG-Fehler #<code>".
std::string encodeJpeg(const RgbImage& image, int quality);

// The largest picture the decoder accepts, in pixels (8192 x 8192). A header of a few
// bytes may claim 65500 x 65500 pixels, which would need more than 12 GB.
inline constexpr std::uint64_t kJpegMaxPixels = std::uint64_t{1} << 26;

// Decodes JPEG data into 24-bit RGB. Data that is no JPEG, or is corrupt beyond what
// libjpeg can recover, throws KavorinError "JPEG-Fehler #<code>"; so does a picture of
// more than kJpegMaxPixels pixels, before any memory is taken for it.
RgbImage decodeJpeg(const std::string& bytes);

// encodeJpeg, then writes the whole file through a temporary file (writeFileAtomic), so a
// failed write leaves no half-written file. Throws FileError when the file cannot be written.
void writeJpegFile(const std::string& path, const RgbImage& image, int quality);

// Reads a whole JPEG file; a file that cannot be opened throws FileError::cannotOpen.
RgbImage readJpegFile(const std::string& path);

// The name a snapshot is written to: in the file-name part (after the last "/"), the text
// from its last "." on is replaced by ".jpg"; a file-name part without "." gets ".jpg"
// appended. "a/05.01.2024" -> "a/05.01.jpg", "a/x.jpg" -> "a/x.jpg", "a.b/c" -> "a.b/c.jpg".
std::string snapshotFileName(const std::string& chosen);

// The file name a save dialog proposes for a snapshot titled `title`: the title with
// ".jpg" appended, so that snapshotFileName keeps it whole (the title's last date would
// otherwise lose its year: "02.01.2024-05.01.2024" would be written as
// "02.01.2024-05.01.jpg"); every character that cannot stand in a file name ("/", NUL)
// becomes "_", so dates written with "/" ("3/26/2024-4/19/2024") are not taken as folders.
std::string snapshotProposedName(const std::string& title);

// The folder part of a path with its trailing "/" ("/a/b/c.jpg" -> "/a/b/"); empty for a
// bare file name.
std::string folderOf(const std::string& path);

}  // namespace kavorin
