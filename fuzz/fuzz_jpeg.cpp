// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes given to decodeJpeg end in a picture or in an error message:
// never a crash, a hang, a leak or the end of the process (the sanitizers and
// libFuzzer's time-out watch those). A picture has a size and exactly
// width × height × 3 bytes; an error leaves no picture behind.

#include "JpegDecoder.h"

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char* what, const JpegResult& result)
{
    std::fprintf(stderr, "decodeJpeg: %s (width %d, height %d, %zu bytes of RGB, error \"%s\")\n", what,
                 result.image.width, result.image.height, result.image.rgb.size(), result.message.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const JpegResult result = decodeJpeg(data, size);
    if (result.ok()) {
        if (result.image.width <= 0 || result.image.height <= 0)
            fail("a picture without size", result);
        if (result.image.rgb.size() != std::size_t(result.image.width) * std::size_t(result.image.height) * 3)
            fail("RGB size differs from width × height × 3", result);
    } else if (result.image.width != 0 || result.image.height != 0 || !result.image.rgb.empty()) {
        fail("an error that leaves a picture behind", result);
    } else if (result.message.empty()) {
        fail("an error without a message", result);
    }
    return 0;
}
