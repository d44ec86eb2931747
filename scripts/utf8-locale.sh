# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by the scripts that build: the tree holds UTF-8 file names
# ("papier millimétré.htm"), which CPack and the zip of the web edition cannot
# read under the POSIX locale of a machine where no LANG is set. Uses
# C.UTF-8, which every Debian has, unless a UTF-8 locale is in effect.
[ "$(locale charmap 2>/dev/null)" = UTF-8 ] || export LC_ALL=C.UTF-8
