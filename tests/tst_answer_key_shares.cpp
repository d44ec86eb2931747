// SPDX-License-Identifier: GPL-3.0-or-later
// The shares of benches and of pairs the answer key and the guide state,
// against every bench of the model and against simulated pairs: where the
// largest deviation falls, how often the errors swap, the rankings found,
// the typical repeatability of three series.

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

// A descending series of one bench at the assignment's targets, as the
// displays show it: the targets below the atmosphere, the voltages rounded
// to the millivolt.
struct BenchSeries {
    QList<double> pressures, voltages;
};

BenchSeries benchSeries(int sensor, int atmosphereDraw, int gainDraw)
{
    using namespace barosim;
    const long double atmosphere = population::atmosphere(atmosphereDraw);
    BenchSeries s;
    for (double p = 1000; p >= 200; p -= 100) {
        if (p > atmosphere)
            continue;
        s.pressures << p;
        s.voltages << std::round(double(readSensor(sensor, p, atmosphere, population::gainError(gainDraw)).voltage)
                                 * 1000)
                / 1000;
    }
    return s;
}

// The precision and linearity errors of a series (V), as the method sheets
// compute them.
std::pair<double, double> precisionAndLinearity(const BenchSeries& s)
{
    const int n = int(s.pressures.size());
    double mp = 0, mu = 0;
    for (int i = 0; i < n; ++i) {
        mp += s.pressures[i] / n;
        mu += s.voltages[i] / n;
    }
    double spp = 0, spu = 0;
    for (int i = 0; i < n; ++i) {
        spp += (s.pressures[i] - mp) * (s.pressures[i] - mp);
        spu += (s.pressures[i] - mp) * (s.voltages[i] - mu);
    }
    const double a = spu / spp, b = mu - a * mp;
    double precision = 0, linearity = 0;
    for (int i = 0; i < n; ++i) {
        precision = std::max(precision, std::abs(s.voltages[i] - nominal(s.pressures[i])));
        linearity = std::max(linearity, std::abs(s.voltages[i] - (a * s.pressures[i] + b)));
    }
    return {precision, linearity};
}

// "30,4 %" after `label` in the text: the share it states, in %.
std::optional<double> statedShare(const QString& text, const QString& label)
{
    const qsizetype at = text.indexOf(label);
    if (at < 0)
        return std::nullopt;
    static const QRegularExpression share(QStringLiteral("^[^()%]*\\((\\d+,\\d)\\x{00A0}%"));
    const auto match = share.match(text.mid(at + label.size()));
    if (!match.hasMatch())
        return std::nullopt;
    return leadingFrenchNumber(match.captured(1));
}

// A share stated to one decimal, against the exact one (both in %).
bool shareNear(std::optional<double> stated, double exact)
{
    return stated && std::abs(*stated - exact) <= 0.05 + 1e-9;
}

} // namespace

class TstAnswerKeyShares : public QObject {
    Q_OBJECT

private slots:
    void benchDependentAnswersGiveTheirShares();
    void rankingSharesMatchSimulatedPairs();
    void repeatabilityOfThreeSeriesIsTypicalNotWorst();
};

void TstAnswerKeyShares::benchDependentAnswersGiveTheirShares()
{
    // Every bench counted alike: each atmosphere, each gain error.
    using namespace barosim;
    const QString html = answerKey();
    const QString d2 = elementText(html, QStringLiteral("reponse-D2"));
    const QString e3 = elementText(html, QStringLiteral("reponse-E3"));
    const QString guide = readFile(kitPath(QStringLiteral("guide enseignant.htm")));
    const int benches = population::drawCount * population::drawCount;
    for (int sensor = 1; sensor <= 4; ++sensor) {
        std::map<double, int> largestAt; // the target, when the largest deviation falls on one only
        int inverseFull = 0, inverseShort = 0, full = 0, shortened = 0, negligible = 0;
        for (int a = population::drawLow; a <= population::drawHigh; ++a) {
            for (int g = population::drawLow; g <= population::drawHigh; ++g) {
                const BenchSeries s = benchSeries(sensor, a, g);
                const auto [precision, linearity] = precisionAndLinearity(s);
                QList<double> at;
                for (int i = 0; i < s.pressures.size(); ++i)
                    if (std::abs(s.voltages[i] - nominal(s.pressures[i])) > precision - 0.0005)
                        at << s.pressures[i];
                if (at.size() == 1)
                    ++largestAt[at.front()];
                const bool isFull = s.pressures.size() == 9;
                (isFull ? full : shortened) += 1;
                if (linearity > precision + 1e-9)
                    (isFull ? inverseFull : inverseShort) += 1;
                negligible += linearity / double(datasheet::fullScale()) * 100 < 0.10 ? 1 : 0;
            }
        }
        const QString name = QStringLiteral("n°%1").arg(sensor);
        const QString d2Sensor = d2.section(QStringLiteral("selon le banc"), 1)
                                     .section(name + QStringLiteral(" : à "), 1)
                                     .section(QLatin1Char(';'), 0, 0);
        QVERIFY2(!d2Sensor.isEmpty(), qPrintable(name));
        for (const auto& [p, count] : largestAt) {
            const double share = 100.0 * count / benches;
            if (share < 1)
                continue; // rarer answers are grouped
            const auto stated = statedShare(QStringLiteral("à ") + d2Sensor, QStringLiteral("à %1\u00a0mbar").arg(p));
            QVERIFY2(shareNear(stated, share),
                     qPrintable(QStringLiteral("D2, %1 at %2 mbar: %3 %").arg(name).arg(p).arg(share)));
        }
        // E3: the linearity error above the precision error, on some benches.
        const double fullShare = 100.0 * inverseFull / full, shortShare = 100.0 * inverseShort / shortened;
        if (fullShare + shortShare > 0) {
            const QString e3Sensor = e3.section(QStringLiteral("L’inverse"), 1).section(name, 1);
            QVERIFY2(shareNear(statedShare(e3Sensor, QStringLiteral("9 points")), fullShare), qPrintable(name));
            QVERIFY2(shortShare > 0 || e3Sensor.section(QLatin1Char(';'), 0, 0).contains(QStringLiteral("jamais")),
                     qPrintable(name));
        }
        // The straight sensor's linearity error is read as nil on some benches.
        if (sensor == 1) {
            QVERIFY(negligible > 0);
            QVERIFY(!guide.contains(QStringLiteral("« linéarité nulle » sur ce capteur est fausse")));
            const QString share = QString::fromStdString(std::to_string(std::lround(1000.0 * negligible / benches)));
            QVERIFY2(guide.contains(share.left(share.size() - 1) + QLatin1Char(',') + share.right(1)
                                    + QStringLiteral("\u00a0% des bancs")),
                     qPrintable(share));
        }
    }
}

void TstAnswerKeyShares::rankingSharesMatchSimulatedPairs()
{
    // Pairs on random benches rank the sensors by the precision error they
    // measure; the key's most frequent ranking, and the ranking by the worst
    // cases, come with the share of pairs who find them.
    using namespace barosim;
    std::mt19937 random(20);
    std::uniform_int_distribution<int> draw(population::drawLow, population::drawHigh);
    std::map<QString, int> found;
    constexpr int pairs = 40000;
    for (int i = 0; i < pairs; ++i) {
        const int a = draw(random);
        QList<std::pair<double, int>> precisions;
        for (int sensor = 1; sensor <= sensorCount; ++sensor)
            precisions << std::make_pair(
                std::round(precisionAndLinearity(benchSeries(sensor, a, draw(random))).first * 1000), sensor);
        std::sort(precisions.begin(), precisions.end());
        QStringList order;
        for (const auto& [precision, sensor] : precisions)
            order << QStringLiteral("n°%1").arg(sensor);
        ++found[order.join(QStringLiteral(", "))];
    }
    const QString g1 = elementText(answerKey(), QStringLiteral("reponse-G1"));
    static const QRegularExpression ranking(QStringLiteral("((?:n°\\d, ){4}n°\\d)\\s\\((\\d+,\\d)\\x{00A0}%"));
    int stated = 0;
    for (const auto& match : ranking.globalMatch(g1)) {
        const double share = 100.0 * found[match.captured(1)] / pairs;
        // Three standard deviations of the simulated share, and the rounding.
        const double tolerance = 3 * std::sqrt(share * (100 - share) / pairs) + 0.05;
        QVERIFY2(std::abs(*leadingFrenchNumber(match.captured(2)) - share) <= tolerance,
                 qPrintable(match.captured(0) + QStringLiteral(" simulated: %1 %").arg(share)));
        ++stated;
    }
    // The most frequent ranking is stated first.
    const auto mostFrequent = std::max_element(found.begin(), found.end(),
                                               [](const auto& x, const auto& y) { return x.second < y.second; });
    QCOMPARE(ranking.match(g1).captured(1), mostFrequent->first);
    QVERIFY2(stated >= 3, qPrintable(g1));
}

void TstAnswerKeyShares::repeatabilityOfThreeSeriesIsTypicalNotWorst()
{
    // Three series with three random gain errors: the median repeatability
    // the key gives as typical, well under the widest spread possible.
    using namespace barosim;
    std::mt19937 random(21);
    std::uniform_int_distribution<int> draw(population::drawLow, population::drawHigh);
    const auto rows = textRows(answerKey(), QStringLiteral("fidelite-corrige"));
    QCOMPARE(rows.size(), 5);
    for (int sensor = 1; sensor <= 4; ++sensor) {
        QList<double> repeatabilities;
        for (int i = 0; i < 4001; ++i) {
            const int a = draw(random);
            const BenchSeries s1 = benchSeries(sensor, a, draw(random));
            const BenchSeries s2 = benchSeries(sensor, a, draw(random));
            const BenchSeries s3 = benchSeries(sensor, a, draw(random));
            double widest = 0;
            for (int k = 0; k < s1.voltages.size(); ++k) {
                const auto [low, high] = std::minmax({s1.voltages[k], s2.voltages[k], s3.voltages[k]});
                widest = std::max(widest, high - low);
            }
            repeatabilities << widest / double(datasheet::fullScale()) * 100;
        }
        std::sort(repeatabilities.begin(), repeatabilities.end());
        const double median = repeatabilities[repeatabilities.size() / 2];
        const QStringList& row = rows[sensor - 1];
        QVERIFY2(row.size() >= 4, qPrintable(row.join(QLatin1Char('|'))));
        const auto worst = rangeOf(row[1]);
        const auto typical = leadingFrenchNumber(row[3]);
        QVERIFY2(worst && typical, qPrintable(row.join(QLatin1Char('|'))));
        // The display's rounding moves a spread by up to 2 mV: 0,05 % PE.
        QVERIFY2(std::abs(*typical - median) <= 0.05 + 0.005,
                 qPrintable(QStringLiteral("n°%1: stated %2, simulated %3").arg(sensor).arg(*typical).arg(median)));
        QVERIFY(*typical < worst->second / 1.5);
    }
}

QTEST_GUILESS_MAIN(TstAnswerKeyShares)
#include "tst_answer_key_shares.moc"
