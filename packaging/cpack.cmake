# SPDX-License-Identifier: GPL-3.0-or-later
# Debian packages, one per install component: "barosim" (the program, for the
# students' PCs) and "enseignant" (the teacher's kit, in the package
# barosim-enseignant, which must stay off the students' PCs). Each package
# carries the changelog and the copyright file under its own /usr/share/doc
# folder.
get_cmake_property(BAROSIM_COMPONENTS COMPONENTS)
if("Unspecified" IN_LIST BAROSIM_COMPONENTS)
    message(SEND_ERROR "An install rule names no COMPONENT (barosim or enseignant): its files would make a package of their own.")
endif()
foreach(component IN LISTS BAROSIM_COMPONENTS)
    if(component STREQUAL "barosim")
        set(package barosim)
    else()
        set(package barosim-${component})
    endif()
    string(TOUPPER ${component} COMPONENT)
    set(CPACK_DEBIAN_${COMPONENT}_PACKAGE_NAME ${package})
    install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz ${PROJECT_SOURCE_DIR}/packaging/copyright
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package} COMPONENT ${component})
endforeach()

set(CPACK_PACKAGE_NAME barosim)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Barosim")
set(CPACK_PACKAGE_CONTACT "${BAROSIM_MAINTAINER}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${BAROSIM_WEBSITE}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
set(CPACK_COMPONENTS_ALL ${BAROSIM_COMPONENTS})
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

# Each description starts with its own summary line; an empty global summary
# keeps CPack from putting the same one in front of every package's.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "")
set(CPACK_DEBIAN_BAROSIM_DESCRIPTION [[
simulateur de banc de test de capteurs de pression
Barosim remplace, pour les travaux pratiques des lycées techniques, un banc
réel : un testeur de dépression à main relié par un tuyau à un capteur de
pression absolue, et un multimètre qui lit la tension de sortie du capteur.
.
L'élève choisit un des cinq capteurs simulés, abaisse ou remonte la pression
pas à pas, revient à la pression atmosphérique et relève la pression (mbar)
et la tension (V). Il en déduit la fonction de transfert de chaque capteur et
ses erreurs de précision, de linéarité et de fidélité.
.
Le paquet contient aussi les documents du cours (notices, travail à faire,
méthodes) et un dossier de fiches et de modèles que le professeur peut
compléter.]])
# Fonts: Liberation Sans Narrow draws the bench's texts; DejaVu Sans is the
# only sans-serif the menu bar finds without a desktop (with Liberation alone,
# fontconfig gives it a monospace font, too wide for "A propos....").
set(CPACK_DEBIAN_BAROSIM_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-liberation, qt6-translations-l10n, xdg-utils")
# The course documents open in the web browser.
set(CPACK_DEBIAN_BAROSIM_PACKAGE_RECOMMENDS "firefox-esr | chromium | www-browser")

set(CPACK_DEBIAN_ENSEIGNANT_DESCRIPTION [[
kit de l'enseignant pour le simulateur Barosim
Corrigé calculé par le modèle du simulateur, guide de l'enseignant et grille
d'évaluation, dans /usr/share/barosim-enseignant, avec une entrée du menu
Éducation qui ouvre leur page d'accueil ; le mode enseignant du simulateur,
barosim-demonstration, qui montre en plus la tension idéale du capteur et
l'erreur de gain tirée pour l'exemplaire, pour les démonstrations ;
barosim-verifier, qui vérifie les tableaux de mesures d'une classe. À
installer sur le poste de l'enseignant, pas sur ceux des élèves : le paquet
barosim n'en contient rien.]])
# The menu entry opens the index page with xdg-open and shows the program's
# icon; the teacher's mode runs in the students' data folder, and the kit
# describes this very version of the bench.
set(CPACK_DEBIAN_ENSEIGNANT_PACKAGE_DEPENDS "barosim (= ${PROJECT_VERSION}), xdg-utils")
set(CPACK_DEBIAN_ENSEIGNANT_PACKAGE_SECTION doc)

# cpack typed by hand refuses a tree it would make a broken or weaker
# package of.
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/packaging/cpack-checks.cmake)
set(CPACK_BAROSIM_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_BAROSIM_HARDENING_MISSING "${BAROSIM_HARDENING_MISSING}")

include(CPack)
