// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The file list's in-place editor: the name typed goes back to the list,
// never into the model, as QFileSystemModel would rename without the list's
// checks.

#include <QStyledItemDelegate>

#include <functional>

class FileListRenameDelegate : public QStyledItemDelegate {
public:
    using NameTyped = std::function<void(const QModelIndex& index, const QString& name)>;

    FileListRenameDelegate(NameTyped nameTyped, QObject* parent);

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    NameTyped renameTo;
};
