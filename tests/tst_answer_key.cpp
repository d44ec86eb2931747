// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's answer key generated at build time, read back as a teacher
// would read it and checked against the bench model: every voltage, line and
// error it states must be what Bench gives, every question of the
// assignment must have its answer, and the page must stand alone and print.

#include <QtTest>

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include "Bench.h"

#include <algorithm>
#include <cmath>
#include <optional>

#ifndef BAROSIM_ANSWER_KEY
#error "BAROSIM_ANSWER_KEY must name the generated answer key"
#endif

namespace {

constexpr double kFullScale = 4.250;

QString readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

QString answerKey() { return readFile(QStringLiteral(BAROSIM_ANSWER_KEY)); }

// "−0,0400", "+1,25", "1010,00 mbar" → the number; nullopt when the text is not one.
std::optional<double> frenchNumber(QString text)
{
    text.replace(QChar(0x00A0), QLatin1Char(' '));
    text.replace(QChar(0x2212), QLatin1Char('-'));
    static const QRegularExpression shape(QStringLiteral("^\\s*([+-]?\\d+(?:,\\d+)?)"));
    const auto match = shape.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

// Rows of the table with this id whose first cell is a number, each read as numbers.
QList<QList<double>> numericRows(const QString& html, const QString& tableId)
{
    QList<QList<double>> rows;
    QXmlStreamReader xml(html);
    bool inTable = false;
    QList<double> row;
    bool rowIsNumeric = true;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("table") && xml.attributes().value(QLatin1String("id")) == tableId)
                inTable = true;
            else if (inTable && xml.name() == QLatin1String("tr")) {
                row.clear();
                rowIsNumeric = true;
            } else if (inTable && (xml.name() == QLatin1String("td") || xml.name() == QLatin1String("th"))) {
                const auto value = frenchNumber(xml.readElementText(QXmlStreamReader::IncludeChildElements));
                rowIsNumeric = rowIsNumeric && value.has_value();
                row << value.value_or(0);
            }
        } else if (xml.isEndElement() && inTable) {
            if (xml.name() == QLatin1String("tr") && rowIsNumeric && !row.isEmpty())
                rows << row;
            if (xml.name() == QLatin1String("table"))
                break;
        }
    }
    return rows;
}

QString elementText(const QString& html, const QString& id)
{
    QXmlStreamReader xml(html);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.attributes().value(QLatin1String("id")) == id)
            return xml.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    return {};
}

// The simulator's reading for this sensor, pressure, gain error and atmosphere.
struct Reading {
    double voltage;
    double ideal;
};
Reading modelReading(int sensor, double pressure, double gain, double atmosphere)
{
    barosim::Bench bench;
    bench.atmosphere = atmosphere;
    bench.selectSensor(sensor);
    bench.pressure = pressure;
    bench.gainError = gain;
    bench.computeVoltage();
    return {double(bench.voltage), double(bench.idealVoltage)};
}

struct Fit {
    double slope, offset;
};
Fit leastSquares(const QList<double>& x, const QList<double>& y)
{
    double xm = 0, ym = 0;
    for (qsizetype i = 0; i < x.size(); ++i) {
        xm += x[i] / x.size();
        ym += y[i] / y.size();
    }
    double sxy = 0, sxx = 0;
    for (qsizetype i = 0; i < x.size(); ++i) {
        sxy += (x[i] - xm) * (y[i] - ym);
        sxx += (x[i] - xm) * (x[i] - xm);
    }
    return {sxy / sxx, ym - sxy / sxx * xm};
}

// Half a unit of the last digit printed.
bool near(double stated, double expected, int decimals)
{
    return std::abs(stated - expected) <= 0.5 * std::pow(10.0, -decimals) + 1e-9;
}

constexpr double kLowestGain = -0.0100, kHighestGain = 0.0099;

} // namespace

class TstAnswerKey : public QObject {
    Q_OBJECT

private slots:
    void kitPagesStandAloneAndPrint_data();
    void kitPagesStandAloneAndPrint();
    void sensorTableMatchesTheModel_data();
    void sensorTableMatchesTheModel();
    void summaryMatchesTheModel_data();
    void summaryMatchesTheModel();
    void conformingSensorsAreTheModelsOnes();
    void everyQuestionOfTheAssignmentIsAnswered();
};

void TstAnswerKey::kitPagesStandAloneAndPrint_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("charts");
    QTest::newRow("answer key") << QStringLiteral(BAROSIM_ANSWER_KEY) << 2; // the curves and the deviations
    QTest::newRow("teacher's guide") << QStringLiteral(BAROSIM_DATA_DIR "/enseignant/guide enseignant.htm") << 0;
    QTest::newRow("marking grid") << QStringLiteral(BAROSIM_DATA_DIR "/enseignant/grille evaluation.htm") << 0;
}

void TstAnswerKey::kitPagesStandAloneAndPrint()
{
    QFETCH(QString, path);
    QFETCH(int, charts);
    const QString html = readFile(path);
    QVERIFY2(!html.isEmpty(), qPrintable(path));
    QXmlStreamReader xml(html);
    QSet<QString> ids;
    int drawn = 0;
    QString lang;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (lang.isNull() && xml.name() == QLatin1String("html"))
            lang = xml.attributes().value(QLatin1String("lang")).toString();
        for (const char* external : {"script", "link", "img", "iframe", "object"})
            QVERIFY2(xml.name() != QLatin1String(external), external);
        for (const char* reference : {"href", "src"}) {
            const auto target = xml.attributes().value(QLatin1String(reference));
            QVERIFY2(target.isNull() || target.startsWith(QLatin1Char('#')), qPrintable(target.toString()));
        }
        if (xml.name() == QLatin1String("svg"))
            ++drawn;
        const QString id = xml.attributes().value(QLatin1String("id")).toString();
        if (!id.isEmpty()) {
            QVERIFY2(!ids.contains(id), qPrintable(QStringLiteral("id « %1 » en double").arg(id)));
            ids << id;
        }
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(lang, QStringLiteral("fr"));

    // A number keeps its unit, and « » their content, on the same line.
    QString text = html;
    text.remove(
        QRegularExpression(QStringLiteral("<(svg|style)\\b.*?</\\1>"), QRegularExpression::DotMatchesEverythingOption));
    text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    static const QRegularExpression breakable(
        QStringLiteral(".{0,30}(\\d (mV/mbar|V/mbar|mbar|mV|V|%|mA|ms)(?!\\p{L})|« | »).{0,10}"));
    const auto badSpace = breakable.match(text);
    QVERIFY2(!badSpace.hasMatch(), qPrintable(badSpace.captured()));
    QVERIFY(drawn >= charts);
    QVERIFY(html.contains(QLatin1String("@media print")));
    QVERIFY(!html.contains(QLatin1String("url(")));
}

void TstAnswerKey::sensorTableMatchesTheModel_data()
{
    QTest::addColumn<int>("sensor");
    for (int n = 1; n <= 5; ++n)
        QTest::newRow(qPrintable(QStringLiteral("sensor %1").arg(n))) << n;
}

void TstAnswerKey::sensorTableMatchesTheModel()
{
    QFETCH(int, sensor);
    const QString html = answerKey();
    const auto atmosphere = frenchNumber(elementText(html, QStringLiteral("atmosphere-corrige")));
    QVERIFY2(atmosphere, "the atmosphere used for the band is stated");

    // Columns: P, nominal, law, law − nominal, lowest, highest, gap to regression, gap to end-point line.
    const auto rows = numericRows(html, QStringLiteral("corrige-capteur-%1").arg(sensor));
    QList<double> pressures;
    for (const auto& row : rows)
        pressures << row[0];
    QCOMPARE(pressures, (QList<double>{1000, 900, 800, 700, 600, 500, 400, 300, 200}));

    QList<double> ideals;
    for (const auto& row : rows) {
        const double p = row[0];
        const Reading low = modelReading(sensor, p, kLowestGain, *atmosphere);
        const Reading high = modelReading(sensor, p, kHighestGain, *atmosphere);
        const QString where = QStringLiteral("%1 mbar").arg(p);
        QVERIFY2(row.size() == 8, qPrintable(where));
        QVERIFY2(near(row[1], 0.005 * p - 0.6, 3), qPrintable(where));
        QVERIFY2(near(row[2], low.ideal, 4), qPrintable(where));
        QVERIFY2(near(row[3], low.ideal - (0.005 * p - 0.6), 4), qPrintable(where));
        QVERIFY2(near(row[4], std::min(low.voltage, high.voltage), 4), qPrintable(where));
        QVERIFY2(near(row[5], std::max(low.voltage, high.voltage), 4), qPrintable(where));
        ideals << low.ideal;
    }
    const Fit fit = leastSquares(pressures, ideals);
    const double endSlope = (ideals.last() - ideals.first()) / (pressures.last() - pressures.first());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const double p = pressures[i];
        const QString where = QStringLiteral("%1 mbar").arg(p);
        QVERIFY2(near(rows[i][6], ideals[i] - (fit.slope * p + fit.offset), 4), qPrintable(where));
        QVERIFY2(near(rows[i][7], ideals[i] - (ideals.first() + endSlope * (p - pressures.first())), 4),
                 qPrintable(where));
    }
}

void TstAnswerKey::summaryMatchesTheModel_data() { sensorTableMatchesTheModel_data(); }

void TstAnswerKey::summaryMatchesTheModel()
{
    QFETCH(int, sensor);
    const QString html = answerKey();
    const auto atmosphere = frenchNumber(elementText(html, QStringLiteral("atmosphere-corrige")));
    QVERIFY(atmosphere);
    const auto summary = numericRows(html, QStringLiteral("synthese-corrige"));
    const auto row = std::find_if(summary.cbegin(), summary.cend(), [sensor](const auto& r) { return r[0] == sensor; });
    QVERIFY2(row != summary.cend(), "one summary row per sensor");
    QCOMPARE(row->size(), 9);

    QList<double> pressures, ideals;
    double precision = 0, precisionWithGain = 0, spread = 0, relative = 0;
    for (int p = 1000; p >= 200; p -= 100) {
        const Reading low = modelReading(sensor, p, kLowestGain, *atmosphere);
        const Reading high = modelReading(sensor, p, kHighestGain, *atmosphere);
        const double nominal = 0.005 * p - 0.6;
        pressures << p;
        ideals << low.ideal;
        precision = std::max(precision, std::abs(low.ideal - nominal));
        precisionWithGain
            = std::max({precisionWithGain, std::abs(low.voltage - nominal), std::abs(high.voltage - nominal)});
        spread = std::max(spread, std::abs(high.voltage - low.voltage));
        relative = std::max({relative, std::abs(low.voltage / nominal - 1), std::abs(high.voltage / nominal - 1)});
    }
    const Fit fit = leastSquares(pressures, ideals);
    double linearity = 0;
    for (qsizetype i = 0; i < pressures.size(); ++i)
        linearity = std::max(linearity, std::abs(ideals[i] - (fit.slope * pressures[i] + fit.offset)));

    const QList<double>& r = *row;
    QVERIFY2(near(r[1], fit.slope, 6), "slope");
    QVERIFY2(near(r[2], fit.offset, 4), "offset");
    QVERIFY2(near(r[3], precision / kFullScale * 100, 2), "precision of the law");
    QVERIFY2(near(r[4], precisionWithGain / kFullScale * 100, 2), "precision with the gain error");
    QVERIFY2(near(r[5], linearity / kFullScale * 100, 2), "linearity");
    QVERIFY2(near(r[7], spread / kFullScale * 100, 2), "spread between series");
    QVERIFY2(near(r[8], relative * 100, 2), "largest deviation relative to the nominal voltage");
}

void TstAnswerKey::conformingSensorsAreTheModelsOnes()
{
    // A sensor meets the notice when no reading strays more than 3 % from the
    // nominal voltage, whatever the gain error drawn.
    QString expected;
    for (int sensor = 1; sensor <= 5; ++sensor) {
        bool conforms = true;
        for (int p = 1000; p >= 200; p -= 100) {
            for (const double gain : {kLowestGain, kHighestGain}) {
                const double v = modelReading(sensor, p, gain, 1010).voltage;
                conforms = conforms && std::abs(v / (0.005 * p - 0.6) - 1) <= 0.03 + 1e-9;
            }
        }
        if (conforms)
            expected += QStringLiteral("n°%1 ").arg(sensor);
    }
    const QString stated = elementText(answerKey(), QStringLiteral("reponse-G2"));
    static const QRegularExpression sensorName(QStringLiteral("n°\\d"));
    QString found;
    for (const auto& match : sensorName.globalMatch(stated.section(QLatin1Char('.'), 0, 1)))
        found += match.captured() + QLatin1Char(' ');
    QCOMPARE(found, expected);
}

void TstAnswerKey::everyQuestionOfTheAssignmentIsAnswered()
{
    const QString assignment = readFile(QStringLiteral(BAROSIM_DATA_DIR "/aide/travail/travail.htm"));
    QVERIFY(!assignment.isEmpty());
    static const QRegularExpression question(QStringLiteral("<strong>([A-H]\\d)\\.</strong>"));
    QStringList questions;
    for (const auto& match : question.globalMatch(assignment))
        questions << match.captured(1);
    QVERIFY2(questions.size() >= 20, qPrintable(questions.join(QLatin1Char(' '))));

    static const QRegularExpression answerId(QStringLiteral("id=\"reponse-([A-H]\\d)\""));
    QStringList answers;
    for (const auto& match : answerId.globalMatch(answerKey()))
        answers << match.captured(1);
    QCOMPARE(answers, questions);
}

QTEST_GUILESS_MAIN(TstAnswerKey)
#include "tst_answer_key.moc"
