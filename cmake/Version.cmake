# SPDX-License-Identifier: GPL-3.0-or-later
# The program's version, its one home. The build (CMakeLists.txt) and the web
# edition (web/CMakeLists.txt) give it to project(); the code reads it as
# barosim::version (model/Version.h.in), the configured texts (manual pages,
# changelog, AppStream file, web page) as @PROJECT_VERSION@.
set(BAROSIM_VERSION 1.0)
