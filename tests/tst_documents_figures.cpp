// SPDX-License-Identifier: GPL-3.0-or-later
// Les chiffres des documents pédagogiques : la caractéristique nominale de la
// notice du capteur, les exemples traités des fiches méthodes, les pressions
// atmosphériques d'exemple, toutes tirées du modèle.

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

#include "BenchCycles.h"
#include "CourseDocuments.h"
#include "FloatFormat.h"
#include "FrenchText.h"
#include "FrenchWriting.h"
#include "Population.h"
#include "SensorLaw.h"

namespace {

// Texte des cellules de chaque ligne du tableau d'identifiant donné ; les
// lignes dont la première cellule n'est pas un nombre (en-têtes, totaux) sont
// écartées, de même que les tableaux absents (liste vide).
QList<QStringList> numericRows(const QString& html, const QString& tableId)
{
    // Walks the markup as XML with a depth counter so that only the end of the matching table
    // stops the scan. If the document is not well-formed XML, the reader stops at the error and
    // the rows gathered so far are returned.
    QList<QStringList> rows;
    QXmlStreamReader xml(html);
    int depth = 0;
    bool inTable = false;
    int tableDepth = 0;
    QStringList row;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            ++depth;
            const auto name = xml.name();
            if (!inTable && name == QLatin1String("table") && xml.attributes().value(QLatin1String("id")) == tableId) {
                inTable = true;
                tableDepth = depth;
            } else if (inTable && name == QLatin1String("tr")) {
                // Each row starts empty, so cells from a dropped header row never carry over into
                // the next row.
                row.clear();
            } else if (inTable && (name == QLatin1String("td") || name == QLatin1String("th"))) {
                // With IncludeChildElements, text inside nested markup such as spans or subscripts
                // is kept, and simplified() collapses line breaks and runs of spaces. The call
                // also consumes the cell's end tag, so no EndElement event will come for it. That
                // is why depth is lowered here.
                row << xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
                --depth;
            }
        } else if (xml.isEndElement()) {
            // A row is kept only if its first cell reads as a number, so a header such as "P
            // (mbar)" or a total line is dropped.
            if (inTable && xml.name() == QLatin1String("tr") && !row.isEmpty() && frenchNumber(row.first()))
                rows << row;
            // The depth is compared before it is decremented. A table's end tag is therefore at
            // the same depth as its start, and the scan ends right after the requested table.
            if (inTable && depth == tableDepth && xml.name() == QLatin1String("table"))
                break;
            --depth;
        }
    }
    return rows;
}

// Premier nombre contenu dans l'élément d'identifiant donné.
std::optional<double> numberInElement(const QString& html, const QString& id)
{
    // Only the first element carrying the id is used. If its text holds no number, the result is
    // nullopt and the rest of the document is not searched.
    QXmlStreamReader xml(html);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.attributes().value(QLatin1String("id")) == id) {
            // The pattern accepts an optional plus sign, Unicode minus sign or hyphen, then digits
            // with an optional comma decimal part. The matched text is then read by frenchNumber.
            static const QRegularExpression number(QStringLiteral("[+\\x{2212}-]?\\d+(?:,\\d+)?"));
            const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            const auto match = number.match(text);
            return match.hasMatch() ? frenchNumber(match.captured()) : std::nullopt;
        }
    }
    return std::nullopt;
}

// Toutes les cellules d'une ligne lues comme nombres ; liste vide si l'une
// d'elles ne se lit pas.
QList<double> numbers(const QStringList& row)
{
    // The conversion is all or nothing. One unreadable cell makes the list empty, so the callers'
    // size checks fail and report the whole row.
    QList<double> values;
    for (const QString& cell : row) {
        const auto value = frenchNumber(cell);
        if (!value)
            return {};
        values << *value;
    }
    return values;
}

// Joins the raw cells with " | " so a failing check names the offending row.
QString describeRow(const QStringList& row) { return row.join(QStringLiteral(" | ")); }

// Pressions que le testeur peut afficher à l'atmosphère : chaque tirage du
// modèle, tel que l'afficheur l'écrit.
bool isAtmosphereTheTesterShows(double shown)
{
    using namespace barosim;
    // Tries every draw from drawLow to drawHigh inclusive. Each value is formatted with the
    // display's precision and digit count, using '.' so std::stod can read it back. The 0.001
    // tolerance is well under one hundredth, so only a value the display would print exactly is
    // accepted.
    for (int a = population::drawLow; a <= population::drawHigh; ++a) {
        const std::string text
            = formatFixed(population::atmosphere(a), pressureFormat.precision, pressureFormat.digits, '.');
        if (std::abs(std::stod(text) - shown) < 0.001)
            return true;
    }
    return false;
}

} // namespace

// Each slot checks figures printed in a course document against the values computed by the model.
class TstDocumentsFigures : public QObject {
    Q_OBJECT

private slots:
    void sensorNoticeGivesNominalCharacteristic();
    void precisionExampleIsCorrect();
    void linearityExampleIsCorrect();
    // Supplies one row per document path for the data-driven test below.
    void atmosphericPressuresAreOnesTheTesterShows_data();
    void atmosphericPressuresAreOnesTheTesterShows();
};

void TstDocumentsFigures::sensorNoticeGivesNominalCharacteristic()
{
    const auto html = readUtf8(sensorNotice);
    QVERIFY(html);
    // Literal figures are searched in the plainSpaces text, while the table below is parsed from
    // the raw HTML.
    const QString text = plainSpaces(*html);
    using namespace barosim;
    // Formats a long double with the given number of decimals through the std::string overload of
    // frenchNumber.
    const auto figure
        = [](long double value, int decimals) { return QString::fromStdString(frenchNumber(value, decimals)); };
    // Each figure must appear verbatim together with its unit, so a change in the model's decimals
    // or in the document's spacing makes this check fail.
    for (const QString& shown : {figure(datasheet::nominalVoltage(datasheet::rangeLow), 3) + QStringLiteral(" V"),
                                 figure(datasheet::nominalVoltage(datasheet::rangeHigh), 3) + QStringLiteral(" V"),
                                 figure(datasheet::rangeLow, 0) + QStringLiteral(" mbar"),
                                 figure(datasheet::rangeHigh, 0) + QStringLiteral(" mbar"),
                                 figure(datasheet::fullScale(), 3) + QStringLiteral(" V"),
                                 figure(datasheet::sensitivity() * 1000, 0) + QStringLiteral(" mV/mbar")})
        QVERIFY2(text.contains(shown), qPrintable(shown));
    // U = a × P − b, a et b ceux du modèle, écrits sans zéro inutile.
    const auto trimmed = [](QString number) {
        // Strips trailing zeros, then a bare trailing comma, and only while a comma is present.
        // For example "0,004700" becomes "0,0047" and "2,000000" becomes "2".
        while (number.contains(QLatin1Char(','))
               && (number.endsWith(QLatin1Char('0')) || number.endsWith(QLatin1Char(','))))
            number.chop(1);
        return number;
    };
    // The offset b is the negated nominal voltage at zero pressure. Both numbers are
    // regex-escaped, and the final lookahead stops "0,5" from matching the start of a longer
    // number such as "0,52".
    const QRegularExpression equation(
        QStringLiteral("U\\s*=\\s*%1\\s*×\\s*P\\s*[\\x{2212}-]\\s*%2(?![\\d,])")
            .arg(QRegularExpression::escape(trimmed(figure(datasheet::sensitivity(), 6))),
                 QRegularExpression::escape(trimmed(figure(-datasheet::nominalVoltage(0), 6)))));
    QVERIFY2(equation.match(text).hasMatch(), "l'équation de la caractéristique nominale est absente");

    // Tableau des points nominaux : chaque tension doit être sur la droite,
    // et les deux extrémités de l'étendue de mesure doivent y figurer.
    const QList<QStringList> rows = numericRows(*html, QStringLiteral("valeurs-nominales"));
    // The table needs at least five numeric rows. Each must have exactly a pressure and a voltage,
    // and the voltage must lie within half a millivolt of the line.
    QVERIFY2(rows.size() >= 5, "tableau « valeurs-nominales » absent ou trop court");
    QList<double> pressures;
    for (const QStringList& row : rows) {
        const QList<double> v = numbers(row);
        QVERIFY2(v.size() == 2, qPrintable(describeRow(row)));
        QVERIFY2(within(v[1], nominalVoltage(v[0]), halfMillivolt), qPrintable(describeRow(row)));
        pressures << v[0];
    }
    // Exact comparison is fine here because the values are parsed from the document's own text,
    // such as "200".
    QVERIFY(pressures.contains(200.0));
    QVERIFY(pressures.contains(1050.0));
}

void TstDocumentsFigures::precisionExampleIsCorrect()
{
    const auto html = readUtf8(precisionSheet);
    QVERIFY(html);
    // Colonnes : P, U nominale, U mesurée, écart, |écart| en % PE, écart en % de la lecture.
    const QList<QStringList> rows = numericRows(*html, QStringLiteral("exemple-precision"));
    QVERIFY2(rows.size() >= 5, "tableau « exemple-precision » absent ou trop court");
    // Tracks the largest absolute deviation, which the stated result must express as a percentage
    // of full scale.
    double largestGap = 0.0;
    for (const QStringList& row : rows) {
        const QString where = describeRow(row);
        const QList<double> v = numbers(row);
        QVERIFY2(v.size() == 6, qPrintable(where));
        const double p = v[0], uNom = v[1], uMes = v[2], gap = v[3], gapFullScale = v[4], gapReading = v[5];
        QVERIFY2(within(uNom, nominalVoltage(p), halfMillivolt), qPrintable(where));
        QVERIFY2(within(gap, uMes - uNom, 1e-9), qPrintable(where));
        // The percentages are printed with two decimals, so up to 0.005 of rounding is allowed,
        // plus 1e-9 for floating error at that boundary. The full-scale column uses the absolute
        // gap.
        QVERIFY2(within(gapFullScale, std::abs(gap) / fullScaleV * 100.0, 0.005 + 1e-9), qPrintable(where));
        // This percentage keeps the gap's sign and is relative to the nominal voltage, not to full
        // scale.
        QVERIFY2(within(gapReading, gap / uNom * 100.0, 0.005 + 1e-9), qPrintable(where));
        largestGap = std::max(largestGap, std::abs(gap));
    }
    const auto stated = numberInElement(*html, QStringLiteral("resultat-precision"));
    QVERIFY2(stated, "résultat « resultat-precision » introuvable");
    QVERIFY2(
        within(*stated, largestGap / fullScaleV * 100.0, 0.005 + 1e-9),
        qPrintable(
            QStringLiteral("résultat annoncé %1 %, attendu %2 %").arg(*stated).arg(largestGap / fullScaleV * 100.0)));
}

void TstDocumentsFigures::linearityExampleIsCorrect()
{
    const auto html = readUtf8(linearitySheet);
    QVERIFY(html);
    // Colonnes : P, U mesurée, U droite de régression, écart, U droite des extrémités, écart.
    const QList<QStringList> rows = numericRows(*html, QStringLiteral("exemple-ecarts"));
    QVERIFY2(rows.size() >= 3, "tableau « exemple-ecarts » absent ou trop court");

    // Parsed rows are kept because the line and gap columns can only be checked once the fit is
    // known.
    QList<QList<double>> table;
    QList<double> xs, ys;
    for (const QStringList& row : rows) {
        const QList<double> v = numbers(row);
        QVERIFY2(v.size() == 6, qPrintable(describeRow(row)));
        table << v;
        xs << v[0];
        ys << v[1];
    }
    // This is an ordinary least-squares fit. For points (0,1), (1,3), (2,5): xMean=1 and yMean=3,
    // sxy=4 and sxx=2, so slope=2 and offset=1. At least two distinct pressures are needed, or sxx
    // would be zero.
    const double n = xs.size();
    const double xMean = std::accumulate(xs.cbegin(), xs.cend(), 0.0) / n;
    const double yMean = std::accumulate(ys.cbegin(), ys.cend(), 0.0) / n;
    double sxy = 0.0, sxx = 0.0;
    for (qsizetype i = 0; i < xs.size(); ++i) {
        sxy += (xs[i] - xMean) * (ys[i] - yMean);
        sxx += (xs[i] - xMean) * (xs[i] - xMean);
    }
    const double slope = sxy / sxx;
    const double offset = yMean - slope * xMean;
    // The end-point line runs through the first and last rows in table order, not through the
    // smallest and largest pressures.
    const double endSlope = (ys.last() - ys.first()) / (xs.last() - xs.first());
    const double endOffset = ys.first() - endSlope * xs.first();

    const auto statedSlope = numberInElement(*html, QStringLiteral("pente"));
    const auto statedOffset = numberInElement(*html, QStringLiteral("ordonnee"));
    QVERIFY2(statedSlope && statedOffset, "pente ou ordonnée à l'origine introuvable");
    // The printed slope must match the fit within 5e-7, and the printed intercept within half a
    // millivolt.
    QVERIFY2(within(*statedSlope, slope, 5e-7), qPrintable(QString::number(slope, 'g', 10)));
    QVERIFY2(within(*statedOffset, offset, halfMillivolt), qPrintable(QString::number(offset, 'g', 10)));

    double largestRegression = 0.0, largestEnds = 0.0;
    for (qsizetype i = 0; i < table.size(); ++i) {
        const QString where = describeRow(rows.at(i));
        const QList<double>& v = table.at(i);
        const double p = v[0], u = v[1], uLine = v[2], gap = v[3], uEnds = v[4], gapEnds = v[5];
        QVERIFY2(within(uLine, slope * p + offset, halfMillivolt), qPrintable(where));
        // The gap columns must equal the difference of the printed voltages almost exactly, so the
        // table has to be self-consistent to its last digit.
        QVERIFY2(within(gap, u - uLine, 1e-9), qPrintable(where));
        QVERIFY2(within(uEnds, endSlope * p + endOffset, halfMillivolt), qPrintable(where));
        QVERIFY2(within(gapEnds, u - uEnds, 1e-9), qPrintable(where));
        largestRegression = std::max(largestRegression, std::abs(gap));
        largestEnds = std::max(largestEnds, std::abs(gapEnds));
    }
    const auto regressionResult = numberInElement(*html, QStringLiteral("resultat-linearite"));
    const auto endsResult = numberInElement(*html, QStringLiteral("resultat-extremites"));
    QVERIFY2(regressionResult && endsResult, "résultats de l'exemple introuvables");
    // Both stated results are the largest absolute gap as a percentage of full scale, allowing for
    // two-decimal rounding.
    QVERIFY(within(*regressionResult, largestRegression / fullScaleV * 100.0, 0.005 + 1e-9));
    QVERIFY(within(*endsResult, largestEnds / fullScaleV * 100.0, 0.005 + 1e-9));
}

void TstDocumentsFigures::atmosphericPressuresAreOnesTheTesterShows_data()
{
    // Each row names a document path that is handed to readUtf8.
    QTest::addColumn<QString>("relative");
    QTest::newRow("tester notice") << testerNotice;
    QTest::newRow("assignment") << assignment;
    QTest::newRow("precision sheet") << precisionSheet;
    QTest::newRow("linearity sheet") << linearitySheet;
    QTest::newRow("pressure units sheet") << QStringLiteral("Ressources/fiches/rappels unités de pression.htm");
}

void TstDocumentsFigures::atmosphericPressuresAreOnesTheTesterShows()
{
    // Toute pression d'exemple à deux décimales dans la plage de
    // l'atmosphère, afficheurs dessinés compris, doit être une valeur que le
    // testeur peut montrer (1012,42 ou 1012,63, jamais 1012,48).
    QFETCH(QString, relative);
    const auto html = readUtf8(relative);
    QVERIFY(html);
    // Matches 980 to 1039 with exactly two comma decimals. The lookbehind and lookahead reject
    // digits or commas around it, so parts of longer numbers are not taken.
    static const QRegularExpression pressure(QStringLiteral("(?<![\\d,])(9[89]\\d|10[0-3]\\d),(\\d\\d)(?![\\d,])"));
    int seen = 0;
    for (const auto& match : pressure.globalMatch(plainSpaces(*html))) {
        // The value is built from the integer and hundredths captures, so "1012,42" gives 1012 +
        // 0.42.
        const double value = match.captured(1).toDouble() + match.captured(2).toDouble() / 100.0;
        // 1013,25 mbar is the standard atmosphere, quoted as a constant, not a reading.
        if (value < 989.8 || value > 1030.0 || value == 1013.25)
            continue;
        // The count includes only values that fall inside the atmospheric range.
        ++seen;
        QVERIFY2(isAtmosphereTheTesterShows(value), qPrintable(match.captured()));
    }
    // Only the tester notice must contain at least one such value. The other documents may have
    // none.
    if (relative == testerNotice)
        QVERIFY2(seen > 0, "la notice du testeur donne un exemple de pression atmosphérique");
}

// This builds a test main() without a GUI application object. The .moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TstDocumentsFigures)
#include "tst_documents_figures.moc"
