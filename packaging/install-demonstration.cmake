# SPDX-License-Identifier: GPL-3.0-or-later
# The teacher's mode of the program, in the "enseignant" component (the
# package barosim-enseignant): its own program beside the students' one, a
# barosim-demonstration command and a menu entry that start it in the
# students' data folder (which the package barosim, a dependency, provides),
# and its manual page. The students' package holds none of it.
install(TARGETS barosim-demonstration RUNTIME DESTINATION ${BAROSIM_PROGRAM_SUBDIR} COMPONENT enseignant)

install(CODE "
    set(prefix \"\${CMAKE_INSTALL_PREFIX}\")
    set(BIN_DIR \"\${prefix}/${CMAKE_INSTALL_BINDIR}\")
    set(DATA_DIR \"\${prefix}/${BAROSIM_DATA_SUBDIR}\")
    set(COMMAND barosim-demonstration)
    set(PROGRAM \"\${prefix}/${BAROSIM_PROGRAM_SUBDIR}/barosim-demonstration\")
    configure_file(\"${PROJECT_SOURCE_DIR}/packaging/barosim-command.sh.in\"
        \"\$ENV{DESTDIR}\${BIN_DIR}/barosim-demonstration\" @ONLY
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    message(STATUS \"Installing: \$ENV{DESTDIR}\${BIN_DIR}/barosim-demonstration\")
    configure_file(\"${PROJECT_SOURCE_DIR}/packaging/barosim-demonstration.desktop.in\"
        \"\$ENV{DESTDIR}\${prefix}/${CMAKE_INSTALL_DATADIR}/applications/barosim-demonstration.desktop\"
        @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    message(STATUS \"Installing: \$ENV{DESTDIR}\${prefix}/${CMAKE_INSTALL_DATADIR}/applications/barosim-demonstration.desktop\")
" COMPONENT enseignant)

barosim_manual_page(packaging/barosim-demonstration.1.in COMPONENT enseignant)
