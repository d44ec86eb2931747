# SPDX-License-Identifier: GPL-3.0-or-later
# Installation for a lab PC: the program, its documents and resources, the
# icon, the barosim command and a desktop launcher, which both start it inside
# its data folder (the program finds aide/ and Ressources/ in its working
# directory), the manual page and the AppStream description read by software
# centres. Everything here belongs to the "barosim" component, the student
# package.
include(GNUInstallDirs)

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(BAROSIM_MAINTAINER "Équipe Barosim <${BAROSIM_CONTACT}>" CACHE STRING
    "Responsable des paquets Debian (nom et adresse)")
set(BAROSIM_WEBSITE "https://barosim.example.org" CACHE STRING
    "Site du projet, où la fiche AppStream trouve la capture d'écran")
# The metainfo file is named after the application's identifier.
set(BAROSIM_APPSTREAM_ID org.example.barosim)

set(BAROSIM_DATA_SUBDIR ${CMAKE_INSTALL_DATADIR}/barosim)
# The program itself lies beside the command that starts it in its folder.
set(BAROSIM_PROGRAM_SUBDIR ${CMAKE_INSTALL_LIBEXECDIR}/barosim)
install(TARGETS barosim RUNTIME DESTINATION ${BAROSIM_PROGRAM_SUBDIR} COMPONENT barosim)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/aide ${PROJECT_SOURCE_DIR}/Ressources
    DESTINATION ${BAROSIM_DATA_SUBDIR} COMPONENT barosim)
install(FILES ${PROJECT_SOURCE_DIR}/assets/barosim.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps COMPONENT barosim)

# The command and the launcher name absolute paths, known only at install
# time (cpack installs under its own prefix).
install(CODE "
    set(prefix \"\${CMAKE_INSTALL_PREFIX}\")
    set(BIN_DIR \"\${prefix}/${CMAKE_INSTALL_BINDIR}\")
    set(DATA_DIR \"\${prefix}/${BAROSIM_DATA_SUBDIR}\")
    set(COMMAND barosim)
    set(PROGRAM \"\${prefix}/${BAROSIM_PROGRAM_SUBDIR}/barosim\")
    set(ICON \"\${prefix}/${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps/barosim.png\")
    configure_file(\"${PROJECT_SOURCE_DIR}/packaging/barosim-command.sh.in\"
        \"\$ENV{DESTDIR}\${BIN_DIR}/barosim\" @ONLY
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    message(STATUS \"Installing: \$ENV{DESTDIR}\${BIN_DIR}/barosim\")
    configure_file(\"${PROJECT_SOURCE_DIR}/packaging/barosim.desktop.in\"
        \"\$ENV{DESTDIR}\${prefix}/${CMAKE_INSTALL_DATADIR}/applications/barosim.desktop\"
        @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    message(STATUS \"Installing: \$ENV{DESTDIR}\${prefix}/${CMAKE_INSTALL_DATADIR}/applications/barosim.desktop\")
" COMPONENT barosim)

# The manual page, and the changelog which cpack.cmake puts in each package.
include(${CMAKE_CURRENT_LIST_DIR}/manual-pages.cmake)
set(packaging_dir ${CMAKE_BINARY_DIR}/packaging)
barosim_manual_page(packaging/barosim.1.in COMPONENT barosim)
configure_file(packaging/changelog.in ${packaging_dir}/changelog @ONLY)
barosim_compressed(${packaging_dir}/changelog)
configure_file(packaging/barosim.metainfo.xml.in
    ${packaging_dir}/${BAROSIM_APPSTREAM_ID}.metainfo.xml @ONLY)

install(FILES ${packaging_dir}/${BAROSIM_APPSTREAM_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT barosim)
install(FILES packaging/lintian-overrides RENAME barosim
    DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides COMPONENT barosim)

include(packaging/install-demonstration.cmake)

# The packages are described once every directory has added its install
# rules, so that each component found becomes a package.
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR}
    CALL include ${PROJECT_SOURCE_DIR}/packaging/cpack.cmake)
