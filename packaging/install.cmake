# SPDX-License-Identifier: GPL-3.0-or-later
# Installation for a lab PC: the program, its documents and resources, the
# icon and a desktop launcher that starts it inside its data folder (the
# program finds aide/ and Ressources/ in its working directory).
include(GNUInstallDirs)

set(BAROSIM_DATA_SUBDIR ${CMAKE_INSTALL_DATADIR}/barosim)
install(TARGETS barosim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT barosim)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/aide ${PROJECT_SOURCE_DIR}/Ressources DESTINATION ${BAROSIM_DATA_SUBDIR} COMPONENT barosim)
install(FILES ${PROJECT_SOURCE_DIR}/assets/barosim.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps COMPONENT barosim)

# The launcher names absolute paths, known only at install time (cpack
# installs under its own prefix).
install(CODE "
    set(prefix \"\${CMAKE_INSTALL_PREFIX}\")
    set(BIN_DIR \"\${prefix}/${CMAKE_INSTALL_BINDIR}\")
    set(DATA_DIR \"\${prefix}/${BAROSIM_DATA_SUBDIR}\")
    set(ICON \"\${prefix}/${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps/barosim.png\")
    configure_file(\"${PROJECT_SOURCE_DIR}/packaging/barosim.desktop.in\"
        \"\$ENV{DESTDIR}\${prefix}/${CMAKE_INSTALL_DATADIR}/applications/barosim.desktop\" @ONLY)
    message(STATUS \"Installing: \$ENV{DESTDIR}\${prefix}/${CMAKE_INSTALL_DATADIR}/applications/barosim.desktop\")
" COMPONENT barosim)

set(CPACK_PACKAGE_NAME barosim)
set(CPACK_PACKAGE_VENDOR "Barosim")
set(CPACK_PACKAGE_CONTACT "${BAROSIM_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Simulateur de banc de test de capteurs de pression pour les travaux pratiques")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)

# Two packages: "barosim" for the lab PCs, "barosim-enseignant" (answer key,
# teacher's guide, marking grid) for the teacher's PC only.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL barosim enseignant)
set(CPACK_DEBIAN_BAROSIM_PACKAGE_NAME barosim)
set(CPACK_DEBIAN_BAROSIM_PACKAGE_DEPENDS "libqt6widgets6 (>= 6.4), libqt6gui6 (>= 6.4), libjpeg62-turbo, fonts-liberation")
set(CPACK_DEBIAN_ENSEIGNANT_PACKAGE_NAME barosim-enseignant)
set(CPACK_DEBIAN_ENSEIGNANT_PACKAGE_SECTION doc)
set(CPACK_DEBIAN_ENSEIGNANT_PACKAGE_ARCHITECTURE all)
# CPack puts the common summary first; this is the teacher package's body.
set(CPACK_DEBIAN_ENSEIGNANT_DESCRIPTION "Kit de l'enseignant : corrigé calculé par le modèle du simulateur, guide de
l'enseignant et grille d'évaluation. À installer sur le poste de l'enseignant,
pas sur ceux des élèves.")
include(CPack)
