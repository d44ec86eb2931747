# SPDX-License-Identifier: GPL-3.0-or-later
# Optimised builds, the ones packages are made from, take the distribution's
# build flags: fortified C library calls, stack protector, relocations made
# read-only and bound at start. Sanitizer and debug builds keep their own.
option(BAROSIM_DISTRIBUTION_FLAGS "Optimised builds use Debian's build flags (dpkg-buildflags)" ON)
find_program(BAROSIM_DPKG_BUILDFLAGS dpkg-buildflags)
if(BAROSIM_DISTRIBUTION_FLAGS AND BAROSIM_DPKG_BUILDFLAGS
   AND CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$"
   AND NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize")
    foreach(kind IN ITEMS CPPFLAGS CXXFLAGS LDFLAGS)
        # hardening=+all adds what Debian leaves out by default: binding at start.
        execute_process(
            COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                    ${BAROSIM_DPKG_BUILDFLAGS} --get ${kind}
            WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
            OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
            COMMAND_ERROR_IS_FATAL ANY)
        separate_arguments(flags UNIX_COMMAND "${flags}")
        if(kind STREQUAL "LDFLAGS")
            add_link_options(${flags})
        else()
            add_compile_options(${flags})
        endif()
    endforeach()
endif()
