// SPDX-License-Identifier: GPL-3.0-or-later
// The file list's rules that need neither a window nor a disk: how a name is
// shown, what the properties box says, what a failure of the desktop's
// trash is told as, and which information file lets the desktop put an item
// back.

// GIO first: its headers have members named "signals", a word Qt's headers
// make a macro.
#include <gio/gio.h>

#include "EntryProperties.h"
#include "TrashRules.h"
#include "VisibleName.h"

#include <QMimeDatabase>
#include <QtTest>

// QtTest runs each slot named X_data first to fill a table of named rows, then runs X once per
// row; QFETCH reads that row's columns by name, and its type must match the one given to
// addColumn.
class FileListRules : public QObject {
    Q_OBJECT
private slots:
    void visibleNames_data();
    void visibleNames();
    void properties_data();
    void properties();
    void frenchTypes_data();
    void frenchTypes();
    void trashFailures_data();
    void trashFailures();
    void trashInfo_data();
    void trashInfo();
};

// Each row pairs a file name with the text the list shows for it: letters, emoji and right-to-left
// script stay as they are, while controls, direction marks and invisible characters are written
// out as ⟨U+XXXX⟩, in upper-case hex padded to at least four digits, as ⟨U+000A⟩ for a line feed
// shows.
void FileListRules::visibleNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    QTest::newRow("nom ordinaire") << "cours.txt"
                                   << "cours.txt";
    QTest::newRow("lettres accentuées, espaces")
        << QString::fromUtf8("résultats de l'élève.txt") << QString::fromUtf8("résultats de l'élève.txt");
    // In a QString this emoji is a surrogate pair of two UTF-16 units; the row expects the pair
    // kept whole and unchanged, not written out as two codes.
    QTest::newRow("émoji, hors du plan de base") << QString::fromUtf8("🙂.txt") << QString::fromUtf8("🙂.txt");
    QTest::newRow("écriture de droite à gauche") << QString::fromUtf8("ملف.txt") << QString::fromUtf8("ملف.txt");
    // "facture\u202Etxt.exe" reads « factureexe.txt ».
    QTest::newRow("inversion du sens") << QString::fromUtf8("facture\u202Etxt.exe")
                                       << QString::fromUtf8("facture⟨U+202E⟩txt.exe");
    QTest::newRow("isolats") << QString::fromUtf8("a\u2066b\u2069") << QString::fromUtf8("a⟨U+2066⟩b⟨U+2069⟩");
    QTest::newRow("marque droite à gauche") << QString::fromUtf8("a\u200Fb") << QString::fromUtf8("a⟨U+200F⟩b");
    QTest::newRow("saut de ligne") << "ligne1\nligne2" << QString::fromUtf8("ligne1⟨U+000A⟩ligne2");
    QTest::newRow("tabulation") << "a\tb" << QString::fromUtf8("a⟨U+0009⟩b");
    QTest::newRow("suppression") << "a\x7f" << QString::fromUtf8("a⟨U+007F⟩");
    QTest::newRow("contrôle C1") << QString::fromUtf8("a\u0085b") << QString::fromUtf8("a⟨U+0085⟩b");
    QTest::newRow("séparateur de lignes") << QString::fromUtf8("a\u2028b") << QString::fromUtf8("a⟨U+2028⟩b");
    QTest::newRow("espace sans largeur") << QString::fromUtf8("a\u200Bb") << QString::fromUtf8("a⟨U+200B⟩b");
    QTest::newRow("trait d'union conditionnel") << QString::fromUtf8("a\u00ADb") << QString::fromUtf8("a⟨U+00AD⟩b");
    // A code point above U+FFFF keeps all five hex digits: U+E0041 is written ⟨U+E0041⟩.
    QTest::newRow("étiquette, hors du plan de base")
        << QString::fromUtf8("a\U000E0041") << QString::fromUtf8("a⟨U+E0041⟩");
    // Already visible: shown as it is, so that showing twice changes nothing.
    QTest::newRow("code déjà écrit") << QString::fromUtf8("a⟨U+202E⟩b") << QString::fromUtf8("a⟨U+202E⟩b");
}

// Both functions must agree: hasHiddenCharacter is true exactly when visibleName changes the name,
// so the last row, already written out, must report no hidden character.
void FileListRules::visibleNames()
{
    QFETCH(QString, name);
    QFETCH(QString, shown);

    QCOMPARE(visibleName(name), shown);
    QCOMPARE(hasHiddenCharacter(name), shown != name);
}

// Each row gives an entry's facts and the whole text of its properties box: « Label : value »
// lines joined by line feeds, the modification date last, then for an unreadable name a blank line
// and a note.
void FileListRules::properties_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("dir");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<QString>("text");
    // Every row ends with this line because properties() gives each entry the same fixed
    // modification time.
    const QString date = QString::fromUtf8("Modifié le : lundi 10 septembre 2001 à 14:30:05");
    QTest::newRow("fichier") << "alpha.txt"
                             << "/home/eleve/Ressources" << false << qint64(5) << true
                             << "Nom : alpha.txt\nType : Document texte\nTaille : 5 octets\n"
                                "Emplacement : /home/eleve/Ressources\n"
            + date;
    // One byte takes the singular « octet »; five bytes in the row above take « octets ».
    QTest::newRow("un octet") << "a.txt"
                              << "/r" << false << qint64(1) << true
                              << "Nom : a.txt\nType : Document texte\nTaille : 1 octet\nEmplacement : /r\n" + date;
    // French digit groups are set apart by a narrow no-break space.
    QTest::newRow("un Ko") << "a.txt"
                           << "/r" << false << qint64(1024) << true
                           << QString::fromUtf8(
                                  "Nom : a.txt\nType : Document texte\nTaille : 1,0 Ko (1\u202F024 octets)\n"
                                  "Emplacement : /r\n")
            + date;
    // A folder gets no size line, whatever size is given, and its type is « Dossier » even though
    // properties() passes « Document texte ».
    QTest::newRow("dossier") << "Travaux"
                             << "/r" << true << qint64(4096) << true
                             << "Nom : Travaux\nType : Dossier\nEmplacement : /r\n" + date;
    // The folder goes through the same rule as the name: the line feed in "/r\ns" is written
    // ⟨U+000A⟩.
    QTest::newRow("caractères cachés") << QString::fromUtf8("a\u202Eb") << "/r\ns" << true << qint64(0) << true
                                       << QString::fromUtf8("Nom : a⟨U+202E⟩b\nType : Dossier\n"
                                                            "Emplacement : /r⟨U+000A⟩s\n")
            + date;
    // Only the readable flag adds the note: with it false, a blank line and the advice to rename
    // follow the date, while the name is shown as given.
    QTest::newRow("nom pas en UTF-8") << QString::fromUtf8("résultats") << "/r" << true << qint64(0) << false
                                      << QString::fromUtf8("Nom : résultats\nType : Dossier\nEmplacement : /r\n") + date
            + QString::fromUtf8("\n\nCe nom n'est pas écrit en UTF-8 : la liste le montre tel que Windows le lirait. "
                                "Renommez l'élément pour le corriger.");
}

// Braced initialisation fills EntryFacts' members in their declared order, so this list must
// follow that order.
void FileListRules::properties()
{
    QFETCH(QString, name);
    QFETCH(QString, folder);
    QFETCH(bool, dir);
    QFETCH(qint64, size);
    QFETCH(bool, readable);
    QFETCH(QString, text);

    const EntryFacts facts{dir, size, QDateTime(QDate(2001, 9, 10), QTime(14, 30, 5)), "Document texte", readable};
    QCOMPARE(propertiesText(name, folder, facts), text);
}

// Known MIME types get their own French label whatever the suffix (text/html with « htm »); an
// unknown type becomes « Fichier » and the upper-cased suffix, or « Fichier » alone when the
// suffix is empty.
void FileListRules::frenchTypes_data()
{
    QTest::addColumn<QString>("mime");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("type");
    QTest::newRow("tableau CSV") << "text/csv"
                                 << "csv"
                                 << "Tableau CSV";
    QTest::newRow("page web") << "text/html"
                              << "htm"
                              << "Page web";
    QTest::newRow("texte OpenDocument") << "application/vnd.oasis.opendocument.text"
                                        << "odt"
                                        << "Texte OpenDocument";
    QTest::newRow("image") << "image/png"
                           << "png"
                           << "Image";
    // A script is text, though its type is not under text/.
    QTest::newRow("script") << "application/x-shellscript"
                            << "sh"
                            << "Document texte";
    QTest::newRow("inconnu, avec suffixe") << "application/octet-stream"
                                           << "bin"
                                           << "Fichier BIN";
    QTest::newRow("inconnu, sans suffixe") << "application/octet-stream"
                                           << ""
                                           << "Fichier";
}

void FileListRules::frenchTypes()
{
    QFETCH(QString, mime);
    QFETCH(QString, suffix);
    QFETCH(QString, type);

    const QMimeType known = QMimeDatabase().mimeTypeForName(mime);
    // Qt's MIME database comes from the system; if it lacks the name, the test fails here rather
    // than blaming frenchType.
    QVERIFY(known.isValid());
    QCOMPARE(frenchType(known, suffix), type);
}

// A GIO error code and a flag for a quota in GIO's message become a reason: one code can give two
// reasons, and two codes can give one.
void FileListRules::trashFailures_data()
{
    QTest::addColumn<int>("gioCode");
    QTest::addColumn<bool>("quotaInMessage");
    QTest::addColumn<QString>("reason"); // a part of it
    // No space covers both a disk without free blocks and one without free inodes.
    QTest::newRow("disque plein ou sans inode") << int(G_IO_ERROR_NO_SPACE) << false << "plus de place";
    // G_IO_ERROR_FAILED is told apart only by the flag: with a quota in the message the reason
    // names the quota, without it the reason is a general refusal.
    QTest::newRow("quota") << int(G_IO_ERROR_FAILED) << true << "quota";
    QTest::newRow("autre échec") << int(G_IO_ERROR_FAILED) << false << QString::fromUtf8("le système a refusé");
    QTest::newRow("nom trop long") << int(G_IO_ERROR_FILENAME_TOO_LONG) << false << "nom est trop long";
    QTest::newRow("lecture seule") << int(G_IO_ERROR_READ_ONLY) << false << "lecture seule";
    QTest::newRow("sans droit") << int(G_IO_ERROR_PERMISSION_DENIED) << false << "pas le droit";
    QTest::newRow("disque sans corbeille") << int(G_IO_ERROR_NOT_SUPPORTED) << false << "pas de corbeille";
    QTest::newRow("données sous un fichier") << int(G_IO_ERROR_NOT_DIRECTORY) << false << "pas de corbeille";
    QTest::newRow("élément disparu") << int(G_IO_ERROR_NOT_FOUND) << false << "n'existe plus";
}

void FileListRules::trashFailures()
{
    QFETCH(int, gioCode);
    QFETCH(bool, quotaInMessage);
    QFETCH(QString, reason);

    // Two steps: trashFailure sorts the code and the flag into a kind of failure, and
    // trashFailureReason words that kind in French.
    const QString told = trashFailureReason(trashFailure(gioCode, quotaInMessage));
    QVERIFY2(told.contains(reason), qPrintable(told));
    // It follows "… à la corbeille : " and is followed by a full stop.
    QVERIFY2(told.front().isLower() && !told.endsWith('.'), qPrintable(told));
}

// isCompleteTrashInfo tells whether an information file holds all the desktop needs to put an item
// back: the « [Trash Info] » header, a non-empty Path and a whole DeletionDate line; a
// percent-encoded path from the top of the disk counts as complete.
void FileListRules::trashInfo_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<bool>("complete");
    QTest::newRow("chemin absolu") << QByteArray("[Trash Info]\nPath=/home/eleve/cours.txt\n"
                                                 "DeletionDate=2024-03-05T14:30:00\n")
                                   << true;
    QTest::newRow("chemin depuis le haut du disque")
        << QByteArray("[Trash Info]\nPath=travail/r%E9sultats\nDeletionDate=2024-03-05T14:30:00\n") << true;
    // An empty file is what stays when the file was made but its text could not be written on a
    // full disk.
    QTest::newRow("vide, disque plein") << QByteArray() << false;
    QTest::newRow("en-tête seul") << QByteArray("[Trash Info]\n") << false;
    QTest::newRow("sans date") << QByteArray("[Trash Info]\nPath=/home/eleve/cours.txt\n") << false;
    QTest::newRow("date coupée") << QByteArray("[Trash Info]\nPath=/home/eleve/cours.txt\nDeletionDate=2024-03")
                                 << false;
    QTest::newRow("chemin vide") << QByteArray("[Trash Info]\nPath=\nDeletionDate=2024-03-05T14:30:00\n") << false;
    QTest::newRow("sans en-tête") << QByteArray("Path=/home/eleve/cours.txt\nDeletionDate=2024-03-05T14:30:00\n")
                                  << false;
}

void FileListRules::trashInfo()
{
    QFETCH(QByteArray, contents);
    QFETCH(bool, complete);

    QCOMPARE(isCompleteTrashInfo(contents), complete);
}

// Runs the tests with a QCoreApplication and no window, as none of these rules needs one.
QTEST_GUILESS_MAIN(FileListRules)
#include "tst_file_list_rules.moc"
