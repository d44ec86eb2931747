// SPDX-License-Identifier: GPL-3.0-or-later
// The resources window and its list as a screen reader sees them: one item
// per entry, in the order drawn, a French name for the window and the list;
// also over a real accessibility bus (tests/support/with-accessibility-bus.sh).
//
// The window, its working directory and helpers: ResourcesWindowFixture.h.

#include "AccessibilityBus.h"
#include "ResourcesWindowFixture.h"

#include <QtTest>

class WindowResourcesScreenReader : public QObject, ResourcesWindowFixture {
    Q_OBJECT
private slots:
    void initTestCase() { setUpCase(); }
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void screenReaderSeesOneItemPerEntry_data();
    void screenReaderSeesOneItemPerEntry();
    void screenReaderHearsTheEntriesOnTheBus();
    void windowAndListNamed();
    void screenReaderHearsTheWindowAndTheList();
};

// One item per entry shown, named after it, as the list lays them out.
// Accessibility is on from the start, as with a screen reader running: Qt
// makes a widget's interface as soon as the widget reports a change.
void WindowResourcesScreenReader::screenReaderSeesOneItemPerEntry_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QStringList>("names"); // in the order shown
    QTest::newRow("Ressources") << "" << QStringList{"Travaux", "alpha.txt", "mesures.csv"};
    QTest::newRow("sous-dossier") << "Travaux" << QStringList{"fiche.txt"};
    QTest::newRow("après actualisation") << "F5" << QStringList{"Travaux", "alpha.txt", "mesures.csv", "nouveau.txt"};
}

void WindowResourcesScreenReader::screenReaderSeesOneItemPerEntry()
{
    QFETCH(QString, where);
    QFETCH(QStringList, names);

    showForm();
    QTRY_COMPARE(shown(), QStringList({"Travaux", "alpha.txt", "mesures.csv"}));
    if (where == "Travaux")
        enterTravaux();
    QAccessibleInterface* listItem = QAccessible::queryAccessibleInterface(list());
    QVERIFY(listItem);
    QCOMPARE(listItem->role(), QAccessible::List);
    // Read once before F5, as a screen reader would have.
    QTRY_COMPARE(listItem->childCount(), shown().size());
    if (where == "F5") {
        QVERIFY(writeFile(ressources() + "/nouveau.txt", "nouveau"));
        QTest::keyClick(list(), Qt::Key_F5);
    }
    QTRY_COMPARE(shown(), names);
    QTRY_VERIFY(list()->visualRect(item(names.last())).isValid());

    QCOMPARE(listItem->childCount(), names.size());
    QStringList heard;
    for (int i = 0; i < listItem->childCount(); ++i) {
        QAccessibleInterface* entry = listItem->child(i);
        QVERIFY(entry && entry->isValid());
        heard << entry->text(QAccessible::Name);
        QCOMPARE(entry->role(), QAccessible::ListItem);
        QCOMPARE(listItem->indexOfChild(entry), i);
        QCOMPARE(entry->parent(), listItem);
        QVERIFY(!entry->rect().isEmpty());
        QCOMPARE(listItem->childAt(entry->rect().center().x(), entry->rect().center().y()), entry);
    }
    QCOMPARE(heard, names);
    // In the order drawn: rows from the top, each from the left.
    QStringList drawn = names;
    std::sort(drawn.begin(), drawn.end(), [this](const QString& a, const QString& b) {
        const QRect ra = list()->visualRect(item(a));
        const QRect rb = list()->visualRect(item(b));
        return std::pair(ra.top(), ra.left()) < std::pair(rb.top(), rb.left());
    });
    QCOMPARE(heard, drawn);

    list()->setCurrentIndex(item(names.last()));
    QVERIFY(listItem->child(names.size() - 1)->state().selected);
    QCOMPARE(bool(listItem->child(0)->state().selected), names.size() == 1);
}

// What a screen reader really gets: the list asked over the accessibility
// bus by another program, gdbus, as a screen reader would ask it. Run where
// the bus is up (tests/support/with-accessibility-bus.sh); skipped elsewhere
// unless BAROSIM_TEST_SCREEN_READER asks for it.
void WindowResourcesScreenReader::screenReaderHearsTheEntriesOnTheBus()
{
    if (!AccessibilityBus::wanted())
        QSKIP("No accessibility bus");
    const AccessibilityBus bus;
    QVERIFY(bus.isUp());
    const auto ask
        = [&](const QString& path, const QStringList& call) { return bus.call(path, call.first(), call.mid(1)); };
    const auto nameOf = [&](const QString& path) {
        const QString answer = ask(path, {"org.freedesktop.DBus.Properties.Get", "org.a11y.atspi.Accessible", "Name"});
        return QRegularExpression("<'(.*)'>").match(answer).captured(1);
    };

    showForm();
    const QStringList names{"Travaux", "alpha.txt", "mesures.csv"};
    QTRY_COMPARE(shown(), names);
    QTRY_VERIFY(list()->visualRect(item(names.last())).isValid());
    const QString listPath = AccessibilityBus::pathOf(list());

    const QString children = ask(listPath, {"org.a11y.atspi.Accessible.GetChildren"});
    QStringList heard;
    auto paths = QRegularExpression("'(/org/a11y/atspi/accessible/[^']+)'").globalMatch(children);
    while (paths.hasNext())
        heard << nameOf(paths.next().captured(1));
    QCOMPARE(heard, names);
}

// A screen reader announces a window and a list, each by a French name,
// not a "filler" without one.
void WindowResourcesScreenReader::windowAndListNamed()
{
    showForm();
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form.get());
    QVERIFY(window);
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), "Ressources");
    QAccessibleInterface* files = QAccessible::queryAccessibleInterface(list());
    QCOMPARE(files->role(), QAccessible::List);
    QCOMPARE(files->text(QAccessible::Name), QString::fromUtf8("Fichiers et dossiers des ressources"));
}

// The same, as another program reads them over the accessibility bus.
void WindowResourcesScreenReader::screenReaderHearsTheWindowAndTheList()
{
    if (!AccessibilityBus::wanted())
        QSKIP("No accessibility bus");
    const AccessibilityBus bus;
    QVERIFY(bus.isUp());
    const auto ask = [&](QObject* object, const QStringList& call) {
        return bus.call(AccessibilityBus::pathOf(object), call.first(), call.mid(1)).trimmed();
    };
    const QStringList name{"org.freedesktop.DBus.Properties.Get", "org.a11y.atspi.Accessible", "Name"};
    const QStringList role{"org.a11y.atspi.Accessible.GetRoleName"};

    showForm();
    // A program's window is a "frame" for the accessibility bus.
    QCOMPARE(ask(form.get(), role), "('frame',)");
    QCOMPARE(ask(form.get(), name), "(<'Ressources'>,)");
    QCOMPARE(ask(list(), role), "('list',)");
    QCOMPARE(ask(list(), name), QString::fromUtf8("(<'Fichiers et dossiers des ressources'>,)"));
}

QTEST_MAIN(WindowResourcesScreenReader)
#include "tst_window_resources_screen_reader.moc"
