// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileListProperties.h"

#include "Messages.h"

#include <QMimeDatabase>

// A folder keeps an empty type; a file's type comes from the MIME database matched on the file,
// with its suffix handed along.
EntryFacts listedFacts(const QFileInfo& info)
{
    EntryFacts facts{info.isDir(), info.size(), info.lastModified(), {}};
    if (!facts.dir)
        facts.type = frenchType(QMimeDatabase().mimeTypeForFile(info), info.suffix());
    return facts;
}

void showPropertiesBox(QWidget* parent, const QString& name, const QString& folder, const EntryFacts& facts)
{
    // The text is set only after the box exists, because the wrapping uses the box's own font
    // metrics.
    QMessageBox box(QMessageBox::Information, "Propriétés", QString(), QMessageBox::Ok, parent);
    box.setText(breakableText(propertiesText(name, folder, facts), box.fontMetrics(), widestRun(parent)));
    box.exec();
}
