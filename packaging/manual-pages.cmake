# SPDX-License-Identifier: GPL-3.0-or-later
# Manual pages and the changelog are shipped compressed, as Debian wants:
# gzip -9n, no name or time stamp in the header, so that every build gives
# the same bytes.
include_guard(GLOBAL)
include(GNUInstallDirs)

# barosim_compressed(<file>): <file>.gz beside <file>, made by every build.
function(barosim_compressed file)
    get_filename_component(name "${file}" NAME)
    get_filename_component(folder "${file}" DIRECTORY)
    add_custom_command(OUTPUT ${file}.gz
        COMMAND gzip -9nkf ${name}
        DEPENDS ${file}
        WORKING_DIRECTORY ${folder}
        COMMENT "Compression de ${name}")
    string(MAKE_C_IDENTIFIER "compressed_${name}" target)
    add_custom_target(${target} ALL DEPENDS ${file}.gz)
endfunction()

# barosim_manual_page(<template> COMPONENT <component>): the section 1 page
# configured from <template> (<command>.1.in) into the build's packaging
# folder, compressed, and installed with <component>.
function(barosim_manual_page template)
    cmake_parse_arguments(PAGE "" "COMPONENT" "" ${ARGN})
    get_filename_component(name "${template}" NAME_WLE)
    set(page ${CMAKE_BINARY_DIR}/packaging/${name})
    configure_file(${template} ${page} @ONLY)
    barosim_compressed(${page})
    install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT ${PAGE_COMPONENT})
endfunction()
