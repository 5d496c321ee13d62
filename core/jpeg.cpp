#include "core/jpeg.h"

// clang-format off
#include <cstdio>   // jpeglib.h needs FILE and size_t first
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <cstring>

#include "core/errors.h"
#include "core/textfile.h"

namespace kavorin {

namespace {

// libjpeg reports a fatal error through error_exit and expects it not to return. The only
// safe way out of C code is longjmp back to the setjmp of the function that started the
// work; throwing a C++ exception through libjpeg's frames is undefined.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    int code;
};

void exitOnError(j_common_ptr info) {
    auto* err = reinterpret_cast<ErrorManager*>(info->err);
    err->code = err->pub.msg_code;
    std::longjmp(err->jump, 1);
}

// Warnings and trace messages stay silent; a recoverable fault in the data is not an error.
void ignoreMessage(j_common_ptr) {}

jpeg_error_mgr* installErrorManager(ErrorManager& err) {
    jpeg_std_error(&err.pub);
    err.pub.error_exit = exitOnError;
    err.pub.output_message = ignoreMessage;
    err.code = 0;
    return &err.pub;
}

KavorinError jpegError(int code) {
    return KavorinError(ErrorKind::General, "JPEG-Fehler #" + std::to_string(code));
}

// Everything the encoder reads and writes. The frames of compress() and decompress() hold
// only plain data, so libjpeg's long jump skips no destructor; results live in the job.
struct EncodeJob {
    const std::uint8_t* pixels;
    int width;
    int height;
    int quality;
    unsigned char* own;  // our initial output buffer
    unsigned long ownSize;
    unsigned char* out;  // where libjpeg left the data (own, or a larger buffer it made)
    unsigned long outSize;
    int errorCode;
};

bool compress(EncodeJob* job) {
    jpeg_compress_struct cinfo;
    ErrorManager err;
    std::memset(&cinfo, 0, sizeof cinfo);
    cinfo.err = installErrorManager(err);
    if (setjmp(err.jump)) {
        job->errorCode = err.code;
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    job->out = job->own;
    job->outSize = job->ownSize;
    jpeg_mem_dest(&cinfo, &job->out, &job->outSize);
    cinfo.image_width = static_cast<JDIMENSION>(job->width);
    cinfo.image_height = static_cast<JDIMENSION>(job->height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, job->quality, TRUE);
    jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    const std::size_t stride = static_cast<std::size_t>(job->width) * 3;
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(job->pixels + cinfo.next_scanline * stride);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

struct DecodeJob {
    const unsigned char* data;
    unsigned long size;
    unsigned char* pixels;  // malloc'ed; freed here on failure
    int width;
    int height;
    int errorCode;
};

bool decompress(DecodeJob* job) {
    jpeg_decompress_struct dinfo;
    ErrorManager err;
    std::memset(&dinfo, 0, sizeof dinfo);
    dinfo.err = installErrorManager(err);
    if (setjmp(err.jump)) {
        job->errorCode = err.code;
        jpeg_destroy_decompress(&dinfo);
        std::free(job->pixels);
        job->pixels = nullptr;
        return false;
    }
    jpeg_create_decompress(&dinfo);
    jpeg_mem_src(&dinfo, job->data, job->size);
    jpeg_read_header(&dinfo, TRUE);
    // The size comes from the header alone; refuse a huge one before libjpeg or we
    // allocate buffers for it.
    if (std::uint64_t{dinfo.image_width} * dinfo.image_height > kJpegMaxPixels) {
        job->errorCode = JERR_IMAGE_TOO_BIG;
        jpeg_destroy_decompress(&dinfo);
        return false;
    }
    dinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&dinfo);
    // The rows below are 3 bytes a pixel; never let libjpeg write another layout into them.
    if (dinfo.output_components != 3) {
        job->errorCode = JERR_CONVERSION_NOTIMPL;
        jpeg_destroy_decompress(&dinfo);
        return false;
    }
    job->width = static_cast<int>(dinfo.output_width);
    job->height = static_cast<int>(dinfo.output_height);
    const std::size_t stride = static_cast<std::size_t>(dinfo.output_width) * 3;
    job->pixels = static_cast<unsigned char*>(std::malloc(stride * dinfo.output_height));
    if (job->pixels == nullptr) {
        job->errorCode = JERR_OUT_OF_MEMORY;
        jpeg_destroy_decompress(&dinfo);
        return false;
    }
    while (dinfo.output_scanline < dinfo.output_height) {
        JSAMPROW row = job->pixels + dinfo.output_scanline * stride;
        jpeg_read_scanlines(&dinfo, &row, 1);
    }
    jpeg_finish_decompress(&dinfo);
    jpeg_destroy_decompress(&dinfo);
    return true;
}

// A first guess for the output: the raw size covers nearly every picture, and libjpeg
// enlarges the buffer itself when it does not.
unsigned long initialOutputSize(const RgbImage& image) {
    const std::size_t raw =
        static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3;
    return static_cast<unsigned long>(std::min<std::size_t>(raw + 65536, std::size_t{64} << 20));
}

}  // namespace

std::string encodeJpeg(const RgbImage& image, int quality) {
    if (image.width < 0 || image.height < 0 ||
        image.pixels.size() !=
            static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3)
        throw RangeError();
    EncodeJob job{};
    job.pixels = image.pixels.data();
    job.width = image.width;
    job.height = image.height;
    job.quality = std::clamp(quality, 1, 100);
    job.ownSize = initialOutputSize(image);
    job.own = static_cast<unsigned char*>(std::malloc(job.ownSize));
    if (job.own == nullptr) throw jpegError(JERR_OUT_OF_MEMORY);
    const bool ok = compress(&job);
    std::string bytes;
    if (ok) bytes.assign(reinterpret_cast<const char*>(job.out), job.outSize);
    // libjpeg never frees a buffer it was given; a larger one it made on its own is ours
    // after a successful finish. (After a failure it is lost inside libjpeg, never freed twice.)
    if (ok && job.out != job.own) std::free(job.out);
    std::free(job.own);
    if (!ok) throw jpegError(job.errorCode);
    return bytes;
}

RgbImage decodeJpeg(const std::string& bytes) {
    DecodeJob job{};
    job.data = reinterpret_cast<const unsigned char*>(bytes.data());
    job.size = static_cast<unsigned long>(bytes.size());
    if (!decompress(&job)) throw jpegError(job.errorCode);
    RgbImage image;
    image.width = job.width;
    image.height = job.height;
    const std::size_t count = static_cast<std::size_t>(job.width) * static_cast<std::size_t>(job.height) * 3;
    image.pixels.assign(job.pixels, job.pixels + count);
    std::free(job.pixels);
    return image;
}

void writeJpegFile(const std::string& path, const RgbImage& image, int quality) {
    writeFileAtomic(path, encodeJpeg(image, quality));
}

RgbImage readJpegFile(const std::string& path) { return decodeJpeg(readFileBytes(path)); }

std::string snapshotFileName(const std::string& chosen) {
    const std::size_t slash = chosen.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = chosen.rfind('.');
    if (dot == std::string::npos || dot < nameStart) return chosen + ".jpg";
    return chosen.substr(0, dot) + ".jpg";
}

std::string snapshotProposedName(const std::string& title) {
    std::string name = title;
    for (char& c : name)
        if (c == '/' || c == '\0') c = '_';
    return name + ".jpg";
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace kavorin
