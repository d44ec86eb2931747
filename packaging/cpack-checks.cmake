# SPDX-License-Identifier: GPL-3.0-or-later
# Read by cpack before it makes anything (CPACK_PROJECT_CONFIG_FILE): refuses,
# in French and naming the remedy, what would give a broken or weaker
# package. scripts/make-packages.sh does all it takes on its own.
set(recipe "${CPACK_BAROSIM_SOURCE_DIR}/scripts/make-packages.sh")

# refuse(TEXT…): says why, with the pieces of TEXT put end to end, and stops.
function(refuse)
    string(JOIN "" text ${ARGV})
    message(NOTICE "${text}\nPlus simple : ${recipe} fait tout ce qu'il faut.")
    message(FATAL_ERROR "Paquets non construits.")
endfunction()

# The accented file names ("papier millimétré.htm") are read through the
# locale's character set.
execute_process(COMMAND locale charmap OUTPUT_VARIABLE charmap OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(NOT charmap STREQUAL "UTF-8")
    refuse("cpack ne lit les noms de fichiers accentués du programme que sous des paramètres régionaux UTF-8, "
           "absents ici. Lancer plutôt : LC_ALL=C.UTF-8 cpack …")
endif()

# CPack tells the programs among the files with file, and computes their
# dependencies with dpkg-shlibdeps.
set(missing "")
foreach(tool_and_package IN ITEMS dpkg-shlibdeps:dpkg-dev file:file)
    string(REPLACE ":" ";" tool_and_package ${tool_and_package})
    list(GET tool_and_package 0 tool)
    list(GET tool_and_package 1 package)
    unset(found)
    find_program(found ${tool} NO_CACHE NO_DEFAULT_PATH PATHS ENV PATH)
    if(NOT found)
        list(APPEND missing ${package})
    endif()
endforeach()
if(missing)
    list(JOIN missing " " missing)
    refuse("Il manque, pour construire les paquets, les paquets Debian ${missing} : "
           "les installer en root (apt-get install ${missing}).")
endif()

if(CPACK_BAROSIM_HARDENING_MISSING)
    refuse("Le programme a été construit sans les options de durcissement de Debian : "
           "${CPACK_BAROSIM_HARDENING_MISSING}.")
endif()
