// SPDX-License-Identifier: GPL-3.0-or-later
// The properties box of the resources window's list, opened with Alt+Enter.
//
// The window, its working directory and helpers: ResourcesWindowFixture.h.

#include "ResourcesWindowFixture.h"

#include <QtTest>

// Opens the properties box of one list item per row with Alt+Enter and checks its lines: name, a
// type in French whatever default locale is set, a size for files only, the location, and the
// modification date in French. Each row sets the default locale, writes two extra files into
// Ressources, shows the window, makes the named item current and sends the key; the box's text is
// then read from the fixture's popups record. The fixture's setUp and tearDown run around every
// row.
class WindowResourcesProperties : public QObject, ResourcesWindowFixture {
    Q_OBJECT
private slots:
    void initTestCase() { setUpCase(); }
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void altEnterShowsProperties_data();
    void altEnterShowsProperties();
};

// The type in French whatever the language of the system.
void WindowResourcesProperties::altEnterShowsProperties_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("absent");
    QTest::newRow("fichier") << "alpha.txt"
                             << "fr_FR" << QStringList{"Nom : alpha.txt", "Type : Document texte", "Taille : 5 octets"}
                             << "";
    // Rows under "C" or "de_DE" check only the Type line, and the trailing newline requires
    // "Document texte" to be the whole value, not the start of a longer one.
    QTest::newRow("fichier, système en C") << "alpha.txt"
                                           << "C" << QStringList{"Type : Document texte\n"} << "";
    QTest::newRow("fichier, système allemand") << "alpha.txt"
                                               << "de_DE" << QStringList{"Type : Document texte\n"} << "";
    QTest::newRow("tableau, système allemand") << "mesures.csv"
                                               << "de_DE" << QStringList{"Type : Tableau CSV\n"} << "";
    QTest::newRow("page web, système en C") << "cours.htm"
                                            << "C" << QStringList{"Type : Page web\n"} << "";
    QTest::newRow("sans suffixe, système en C") << "LISEZMOI"
                                                << "C" << QStringList{"Type : Document texte\n"} << "";
    // The folder row names "Taille" as absent: a folder's box must carry no size line.
    QTest::newRow("dossier") << "Travaux"
                             << "fr_FR" << QStringList{"Nom : Travaux", "Type : Dossier"} << "Taille";
}

void WindowResourcesProperties::altEnterShowsProperties()
{
    QFETCH(QString, name);
    QFETCH(QString, locale);
    QFETCH(QStringList, lines);
    QFETCH(QString, absent);

    // The default locale is saved before being changed, and the guard restores it when the test
    // returns, even after a failed check, so each row starts from the same default.
    const QLocale before;
    const auto restore = qScopeGuard([before] { QLocale::setDefault(before); });
    QLocale::setDefault(QLocale(locale));
    // cours.htm and LISEZMOI matter only to the rows that name them; writing them in every row
    // keeps the listing alike for all rows.
    QVERIFY(writeFile(ressources() + "/cours.htm", "<html><body>cours</body></html>"));
    QVERIFY(writeFile(ressources() + "/LISEZMOI", "lisez-moi"));
    showForm();
    QTRY_VERIFY(shown().contains(name));
    list()->setCurrentIndex(item(name));
    QTest::keyClick(list(), Qt::Key_Return, Qt::AltModifier);

    // Checked without waiting: the box is expected to have been shown during the key click itself.
    QCOMPARE(popups->boxes.size(), 1);
    const QString text = popups->boxes.first().text;
    for (const QString& line : lines)
        QVERIFY2(text.contains(line), qPrintable(text));
    QVERIFY2(text.contains("Emplacement : " + ressources()), qPrintable(text));
    const QDate modified = QFileInfo(ressources() + "/" + name).lastModified().date();
    // The expected date is formatted in French from the file's own modification time, so the check
    // holds whichever day the files were written.
    const QString frenchDate = QLocale(QLocale::French).toString(modified, "d MMMM yyyy");
    // The label and the date are checked separately, so nothing is fixed about what lies between
    // them.
    QVERIFY2(text.contains(QString::fromUtf8("Modifié le : ")) && text.contains(frenchDate), qPrintable(text));
    if (!absent.isEmpty())
        QVERIFY2(!text.contains(absent), qPrintable(text));
    // Alt+Enter is not an Enter: nothing opened or entered.
    QVERIFY(opened.isEmpty());
    // An unchanged folder shows that Alt+Enter on Travaux did not enter it.
    QCOMPARE(list()->folder(), ressources());
}

QTEST_MAIN(WindowResourcesProperties)
#include "tst_window_resources_properties.moc"
