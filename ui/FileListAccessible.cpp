// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileListAccessible.h"

#include "FileList.h"
#include "ResourcesWindow.h"

#include <QAccessibleWidget>
#include <QItemSelectionModel>
#include <QPersistentModelIndex>
#include <QPointer>

#include <utility>
#include <vector>

namespace {

// One item of the list, with no QObject of its own: it holds the view through a QPointer and its
// entry by persistent index, so it follows its row as rows move and turns invalid once the view is
// destroyed or the view's model is replaced.
class EntryAccessible : public QAccessibleInterface {
public:
    EntryAccessible(QAbstractItemView* view, const QModelIndex& index) : View(view), Index(index) {}

    const QPersistentModelIndex& index() const { return Index; }

    // After a refresh puts a new model on the view, an item made for the old model reports itself
    // invalid instead of reading that model.
    bool isValid() const override { return View && Index.isValid() && Index.model() == View->model(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return View ? View->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(View); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::ListItem; }

    QString text(QAccessible::Text t) const override
    {
        // Only the name is given, read as the list displays it; every other text is empty.
        return t == QAccessible::Name && isValid() ? Index.data(Qt::DisplayRole).toString() : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override
    {
        if (!isValid())
            return {};
        // visualRect is in viewport coordinates, while a screen reader wants screen ones, so only
        // the top-left corner is mapped. An entry not laid out gives an empty rectangle, not a
        // point at the viewport's corner.
        const QRect shown = View->visualRect(Index);
        return shown.isEmpty() ? QRect() : QRect(View->viewport()->mapToGlobal(shown.topLeft()), shown.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.selectable = true;
        s.focusable = true;
        s.selected = View->selectionModel() && View->selectionModel()->isSelected(Index);
        // Focused only while the list itself has keyboard focus and this entry is its current
        // item.
        s.focused = View->hasFocus() && View->currentIndex() == Index;
        // Offscreen when its rectangle does not meet the viewport, as for an entry scrolled out of
        // sight.
        s.offscreen = !View->viewport()->rect().intersects(View->visualRect(Index));
        return s;
    }

private:
    QPointer<QAbstractItemView> View;
    QPersistentModelIndex Index;
};

class ListAccessible : public QAccessibleWidget {
public:
    explicit ListAccessible(QAbstractItemView* view) : QAccessibleWidget(view, QAccessible::List) {}

    // Every interface kept was registered with QAccessible, so each is released through the
    // registry by its id.
    ~ListAccessible() override
    {
        for (const auto& [index, id] : Entries)
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override
    {
        // Counting is the moment to drop items of a folder or model no longer shown. One child per
        // row of the root, whatever the columns.
        forgetHidden();
        return view()->model() ? view()->model()->rowCount(view()->rootIndex()) : 0;
    }

    QAccessibleInterface* child(int i) const override
    {
        return view()->model() ? entry(view()->model()->index(i, 0, view()->rootIndex())) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const auto* item = dynamic_cast<const EntryAccessible*>(child);
        // Children are the root's rows in order, so an item's row is its position; an item no
        // longer shown has none.
        return item && shown(item->index()) ? item->index().row() : -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        // The point arrives in screen coordinates and is mapped back to the viewport; nothing
        // under it gives no child.
        return entry(view()->indexAt(view()->viewport()->mapFromGlobal(QPoint(x, y))));
    }

    QAccessibleInterface* focusChild() const override
    {
        return view()->hasFocus() ? entry(view()->currentIndex()) : nullptr;
    }

private:
    QAbstractItemView* view() const { return static_cast<QAbstractItemView*>(widget()); }

    bool shown(const QModelIndex& index) const
    {
        // Valid, from the view's current model, and directly under the folder shown.
        return index.isValid() && index.model() == view()->model() && index.parent() == view()->rootIndex();
    }

    QAccessibleInterface* entry(const QModelIndex& index) const
    {
        if (!shown(index))
            return nullptr;
        // Every column of a row maps to the one item of column 0, so asking by any column gives
        // the same interface.
        const QModelIndex first = index.siblingAtColumn(0);
        // A known entry returns its registered interface, so repeated queries get the same item.
        for (const auto& [known, id] : Entries)
            if (known == first)
                return QAccessible::accessibleInterface(id);
        auto* made = new EntryAccessible(view(), first);
        // The registry takes the interface and gives the id under which it is kept and later
        // deleted.
        Entries.emplace_back(first, QAccessible::registerAccessibleInterface(made));
        return made;
    }

    // Entries of another folder, or of a model gone with a refresh.
    void forgetHidden() const
    {
        // Each entry no longer shown is deleted from the registry as it leaves the vector.
        std::erase_if(Entries, [this](const std::pair<QPersistentModelIndex, QAccessible::Id>& e) {
            if (shown(e.first))
                return false;
            QAccessible::deleteAccessibleInterface(e.second);
            return true;
        });
    }

    // A vector, not a hash: a persistent index changes as rows move.
    mutable std::vector<std::pair<QPersistentModelIndex, QAccessible::Id>> Entries;
};

} // namespace

// The cast and the class name must both match. Any other object gets nullptr and is left to Qt's
// other interfaces.
QAccessibleInterface* fileListAccessible(const QString& className, QObject* object)
{
    if (auto* list = qobject_cast<FileList*>(object); list && className == QLatin1String("FileList"))
        return new ListAccessible(list);
    // Qt's interface for a plain widget is a "filler", even for a window.
    if (auto* window = qobject_cast<ResourcesWindow*>(object); window && className == QLatin1String("ResourcesWindow"))
        return new QAccessibleWidget(window, QAccessible::Window);
    return nullptr;
}
