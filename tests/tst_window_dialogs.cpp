// SPDX-License-Identifier: GPL-3.0-or-later
// The "A propos" box and the help remarks dialog: what they say, that every
// text fits in the fallback font, their size and place on the screen, and
// which key or button closes them with which result.

#include "AboutBox.h"
#include "HelpRemarksDialog.h"
#include "Placement.h"
#include "SchoolCredit.h"
#include "Version.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

#include <memory>

namespace {

// Any kind other than "about" gives the help remarks dialog, and the choice of building at
// creation or at first showing is handed to the dialog's constructor, so every test can treat both
// dialogs as a plain QDialog.
std::unique_ptr<QDialog> makeDialog(const QString& kind, BuildContent when = BuildContent::AtCreation)
{
    if (kind == "about")
        return std::make_unique<AboutBox>(nullptr, when);
    return std::make_unique<HelpRemarksDialog>(nullptr, when);
}

// What a user sees of a shown dialog: its caption and size, and each child's
// name, place and text.
QStringList looks(QDialog& dialog)
{
    // The first entry reads like "AboutBox A propos 298x213": object name, caption and size.
    QStringList seen{dialog.objectName() + " " + dialog.windowTitle() + " " + QString::number(dialog.width()) + "x"
                     + QString::number(dialog.height())};
    // findChildren searches all descendants, not only direct children, and its list follows the
    // object tree, so children created in another order also make two lists differ.
    for (const QWidget* child : dialog.findChildren<QWidget*>()) {
        const QRect r = child->geometry();
        QString text;
        // Only labels and buttons give a text; any other widget ends its entry with an empty text,
        // but its name, place and size are still compared.
        if (const auto* label = qobject_cast<const QLabel*>(child))
            text = label->text();
        else if (const auto* button = qobject_cast<const QAbstractButton*>(child))
            text = button->text();
        // Each place is the child's geometry relative to its parent widget, not to the screen.
        seen << QString("%1 %2,%3 %4x%5 %6")
                    .arg(child->objectName())
                    .arg(r.x())
                    .arg(r.y())
                    .arg(r.width())
                    .arg(r.height())
                    .arg(text);
    }
    return seen;
}

// Shared by the data functions that only need the "kind" column; "about" and "help" are the two
// values makeDialog knows.
void addBothDialogs()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a propos") << "about";
    QTest::newRow("remarques") << "help";
}

} // namespace

// QtTest runs each private slot as a test, and a slot ending in _data fills the rows of the test
// of the same name before it runs.
class WindowDialogs : public QObject {
    Q_OBJECT
private slots:
    void captionAndFixedClientSize_data();
    void captionAndFixedClientSize();
    void centredAtEveryShowing_data();
    void centredAtEveryShowing();
    void textsFitInsideTheirPlaces_data();
    void textsFitInsideTheirPlaces();
    void aboutBoxTexts();
    void helpRemarks_data();
    void helpRemarks();
    void closing_data();
    void closing();
    void contentBuiltAtFirstShowing_data();
    void contentBuiltAtFirstShowing();
    void aboutBoxIcon();
};

void WindowDialogs::captionAndFixedClientSize_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("clientSize");
    QTest::newRow("a propos") << "about"
                              << "AboutBox"
                              << "A propos" << QSize(298, 213);
    QTest::newRow("remarques") << "help"
                               << "HelpRemarksDialog"
                               << "remarques sur les rubriques d'aide." << QSize(332, 214);
}

void WindowDialogs::captionAndFixedClientSize()
{
    QFETCH(QString, kind);
    QFETCH(QString, objectName);
    QFETCH(QString, caption);
    QFETCH(QSize, clientSize);

    // The size is read after the window is exposed, once the window system has shown it.
    const auto dialog = makeDialog(kind);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    QCOMPARE(dialog->objectName(), objectName);
    QCOMPARE(dialog->windowTitle(), caption);
    QCOMPARE(dialog->size(), clientSize);
    // A minimum and maximum equal to the size mean the user cannot resize the dialog.
    QCOMPARE(dialog->minimumSize(), clientSize);
    QCOMPARE(dialog->maximumSize(), clientSize);
}

void WindowDialogs::centredAtEveryShowing_data() { addBothDialogs(); }

void WindowDialogs::centredAtEveryShowing()
{
    QFETCH(QString, kind);

    const auto dialog = makeDialog(kind);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    QVERIFY(centredOnScreen(*dialog));

    // Moved to the corner, then hidden and shown again: the dialog must centre itself at each
    // showing, not keep the place it was moved to.
    dialog->move(0, 0);
    dialog->hide();
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    QVERIFY(centredOnScreen(*dialog));
}

// The layout is in pixels for a font Linux does not have: a text wider than
// its label would be cut off.
void WindowDialogs::textsFitInsideTheirPlaces_data() { addBothDialogs(); }

void WindowDialogs::textsFitInsideTheirPlaces()
{
    QFETCH(QString, kind);

    const auto dialog = makeDialog(kind);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));

    for (const QLabel* label : dialog->findChildren<QLabel*>()) {
        const QString where = label->objectName() + ": " + label->text();
        // A wrapped label passes when the height its text needs at the label's present width is no
        // more than its height.
        if (label->wordWrap())
            QVERIFY2(label->heightForWidth(label->width()) <= label->height(), qPrintable(where));
        else
            QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width(),
                     qPrintable(where));
        // Every label, wrapped or not, must be at least one line of its font high.
        QVERIFY2(label->fontMetrics().height() <= label->height(), qPrintable(where));
    }
    // For example, in the 298-pixel-wide about box, a child at x 250 that is 60 wide ends at 310
    // and fails.
    for (const QWidget* child : dialog->findChildren<QWidget*>()) {
        const QRect inParent = child->parentWidget()->rect();
        QVERIFY2(inParent.contains(child->geometry()), qPrintable(child->objectName()));
    }
}

void WindowDialogs::aboutBoxTexts()
{
    AboutBox box;
    // Each label is looked up by its object name, so a renamed label fails here.
    const auto text = [&box](const char* name) { return box.findChild<QLabel*>(name)->text(); };

    QCOMPARE(text("programName"), "Barosim");
    // The version string comes from Version.h, so the label follows it without a change to this
    // test.
    QCOMPARE(text("version"), QStringLiteral("Version ") + barosim::version);
    QCOMPARE(text("authorCredit"), QString::fromUtf8(barosim::authorCredit));
    QCOMPARE(text("contactAddress"), QString::fromUtf8(barosim::contactAddress));
    QCOMPARE(text("contactNote"), "pour commentaires et informations......");

    // The contact address is drawn in blue, while the author credit keeps the dialog's own text
    // colour.
    const QLabel* contact = box.findChild<QLabel*>("contactAddress");
    QCOMPARE(contact->palette().color(QPalette::WindowText), QColor(Qt::blue));
    QCOMPARE(box.findChild<QLabel*>("authorCredit")->palette().color(QPalette::WindowText),
             box.palette().color(QPalette::WindowText));
}

void WindowDialogs::helpRemarks_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");
    QTest::newRow("HTML") << "htmlRemark"
                          << "- Les rubriques d'aide font appel à des fichiers HTML.";
    QTest::newRow("navigateur") << "browserRemark"
                                << "- Les rubriques d'aide nécessitent un logiciel de navigation internet";
    QTest::newRow("firewall") << "firewallRemark"
                              << "- Les rubriques d'aide peuvent déclencher votre firewall";
}

void WindowDialogs::helpRemarks()
{
    QFETCH(QString, label);
    QFETCH(QString, text);

    HelpRemarksDialog dialog;
    const QLabel* line = dialog.findChild<QLabel*>(label);
    // Checked before use, so a missing label fails this row instead of being dereferenced as null.
    QVERIFY(line);
    QCOMPARE(line->text(), text);
}

void WindowDialogs::closing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("key"); // 0: a click on the button instead
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("result");
    QTest::newRow("a propos: Entrée") << "about" << int(Qt::Key_Return) << "" << int(QDialog::Accepted);
    QTest::newRow("a propos: Echap") << "about" << int(Qt::Key_Escape) << "" << int(QDialog::Rejected);
    QTest::newRow("a propos: OK") << "about" << 0 << "okButton" << int(QDialog::Accepted);
    QTest::newRow("remarques: Entrée") << "help" << int(Qt::Key_Return) << "" << int(QDialog::Accepted);
    QTest::newRow("remarques: Entrée du pavé") << "help" << int(Qt::Key_Enter) << "" << int(QDialog::Accepted);
    QTest::newRow("remarques: Echap") << "help" << int(Qt::Key_Escape) << "" << int(QDialog::Rejected);
    QTest::newRow("remarques: OK") << "help" << 0 << "okButton" << int(QDialog::Accepted);
    QTest::newRow("remarques: Annuler") << "help" << 0 << "cancelButton" << int(QDialog::Rejected);
}

void WindowDialogs::closing()
{
    QFETCH(QString, kind);
    QFETCH(int, key);
    QFETCH(QString, button);
    QFETCH(int, result);

    const auto dialog = makeDialog(kind);
    // The key goes where the user's would: to the widget with the focus.
    QTimer::singleShot(0, dialog.get(), [&] {
        if (key) {
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus ? focus : dialog.get(), Qt::Key(key));
        } else {
            QTest::mouseClick(dialog->findChild<QPushButton*>(button), Qt::LeftButton);
        }
    });
    // After 5 s, done(-1) ends exec() with -1, a result no row expects, so a key or click that
    // does not close the dialog fails the comparison instead of blocking the run.
    QTimer::singleShot(5000, dialog.get(), [&] { dialog->done(-1); });
    QCOMPARE(dialog->exec(), result);
}

// The program creates its dialogs at start but builds them when first shown:
// they must then look exactly like dialogs built at once.
void WindowDialogs::contentBuiltAtFirstShowing_data() { addBothDialogs(); }

void WindowDialogs::contentBuiltAtFirstShowing()
{
    QFETCH(QString, kind);

    const auto deferred = makeDialog(kind, BuildContent::AtFirstShowing);
    // A dialog built at first showing has no child widgets until it is shown.
    QVERIFY(deferred->findChildren<QWidget*>().isEmpty());
    deferred->show();
    QVERIFY(QTest::qWaitForWindowExposed(deferred.get()));
    // Building the content while showing must not move the dialog away from the centre.
    QVERIFY(centredOnScreen(*deferred));

    const auto atOnce = makeDialog(kind);
    atOnce->show();
    QVERIFY(QTest::qWaitForWindowExposed(atOnce.get()));
    // Both dialogs are shown, so their sizes and places are settled; any difference in name,
    // place, size or text of any child shows up as a differing entry.
    QCOMPARE(looks(*deferred), looks(*atOnce));
}

// The program's icon, from the program's resources: 32 × 32 in 16 colours.
void WindowDialogs::aboutBoxIcon()
{
    AboutBox box;
    // The icon is taken from the label's pixmap, as it is shown.
    const QImage icon = box.findChild<QLabel*>("programIcon")->pixmap().toImage();
    QCOMPARE(icon.size(), QSize(32, 32));
    QSet<QRgb> colours;
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x)
            colours.insert(icon.pixel(x, y));
    // Counting distinct pixel values: more than two excludes a blank or two-tone picture, and at
    // most sixteen matches the sixteen-colour icon.
    QVERIFY2(colours.size() > 2 && colours.size() <= 16, qPrintable(QString::number(colours.size())));
}

// QTEST_MAIN creates the application and runs every test slot; the moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(WindowDialogs)
#include "tst_window_dialogs.moc"
