// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Decodes a JPEG held in memory with libjpeg into 8-bit RGB.
//
// libjpeg reports errors by calling an exit handler; ours jumps back to the
// decoder instead, so a corrupt or truncated file ends in an error message,
// never in the end of the process. Warnings (such as a premature end of the
// data) count as errors too: a half-decoded picture is not a picture.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct JpegImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb; // rows of width × 3 bytes, top to bottom
};

struct JpegResult {
    JpegImage image;
    std::string error; // empty on success
    bool ok() const { return error.empty(); }
};

JpegResult DecodeJpeg(const std::uint8_t* data, std::size_t size);
