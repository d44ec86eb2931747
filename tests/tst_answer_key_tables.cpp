// SPDX-License-Identifier: GPL-3.0-or-later
// The answer key's tables and the answers drawn from them, checked against
// the bench model: every voltage the key states is the model's, and the
// sensors each answer names are the ones its table and the model pick.

#include <QtTest>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>
#include <QXmlStreamReader>

#include "Datasheet.h"
#include "FrenchText.h"
#include "Population.h"
#include "SensorLaw.h"
#include "TeacherKit.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <random>

namespace {

// Half a unit of the last digit printed.
bool near(double stated, double expected, int decimals)
{
    return std::abs(stated - expected) <= 0.5 * std::pow(10.0, -decimals) + 1e-9;
}

} // namespace

class TstAnswerKeyTables : public QObject {
    Q_OBJECT

private slots:
    void sensorTableMatchesTheModel_data();
    void sensorTableMatchesTheModel();
    void conformingSensorsAreTheModelsOnes();
    void accuracyChoiceFollowsTheModel();
    void answersAgreeWithTheTables();
};

// The sensors a sentence names ("n°3 et n°4"), in order.
QString namedSensors(const QString& text)
{
    static const QRegularExpression sensorName(QStringLiteral("n°\\d"));
    QStringList found;
    for (const auto& match : sensorName.globalMatch(text))
        found << match.captured();
    return found.join(QLatin1Char(' '));
}

void TstAnswerKeyTables::sensorTableMatchesTheModel_data()
{
    QTest::addColumn<int>("sensor");
    for (int n = 1; n <= barosim::sensorCount; ++n)
        QTest::newRow(qPrintable(QStringLiteral("sensor %1").arg(n))) << n;
}

void TstAnswerKeyTables::sensorTableMatchesTheModel()
{
    QFETCH(int, sensor);
    using namespace barosim;
    // Columns: P, nominal, law, law − nominal, possible reading, slope from
    // the previous point, gap to the regression line, gap to the end-point line.
    const auto rows = textRows(answerKey(), QStringLiteral("corrige-capteur-%1").arg(sensor));
    QList<double> pressures;
    for (const auto& row : rows)
        pressures << leadingFrenchNumber(row[0]).value_or(-1);
    QCOMPARE(pressures, (QList<double>{1000, 900, 800, 700, 600, 500, 400, 300, 200}));

    for (const auto& row : rows) {
        const double p = *leadingFrenchNumber(row[0]);
        const QString where = QStringLiteral("%1 mbar").arg(p);
        QVERIFY2(row.size() == 8, qPrintable(where));
        const double law = double(readSensor(sensor, p, p, 0).idealVoltage);
        QVERIFY2(near(*leadingFrenchNumber(row[1]), double(datasheet::nominalVoltage(p)), 3), qPrintable(where));
        QVERIFY2(near(*leadingFrenchNumber(row[2]), law, 4), qPrintable(where));
        QVERIFY2(near(*leadingFrenchNumber(row[3]), law - double(datasheet::nominalVoltage(p)), 4), qPrintable(where));
        // Every bench whose series reaches this point reads inside the band,
        // at the target itself and with the extreme gain errors.
        const auto band = rangeOf(row[4]);
        QVERIFY2(band, qPrintable(where));
        for (int a = population::drawLow; a <= population::drawHigh; ++a) {
            const long double atmosphere = population::atmosphere(a);
            if (p > atmosphere)
                continue;
            for (const int g : {population::drawLow, 0, population::drawHigh}) {
                const double u
                    = std::round(double(readSensor(sensor, p, atmosphere, population::gainError(g)).voltage) * 1000)
                    / 1000;
                QVERIFY2(
                    u >= band->first - 1e-9 && u <= band->second + 1e-9,
                    qPrintable(where + QStringLiteral(", atmosphere draw %1, gain draw %2: %3").arg(a).arg(g).arg(u)));
            }
        }
    }
}

void TstAnswerKeyTables::conformingSensorsAreTheModelsOnes()
{
    // A sensor meets the notice when no reading of any bench strays beyond
    // the announced share of the nominal voltage.
    using namespace barosim;
    QString expected;
    for (int sensor = 1; sensor <= sensorCount; ++sensor) {
        bool conforms = true;
        for (double p = 1000; p >= 200; p -= 100) {
            for (int a = population::drawLow; a <= population::drawHigh; a += 1) {
                const long double atmosphere = population::atmosphere(a);
                for (const int g : {population::drawLow, population::drawHigh}) {
                    const long double v = readSensor(sensor, p, atmosphere, population::gainError(g)).voltage;
                    conforms = conforms
                        && std::fabs(v / datasheet::nominalVoltage(p) - 1) * 100 <= datasheet::accuracyPercent + 1e-9L;
                }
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

void TstAnswerKeyTables::accuracyChoiceFollowsTheModel()
{
    // G3: which sensors give a pressure to within 5 mbar as they are (the
    // largest |U − Unom| of any reading of any bench) and once calibrated
    // (the table removes the law's part; half the widest spread between two
    // series of one bench remains). The model's exact voltages are used;
    // the key adds the pressure read and the display's last digit, a few
    // tenths of a millibar at most: a sensor that close to the requirement
    // may fall on either side.
    using namespace barosim;
    constexpr double required = 5; // mbar
    constexpr double undecided = 0.5; // mbar
    const double sensitivity = double(datasheet::sensitivity()); // V/mbar
    const QString g3 = elementText(answerKey(), QStringLiteral("reponse-G3"));
    const QString asIsPart
        = g3.section(QStringLiteral("Tel quel"), 1).section(QStringLiteral("Après étalonnage"), 0, 0);
    const QString calibratedPart = g3.section(QStringLiteral("Après étalonnage"), 1);
    QVERIFY2(!asIsPart.isEmpty() && !calibratedPart.isEmpty(), qPrintable(g3));

    for (int sensor = 1; sensor <= sensorCount; ++sensor) {
        double worst = 0, spread = 0; // V
        for (int a = population::drawLow; a <= population::drawHigh; ++a) {
            const long double atmosphere = population::atmosphere(a);
            for (double p = 1000; p >= 200; p -= 100) {
                if (p > atmosphere)
                    continue;
                const auto reading = [&](int g) {
                    return double(readSensor(sensor, p, atmosphere, population::gainError(g)).voltage);
                };
                const double low = reading(population::drawLow), high = reading(population::drawHigh);
                worst = std::max({worst, std::abs(low - nominal(p)), std::abs(high - nominal(p))});
                spread = std::max(spread, std::abs(high - low));
            }
        }
        const QString name = QStringLiteral("n°%1").arg(sensor);
        const auto check = [&](double error, const QString& part) {
            if (std::abs(error - required) < undecided)
                return true;
            return namedSensors(part).split(QLatin1Char(' ')).contains(name) == (error <= required);
        };
        QVERIFY2(check(worst / sensitivity, asIsPart),
                 qPrintable(QStringLiteral("%1 tel quel : %2 mbar").arg(name).arg(worst / sensitivity)));
        QVERIFY2(check(spread / 2 / sensitivity, calibratedPart),
                 qPrintable(QStringLiteral("%1 étalonné : %2 mbar").arg(name).arg(spread / 2 / sensitivity)));
    }
}

void TstAnswerKeyTables::answersAgreeWithTheTables()
{
    const QString html = answerKey();
    QString changesSign, inverse;
    QList<double> targets;
    for (int sensor = 1; sensor <= barosim::sensorCount; ++sensor) {
        const auto rows = textRows(html, QStringLiteral("corrige-capteur-%1").arg(sensor));
        QVERIFY(!rows.isEmpty());
        bool below = false, above = false;
        double precision = 0, linearity = 0;
        for (const auto& row : rows) {
            if (sensor == 1)
                targets << *leadingFrenchNumber(row[0]);
            const double ends = *leadingFrenchNumber(row[7]);
            below = below || ends < 0;
            above = above || ends > 0;
            precision = std::max(precision, std::abs(*leadingFrenchNumber(row[3])));
            linearity = std::max(linearity, std::abs(*leadingFrenchNumber(row[6])));
        }
        const QString name = QStringLiteral("n°%1").arg(sensor);
        if (below && above)
            changesSign += (changesSign.isEmpty() ? QString() : QStringLiteral(" ")) + name;
        if (linearity > precision + 1e-4)
            inverse += (inverse.isEmpty() ? QString() : QStringLiteral(" ")) + name;
    }

    // E2: the deviations from the end-point line change sign for these
    // sensors, and stay on one side for the others.
    const QString e2 = elementText(html, QStringLiteral("reponse-E2"));
    QCOMPARE(namedSensors(e2.section(QStringLiteral("changent de signe"), 1)), changesSign);
    // E3: a law further from its own line than from the datasheet's.
    const QString e3 = elementText(html, QStringLiteral("reponse-E3"));
    QCOMPARE(namedSensors(e3.section(QStringLiteral("L’inverse"), 1)), inverse);
    // C5: every break of slope it names is a point of the series.
    const QString c5 = elementText(html, QStringLiteral("reponse-C5")).section(QStringLiteral("Ruptures de pente"), 1);
    static const QRegularExpression breakAt(QStringLiteral("(\\d+)\\x{00A0}mbar \\(n°"));
    int breaks = 0;
    for (const auto& match : breakAt.globalMatch(c5)) {
        QVERIFY2(targets.contains(match.captured(1).toDouble()), qPrintable(match.captured()));
        ++breaks;
    }
    QVERIFY(breaks > 0);
    QVERIFY(c5.contains(QStringLiteral("tombent sur des points de la série")));
}

QTEST_GUILESS_MAIN(TstAnswerKeyTables)
#include "tst_answer_key_tables.moc"
