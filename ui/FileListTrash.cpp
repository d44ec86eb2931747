// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileListTrash.h"

#include "DesktopTrash.h"
#include "FileListDisk.h"
#include "Messages.h"

#include <QFile>

bool trashEntry(QWidget* parent, const QByteArray& path, const QString& name, const QString& folder)
{
    const QString failed = "Impossible de mettre " + quoted(name) + " à la corbeille : ";
    const QString stays = ".\nL'élément reste à sa place.";
    // Nothing can leave a folder that cannot change: said before asking.
    if (const QString lock = folderLockReason(folder); !lock.isEmpty()) {
        showMessage(parent, QMessageBox::Warning, failed + lock + stays);
        return false;
    }
    // No is the default button, so pressing Enter keeps the entry where it is.
    const int answer
        = showMessage(parent, QMessageBox::Question, "Voulez-vous mettre " + quoted(name) + " à la corbeille ?",
                      QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return false;
    const TrashResult trashed = moveToTrash(path);
    // The reason is computed for every outcome but is shown only for Refused and Stranded.
    const QString reason = trashFailureReason(trashed.failure);
    switch (trashed.outcome) {
    case TrashResult::Trashed: return true;
    case TrashResult::Refused: showMessage(parent, QMessageBox::Warning, failed + reason + stays); return false;
    // The move left the item in the trash area without putting it back; its path comes as disk
    // bytes and is decoded only to be shown.
    case TrashResult::Stranded:
        showMessage(parent, QMessageBox::Warning,
                    failed + reason + ".\nL'élément n'a pas pu être remis à sa place : il se trouve dans "
                        + quoted(QFile::decodeName(trashed.strandedAt)) + ".");
        return false;
    }
    // Reached only for an outcome outside the three handled cases.
    return false;
}
