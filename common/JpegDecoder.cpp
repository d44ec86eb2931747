// SPDX-License-Identifier: GPL-3.0-or-later
#include "JpegDecoder.h"

#include <bit>
#include <csetjmp>
#include <cstdio>

#include <jerror.h>
#include <jpeglib.h>

namespace {

// Pictures larger than this are refused before any allocation.
constexpr long long MaxPixels = 64LL * 1024 * 1024;

// Each scan of a progressive picture is a pass over all the blocks it covers,
// so a small file with hundreds of scans takes seconds to decode. Encoders
// write about ten scans; this budget keeps the worst case near a second.
constexpr int MaxScans = 100;
constexpr long long MaxBlockScans = 1LL << 26;

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    JpegError kind = JpegError::Corrupt;
    char message[JMSG_LENGTH_MAX];
};

JpegError kindOf(int code)
{
    switch (code) {
    case JERR_NO_SOI: return JpegError::NotJpeg;
    case JERR_INPUT_EMPTY:
    case JERR_INPUT_EOF:
    case JWRN_JPEG_EOF: return JpegError::Truncated;
    default: return JpegError::Corrupt;
    }
}

[[noreturn]] void onError(j_common_ptr cinfo)
{
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    err->kind = kindOf(cinfo->err->msg_code);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

void onMessage(j_common_ptr cinfo, int level)
{
    if (level < 0) // a warning: corrupt or missing data
        onError(cinfo);
}

void onProgress(j_common_ptr cinfo)
{
    const auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
    const long long blocks = ((d->image_width + 7LL) / 8) * ((d->image_height + 7LL) / 8) * d->num_components;
    if (d->input_scan_number > MaxScans || d->input_scan_number * blocks > MaxBlockScans) {
        auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
        err->kind = JpegError::TooManyScans;
        std::snprintf(err->message, sizeof err->message, "trop de passes (%d) pour la taille de l'image",
                      d->input_scan_number);
        std::longjmp(err->jump, 1);
    }
}

using RowsFor = std::function<JpegRows(int width, int height)>;

// Decodes into `result` and the rows `rowsFor` gives, which live outside this
// frame: only libjpeg's own structures are left to the jump back from an
// error.
void decodeInto(const std::uint8_t* data, std::size_t size, J_COLOR_SPACE space, const RowsFor& rowsFor,
                JpegResult& result)
{
    jpeg_decompress_struct cinfo{};
    ErrorManager err{};
    cinfo.err = jpeg_std_error(&err.base);
    err.base.error_exit = onError;
    err.base.emit_message = onMessage;

    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        result.error = err.kind;
        result.message = std::string("JPEG illisible : ") + err.message;
        return;
    }

    jpeg_create_decompress(&cinfo);
    jpeg_progress_mgr progress{}; // after the creation, which clears it
    progress.progress_monitor = onProgress;
    cinfo.progress = &progress;
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&cinfo, TRUE);
    if (static_cast<long long>(cinfo.image_width) * cinfo.image_height > MaxPixels) {
        jpeg_destroy_decompress(&cinfo);
        result.error = JpegError::TooLarge;
        result.message = "image JPEG trop grande";
        return;
    }
    cinfo.out_color_space = space;
    jpeg_start_decompress(&cinfo);

    const JpegRows rows = rowsFor(static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height));
    if (!rows.first) {
        jpeg_destroy_decompress(&cinfo);
        result.error = JpegError::TooLarge;
        result.message = "pas assez de mémoire pour l'image JPEG";
        return;
    }
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = rows.first + rows.stride * cinfo.output_scanline;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
}

JpegResult decode(const std::uint8_t* data, std::size_t size, J_COLOR_SPACE space, const RowsFor& rowsFor)
{
    JpegResult result;
    if (size == 0) {
        result.error = JpegError::Empty;
        result.message = "fichier JPEG vide";
        return result;
    }
    decodeInto(data, size, space, rowsFor, result);
    return result;
}

} // namespace

JpegResult decodeJpeg(const std::uint8_t* data, std::size_t size)
{
    JpegImage image;
    const auto rgbRows = [&image](int width, int height) {
        image.width = width;
        image.height = height;
        image.rgb.resize(std::size_t(width) * 3 * std::size_t(height));
        return JpegRows{image.rgb.data(), std::size_t(width) * 3};
    };
    JpegResult result = decode(data, size, JCS_RGB, rgbRows);
    if (result.ok())
        result.image = std::move(image);
    return result;
}

JpegResult decodeJpegInto(const std::uint8_t* data, std::size_t size, const RowsFor& rowsFor)
{
    // 0xffRRGGBB is B, G, R, X in memory on a little-endian machine.
    constexpr J_COLOR_SPACE words = std::endian::native == std::endian::little ? JCS_EXT_BGRX : JCS_EXT_XRGB;
    return decode(data, size, words, rowsFor);
}
