# SPDX-License-Identifier: GPL-3.0-or-later
# The JPEG decoder, a library of its own that needs libjpeg but not Qt: the
# program, the benchmarks and the fuzz targets include this file and link
# barosim_jpeg, so the decoder is compiled once per build.
include_guard(GLOBAL)
find_package(JPEG REQUIRED)

add_library(barosim_jpeg STATIC ${CMAKE_CURRENT_LIST_DIR}/JpegDecoder.cpp ${CMAKE_CURRENT_LIST_DIR}/JpegDecoder.h)
target_include_directories(barosim_jpeg PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(barosim_jpeg PRIVATE JPEG::JPEG)
