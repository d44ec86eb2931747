// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Qt's own texts in French: the standard buttons of message boxes, the
// context menu of the text fields, Qt's error messages. The program's own
// texts are French whatever the system's language, so Qt's are too.

class QCoreApplication;

// Installs Qt's French catalogue on the application, which owns it; false
// when the catalogue is not installed on this machine.
bool installQtFrench(QCoreApplication& app);
