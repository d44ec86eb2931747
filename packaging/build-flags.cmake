# SPDX-License-Identifier: GPL-3.0-or-later
# Optimised builds, the ones packages are made from, take the distribution's
# build flags: fortified C library calls, stack protector, relocations made
# read-only and bound at start. Sanitizer and debug builds keep their own.
# BAROSIM_HARDENING_MISSING says, in French, why a build lacks them (empty
# when it has them, or when they were turned off on purpose): CPack then
# refuses to make packages of it (packaging/cpack-checks.cmake).
option(BAROSIM_DISTRIBUTION_FLAGS "Optimised builds use Debian's build flags (dpkg-buildflags)" ON)
find_program(BAROSIM_DPKG_BUILDFLAGS dpkg-buildflags)
set(BAROSIM_HARDENING_MISSING "")
if(BAROSIM_DISTRIBUTION_FLAGS AND (NOT CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$"
                                    OR CMAKE_CXX_FLAGS MATCHES "-fsanitize"))
    set(BAROSIM_HARDENING_MISSING
        "ce n'est pas une construction optimisée sans sanitizer (type « ${CMAKE_BUILD_TYPE} »)")
elseif(BAROSIM_DISTRIBUTION_FLAGS AND NOT BAROSIM_DPKG_BUILDFLAGS)
    set(BAROSIM_HARDENING_MISSING "dpkg-buildflags (paquet Debian dpkg-dev) manquait à la configuration")
elseif(BAROSIM_DISTRIBUTION_FLAGS)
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
