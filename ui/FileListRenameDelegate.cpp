// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileListRenameDelegate.h"

#include <QLineEdit>

FileListRenameDelegate::FileListRenameDelegate(NameTyped nameTyped, QObject* parent)
    : QStyledItemDelegate(parent), renameTo(std::move(nameTyped))
{}

// The model argument is ignored, so nothing is written to it; only a QLineEdit's text reaches the
// list's callback.
void FileListRenameDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const
{
    if (const auto* line = qobject_cast<const QLineEdit*>(editor))
        renameTo(index, line->text());
}
