// SPDX-License-Identifier: GPL-3.0-or-later
// The file list's rename rules, without a window nor a disk: which new names
// are refused, each with its reason, the limits in bytes at their edges, and
// the messages of a rename that cannot start or that the system refused.

#include "FileListNameRules.h"
#include "FrenchText.h"

#include <QtTest>

#include <climits>

namespace {

// A short absolute folder, far below the path limit, used by the rows that test the name alone.
const QString folder = QStringLiteral("/home/eleve/Ressources");

// As the list asks: the name alone, then what the folder holds under it.
QString refusalOf(const QString& name, const QString& in, NameInFolder there)
{
    // nameRefusal judges the text alone, and placeRefusal is consulted only when that passes. The
    // expectations require nameRefusal to accept a leading dot. ".cache" marked Taken gets the
    // "already exists" message, while ".notes" marked Free gets the leading-dot refusal.
    const QString refusal = nameRefusal(name, in);
    return refusal.isEmpty() ? placeRefusal(name, there) : refusal;
}

} // namespace

// Lets NameInFolder serve as a QTest data column and be read with QFETCH.
Q_DECLARE_METATYPE(NameInFolder)

class FileListNameRules : public QObject {
    Q_OBJECT
private slots:
    void refused_data();
    void refused();
    void accepted_data();
    void accepted();
    void failures_data();
    void failures();
};

void FileListNameRules::refused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("in");
    QTest::addColumn<NameInFolder>("there");
    QTest::addColumn<QString>("refusal");
    // One message covers every control or invisible character. It is shared by the line-feed row
    // and the U+202E right-to-left override row.
    const QString hidden = QString::fromUtf8("Le nouveau nom ne peut pas contenir de caractère de contrôle ou "
                                             "invisible (saut de ligne, tabulation, marque de sens d'écriture…).");
    const auto free = NameInFolder::Free;
    QTest::newRow("vide") << "" << folder << free << QString::fromUtf8("Le nouveau nom ne peut pas être vide.");
    // A name of spaces alone is refused as empty. Surrounding spaces around real text are accepted
    // below.
    QTest::newRow("espaces seuls") << "   " << folder << free
                                   << QString::fromUtf8("Le nouveau nom ne peut pas être vide.");
    QTest::newRow("barre oblique") << "a/b.txt" << folder << free
                                   << QString::fromUtf8("Le nouveau nom ne peut pas contenir le caractère ")
            + quoted("/") + ".";
    QTest::newRow("saut de ligne") << "ligne1\nligne2.txt" << folder << free << hidden;
    QTest::newRow("sens d'écriture inversé") << QString::fromUtf8("facture\u202Etxt.exe") << folder << free << hidden;
    // 128 "é" are 256 bytes: one over, though only 128 characters.
    QTest::newRow("256 octets") << QString(128, QChar(0xe9)) << folder << free
                                << QString::fromUtf8("Le nouveau nom est trop long : 255 octets au plus.");
    // "/x…x/" + name: 4 096 bytes with the name's 94, one more than a path holds.
    QTest::newRow("chemin de 4 096 octets") << QString(94, 'a') << "/" + QString(4000, 'x') << free
                                            << QString::fromUtf8("Le nouveau nom est trop long pour ce dossier.");
    // "." and ".." get the reserved-name refusal even when marked Taken, so that refusal wins over
    // the "already exists" one.
    QTest::newRow("point") << "." << folder << NameInFolder::Taken
                           << quoted(".") + QString::fromUtf8(" est un nom réservé.");
    QTest::newRow("point point") << ".." << folder << NameInFolder::Taken
                                 << quoted("..") + QString::fromUtf8(" est un nom réservé.");
    QTest::newRow("nom pris") << "mesures.csv" << folder << NameInFolder::Taken
                              << quoted("mesures.csv") + QString::fromUtf8(" existe déjà dans ce dossier.");
    // For a taken name starting with a dot, the message adds why the pupil cannot see the item in
    // the list.
    QTest::newRow("nom pris par un élément masqué") << ".cache" << folder << NameInFolder::Taken
                                                    << quoted(".cache")
            + QString::fromUtf8(" existe déjà dans ce dossier : c'est un élément masqué, que la liste ne montre pas.");
    // A dangling link gets the same wording as a hidden item.
    QTest::newRow("nom pris par un lien mort") << "lien" << folder << NameInFolder::DanglingLink
                                               << quoted("lien")
            + QString::fromUtf8(" existe déjà dans ce dossier : c'est un élément masqué, que la liste ne montre pas.");
    QTest::newRow("point initial") << ".notes" << folder << free
                                   << QString::fromUtf8("Le nouveau nom ne peut pas commencer par un point : "
                                                        "l'élément serait masqué et disparaîtrait de la liste.");
}

void FileListNameRules::refused()
{
    QFETCH(QString, name);
    QFETCH(QString, in);
    QFETCH(NameInFolder, there);
    QFETCH(QString, refusal);
    // The exact text is compared, so any change of wording must be made here too.
    QCOMPARE(refusalOf(name, in, there), refusal);
}

void FileListNameRules::accepted_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("in");
    QTest::newRow("lettres accentuées") << QString::fromUtf8("résultats de l'élève.txt") << folder;
    QTest::newRow("espaces autour") << " notes " << folder;
    // A trailing dot is accepted, unlike a leading one.
    QTest::newRow("point final") << "notes." << folder;
    // 127 "é" and an "a": 255 bytes, the most a name holds.
    QTest::newRow("255 octets") << QString(127, QChar(0xe9)) + "a" << folder;
    // 1 + 4000 + 1 + 93 = 4 095 bytes, one under the refused row above.
    QTest::newRow("chemin de 4 095 octets") << QString(93, 'a') << "/" + QString(4000, 'x');
}

void FileListNameRules::accepted()
{
    QFETCH(QString, name);
    QFETCH(QString, in);
    // Accepted means the combined check returns an empty string with the place Free.
    QCOMPARE(refusalOf(name, in, NameInFolder::Free), QString());
}

void FileListNameRules::failures_data()
{
    QTest::addColumn<bool>("gone");
    QTest::addColumn<QString>("lock");
    QTest::addColumn<QString>("reason");
    // gone takes precedence: lock text is given, yet the vanished-item reason is expected.
    QTest::newRow("élément parti") << true << "le disque est en lecture seule"
                                   << quoted("alpha.txt") + QString::fromUtf8(" n'existe plus dans ce dossier.");
    // The lock text comes back capitalised and ending with a period.
    QTest::newRow("disque en lecture seule") << false << "le disque est en lecture seule"
                                             << "Le disque est en lecture seule.";
    // An empty lock text falls back to the generic system reason.
    QTest::newRow("autre refus") << false << "" << QString::fromUtf8("Le système a refusé l'opération.");
}

void FileListNameRules::failures()
{
    QFETCH(bool, gone);
    QFETCH(QString, lock);
    QFETCH(QString, reason);
    // Expected form: the fixed prefix with both names quoted, then " :", a line break and the
    // reason.
    QCOMPARE(renameFailedMessage("alpha.txt", "beta.txt", gone, lock),
             "Impossible de renommer " + quoted("alpha.txt") + " en " + quoted("beta.txt") + " :\n" + reason);
}

QTEST_GUILESS_MAIN(FileListNameRules)
#include "tst_file_list_name_rules.moc"
