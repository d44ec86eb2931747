// SPDX-License-Identifier: GPL-3.0-or-later
// Le modèle de tableau de mesures (Ressources/) s'ouvre dans un tableur
// français, garde ce qui est lu pour chaque capteur, et les formules des
// fiches méthodes visent ses cellules.

#include <QtTest>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QStringList>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

#include "CourseDocuments.h"
#include "FrenchText.h"
#include "SensorLaw.h"

namespace {

// Lignes du modèle de tableau, cellules séparées.
QList<QStringList> csvRows()
{
    // An unreadable template yields an empty list, and each caller turns that into a failure.
    const auto text = readUtf8(csvTemplate);
    QList<QStringList> rows;
    if (!text)
        return rows;
    // Splitting on \r?\n accepts both line-ending styles. Blank lines are dropped, so rows[n-1] is
    // spreadsheet line n only while no blank line comes before it.
    for (const QString& line : text->split(QRegularExpression(QStringLiteral("\\r?\\n")))) {
        if (!line.trimmed().isEmpty())
            rows << line.split(QLatin1Char(';'));
    }
    return rows;
}

// En-tête de la colonne du modèle désignée par sa lettre de tableur (A, B, …).
QString csvHeader(const QList<QStringList>& rows, QChar column)
{
    // 'A' maps to 0 and 'C' to 2. Only a single capital letter gives a meaningful index.
    const int index = column.unicode() - 'A';
    // An out-of-range letter or an empty template gives a null string. The formula check reads
    // that as a column added by the pupil.
    return rows.isEmpty() || index < 0 || index >= rows.first().size() ? QString() : rows.first().at(index);
}

// Première cellule (nom de la série) de la ligne de tableur donnée (1 = en-tête).
QString csvSeries(const QList<QStringList>& rows, int line)
{
    return line >= 1 && line <= rows.size() ? rows.at(line - 1).first() : QString();
}

} // namespace

// Reads the template and the method sheets as shipped. The data slot's rows carry fixed labels
// rather than paths.
class TstDocumentsSpreadsheet : public QObject {
    Q_OBJECT

private slots:
    void csvTemplateOpensInFrenchSpreadsheet();
    void csvTemplateKeepsWhatIsReadForEachSensor();
    void spreadsheetInstructionsMatchTemplate_data();
    void spreadsheetInstructionsMatchTemplate();
};

void TstDocumentsSpreadsheet::csvTemplateOpensInFrenchSpreadsheet()
{
    QString why;
    const auto text = readUtf8(csvTemplate, &why);
    QVERIFY2(text, qPrintable(why));
    // Unlike csvRows, this keeps blank lines in the middle. Only trailing ones are removed below,
    // so an inner blank line fails the cell-count check.
    QStringList lines = text->split(QRegularExpression(QStringLiteral("\\r?\\n")));
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    // The header plus at least nine data lines.
    QVERIFY2(lines.size() >= 10, "modèle de tableau trop court");

    const QStringList header = lines.first().split(QLatin1Char(';'));
    // A French spreadsheet uses the comma as its decimal sign, so the semicolon is the separator.
    // Fewer than six cells suggests another separator was used.
    QVERIFY2(header.size() >= 6, "l'en-tête doit être séparé par des points-virgules");
    // Returns the index of the first header cell containing the label, with case ignored, or -1
    // when none does.
    const auto column = [&header](const QString& label) {
        for (qsizetype i = 0; i < header.size(); ++i) {
            if (header.at(i).contains(label, Qt::CaseInsensitive))
                return i;
        }
        return qsizetype(-1);
    };
    for (int n = 1; n <= barosim::sensorCount; ++n)
        QVERIFY2(column(QStringLiteral("capteur n°%1").arg(n)) >= 0,
                 qPrintable(QStringLiteral("colonne du capteur n°%1").arg(n)));
    const qsizetype pressureColumn = column(QStringLiteral("Pression"));
    // The nominal column is optional. When present, its values are checked against the model.
    const qsizetype nominalColumn = column(QStringLiteral("nominale"));
    QVERIFY2(pressureColumn >= 0, "colonne des pressions absente");

    // Matches only cells made wholly of a point-decimal number, such as "0.5", ".5" or " -1.25 ".
    static const QRegularExpression pointDecimal(QStringLiteral("^\\s*[+-]?\\d*\\.\\d+\\s*$"));
    QHash<int, int> pressureCount;
    int commaValues = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList cells = lines.at(i).split(QLatin1Char(';'));
        // Every line after the header must have exactly as many cells as the header.
        QVERIFY2(cells.size() == header.size(),
                 qPrintable(QStringLiteral("ligne %1 : %2 cellules au lieu de %3")
                                .arg(i + 1)
                                .arg(cells.size())
                                .arg(header.size())));
        for (const QString& cell : cells) {
            QVERIFY2(!pointDecimal.match(cell).hasMatch(),
                     qPrintable(QStringLiteral("ligne %1 : « %2 » utilise un point décimal").arg(i + 1).arg(cell)));
            // A cell counts only when it contains a comma and frenchNumber parses it, e.g. "0,5".
            if (cell.contains(QLatin1Char(',')) && frenchNumber(cell))
                ++commaValues;
        }
        const auto pressure = frenchNumber(cells.at(pressureColumn));
        // Rows with no number in the pressure column are left out of the counts and the nominal
        // check.
        if (!pressure)
            continue;
        // Rounding puts 999,6 and 1000 in the same bucket. The final loop needs each of 1000, 900,
        // … 200 in at least two rows.
        ++pressureCount[qRound(*pressure)];
        if (nominalColumn >= 0) {
            const auto nominal = frenchNumber(cells.at(nominalColumn));
            // The example voltage must agree with nominalVoltage of the row's pressure within
            // halfMillivolt, as judged by within.
            if (nominal)
                QVERIFY2(within(*nominal, nominalVoltage(*pressure), halfMillivolt), qPrintable(lines.at(i)));
        }
    }
    QVERIFY2(commaValues > 0, "aucune valeur d'exemple écrite avec une virgule décimale");
    // Une série descendante de 1000 à 200 mbar, puis au moins une série répétée.
    for (int p = 1000; p >= 200; p -= 100)
        QVERIFY2(pressureCount.value(p) >= 2,
                 qPrintable(QStringLiteral("%1 mbar doit figurer dans au moins deux séries").arg(p)));
}

void TstDocumentsSpreadsheet::csvTemplateKeepsWhatIsReadForEachSensor()
{
    // Les méthodes partent de la pression réellement affichée : pour chaque
    // capteur, le modèle a une colonne de pression lue suivie de sa tension.
    const QList<QStringList> rows = csvRows();
    QVERIFY(!rows.isEmpty());
    const QStringList header = rows.first();
    for (int n = 1; n <= barosim::sensorCount; ++n) {
        const QString sensor = QStringLiteral("capteur n°%1").arg(n);
        // Accepts a header cell such as "P lue capteur n°3 (mbar)".
        const auto pressure = std::find_if(header.cbegin(), header.cend(), [&sensor](const QString& h) {
            return h.startsWith(QLatin1String("P lue")) && h.contains(sensor) && h.contains(QLatin1String("(mbar)"));
        });
        QVERIFY2(pressure != header.cend(), qPrintable(QStringLiteral("pression lue du %1").arg(sensor)));
        // Index of the cell just after the pressure column. The matching voltage must sit there,
        // e.g. "U capteur n°3 (V)".
        const qsizetype next = pressure - header.cbegin() + 1;
        QVERIFY2(next < header.size() && header.at(next).startsWith(QLatin1String("U "))
                     && header.at(next).contains(sensor) && header.at(next).contains(QLatin1String("(V)")),
                 qPrintable(QStringLiteral("tension du %1 à côté de sa pression").arg(sensor)));
    }
}

void TstDocumentsSpreadsheet::spreadsheetInstructionsMatchTemplate_data()
{
    QTest::addColumn<QString>("relative");
    QTest::newRow("precision sheet") << precisionSheet;
    QTest::newRow("linearity sheet") << linearitySheet;
}

void TstDocumentsSpreadsheet::spreadsheetInstructionsMatchTemplate()
{
    // Les formules données en exemple doivent viser, dans le modèle de
    // tableau tel qu'il s'ouvre, les pressions lues et les tensions d'un même
    // capteur sur les lignes de la série descendante.
    QFETCH(QString, relative);
    const auto html = readUtf8(relative);
    QVERIFY(html);
    const QList<QStringList> rows = csvRows();
    QString formulas;
    // Keeps only <code> text, one node per line, so the "^" and "$" of the function pattern apply
    // to each node.
    for (const TextNode& node : visibleText(*html)) {
        if (node.inCode)
            formulas += node.text + QLatin1Char('\n');
    }
    // A single capital followed by digits, such as "B12". In "AB12" there is no word boundary
    // before B, so it is not taken.
    static const QRegularExpression reference(QStringLiteral("\\b([A-Z])(\\d+)\\b"));
    static const QRegularExpression function(QStringLiteral("^=\\S*$"), QRegularExpression::MultilineOption);
    int checked = 0;
    for (const auto& match : reference.globalMatch(formulas)) {
        const QString header = csvHeader(rows, match.captured(1).at(0));
        const int line = match.captured(2).toInt();
        // An empty header means the letter lies beyond the template's columns.
        if (header.isEmpty())
            continue; // colonne de calcul ajoutée par l'élève
        QVERIFY2(header.startsWith(QStringLiteral("P lue capteur n°1"))
                     || header.startsWith(QStringLiteral("U capteur n°1")),
                 qPrintable(QStringLiteral("%1 désigne « %2 »").arg(match.captured(), header)));
        QVERIFY2(csvSeries(rows, line) == QLatin1String("Descente"),
                 qPrintable(QStringLiteral("%1 : la ligne %2 est « %3 »")
                                .arg(match.captured())
                                .arg(line)
                                .arg(csvSeries(rows, line))));
        ++checked;
    }
    // At least two cell references must have been checked.
    QVERIFY2(checked >= 2, "aucune formule de tableur trouvée dans un <code>");
    // Passes when some code line is "=" followed only by non-space characters up to its end.
    QVERIFY2(function.match(formulas).hasMatch(), "chaque formule seule dans son <code>, sans « ; » final");
}

QTEST_GUILESS_MAIN(TstDocumentsSpreadsheet)
#include "tst_documents_spreadsheet.moc"
