// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the file list's properties box says of an entry, in French whatever
// the system's language: its name and folder as the list shows them, its
// French type, its size, when it was last changed.

#include <QDateTime>
#include <QMimeType>
#include <QString>

struct EntryFacts {
    bool dir = false;
    qint64 size = 0;
    QDateTime modified;
    QString type; // for a file: frenchType's
    bool readableName = true; // false: the name is a stand-in for one that is not UTF-8
};

// The type of a file in French: Qt's names come from the desktop's MIME
// database, in the user's language. `suffix` names an unknown type.
QString frenchType(const QMimeType& mime, const QString& suffix);

// "2 048 octets" up to 1 023 bytes, then "2,0 Ko (2 048 octets)".
QString sizeText(qint64 bytes);

// The box's text, one fact a line, for the entry shown as `name` in `folder`.
QString propertiesText(const QString& name, const QString& folder, const EntryFacts& facts);
