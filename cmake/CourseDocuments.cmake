# SPDX-License-Identifier: GPL-3.0-or-later
# The course documents the bench's menu opens, relative to the folder that
# holds aide/: their one home. The desktop window reads them from
# CourseDocuments.h (ui/CourseDocuments.h.in), the web page's menu links from
# index.html (web/index.html.in).
set(BAROSIM_SENSOR_NOTICE "aide/capteur/notice capteur.htm")
set(BAROSIM_TESTER_NOTICE "aide/testeur/testeur.htm")
set(BAROSIM_ASSIGNMENT "aide/travail/travail.htm")
set(BAROSIM_PRECISION_METHOD "aide/methode erreur/erreur precision.htm")
set(BAROSIM_LINEARITY_METHOD "aide/methode erreur/erreur linearite.htm")
set(BAROSIM_COURSE_DOCUMENTS SENSOR_NOTICE TESTER_NOTICE ASSIGNMENT PRECISION_METHOD LINEARITY_METHOD)
