// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Decodes a JPEG held in memory with libjpeg, into 8-bit RGB or into 32-bit
// pixels laid out by the caller.
//
// libjpeg reports errors by calling an exit handler; ours jumps back to the
// decoder instead, so a corrupt or truncated file ends in an error, never in
// the end of the process. Warnings (such as a premature end of the data)
// count as errors too: a half-decoded picture is not a picture. Pictures too
// large, or with too many progressive scans for their size, are refused
// before they cost much memory or time.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct JpegImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb; // rows of width × 3 bytes, top to bottom
};

enum class JpegError {
    None,
    Empty, // no bytes at all
    NotJpeg, // does not start with a JPEG start-of-image marker
    Truncated, // the data ends before the picture does
    Corrupt, // any other fault that libjpeg reports
    TooLarge, // more than 64 Mpixels
    TooManyScans, // a progressive picture whose scans would take too long
};

struct JpegResult {
    JpegImage image;
    JpegError error = JpegError::None;
    std::string message; // in French; empty on success
    bool ok() const { return error == JpegError::None; }
};

JpegResult decodeJpeg(const std::uint8_t* data, std::size_t size);

// Where decodeJpegInto writes: the first of `height` rows, `stride` bytes
// apart, each of `width` 32-bit pixels 0xffRRGGBB in the machine's byte order.
struct JpegRows {
    std::uint8_t* first = nullptr;
    std::size_t stride = 0;
};

// Decodes straight into rows that the caller allocates once the size is known
// (a window's picture, without an intermediate copy). On an error the rows
// may hold part of the picture; result.image stays empty either way.
JpegResult decodeJpegInto(const std::uint8_t* data, std::size_t size,
                          const std::function<JpegRows(int width, int height)>& rowsFor);
