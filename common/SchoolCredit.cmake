# SPDX-License-Identifier: GPL-3.0-or-later
# The credit line and contact address of the caption and the About box, for
# the desktop program and the web page alike; a school sets its own with
# -DBAROSIM_AUTHOR_CREDIT=… -DBAROSIM_CONTACT=….
set(BAROSIM_AUTHOR_CREDIT "Équipe Barosim, enseignement technique" CACHE STRING "Auteur et établissement")
set(BAROSIM_CONTACT "barosim@example.org" CACHE STRING "Adresse de contact de la boîte A propos")
