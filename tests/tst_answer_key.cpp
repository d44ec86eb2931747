// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's kit generated at build time (answer key, guide, marking grid,
// index), read back as a teacher would read it and checked against the bench
// model: every voltage the key states is the model's, every question of the
// assignment has its answer, the pages stand alone and print, no field of a
// template is left unfilled and no template types a number by hand.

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

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <random>

#ifndef BAROSIM_KIT_DIR
#error "BAROSIM_KIT_DIR must name the folder of the generated teacher's kit"
#endif

namespace {

QString readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

QString kitPath(const QString& page) { return QDir(QStringLiteral(BAROSIM_KIT_DIR)).filePath(page); }
QString answerKey() { return readFile(kitPath(QStringLiteral("corrige.htm"))); }

// Half a unit of the last digit printed.
bool near(double stated, double expected, int decimals)
{
    return std::abs(stated - expected) <= 0.5 * std::pow(10.0, -decimals) + 1e-9;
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

// The page's text as a reader sees it: no markup, no style sheets, no charts.
QString visibleText(const QString& html)
{
    QString text = html;
    text.remove(
        QRegularExpression(QStringLiteral("<(svg|style)\\b.*?</\\1>"), QRegularExpression::DotMatchesEverythingOption));
    text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    return text;
}

// "0,387 à 0,412" → {0.387, 0.412}.
std::optional<std::pair<double, double>> rangeOf(const QString& text)
{
    const auto low = leadingFrenchNumber(text.section(QStringLiteral(" à "), 0, 0));
    const auto high = leadingFrenchNumber(text.section(QStringLiteral(" à "), -1));
    if (!low || !high)
        return std::nullopt;
    return std::make_pair(*low, *high);
}

// Cells of the table with this id, row by row, as text.
QList<QStringList> textRows(const QString& html, const QString& tableId)
{
    QList<QStringList> rows;
    QXmlStreamReader xml(html);
    bool inTable = false;
    QStringList row;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("table") && xml.attributes().value(QLatin1String("id")) == tableId)
                inTable = true;
            else if (inTable && xml.name() == QLatin1String("tr"))
                row.clear();
            else if (inTable && xml.name() == QLatin1String("td"))
                row << xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
        } else if (xml.isEndElement() && inTable) {
            if (xml.name() == QLatin1String("tr") && !row.isEmpty())
                rows << row;
            if (xml.name() == QLatin1String("table"))
                break;
        }
    }
    return rows;
}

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

double nominal(double p) { return double(barosim::datasheet::nominalVoltage(p)); }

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

const QStringList kKitPages = {QStringLiteral("index.htm"), QStringLiteral("corrige.htm"),
                               QStringLiteral("guide enseignant.htm"), QStringLiteral("grille evaluation.htm")};

} // namespace

class TstAnswerKey : public QObject {
    Q_OBJECT

private slots:
    void kitPagesStandAloneAndPrint_data();
    void kitPagesStandAloneAndPrint();
    void noFieldLeftUnfilled();
    void templatesTypeNoNumber();
    void sensorTableMatchesTheModel_data();
    void sensorTableMatchesTheModel();
    void conformingSensorsAreTheModelsOnes();
    void pagesCountThePointsOfEachSeries_data();
    void pagesCountThePointsOfEachSeries();
    void accuracyChoiceFollowsTheModel();
    void answersAgreeWithTheTables();
    void everyQuestionOfTheAssignmentIsAnswered();
    void benchDependentAnswersGiveTheirShares();
    void rankingSharesMatchSimulatedPairs();
    void repeatabilityOfThreeSeriesIsTypicalNotWorst();
};

void TstAnswerKey::kitPagesStandAloneAndPrint_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("charts");
    QTest::newRow("index") << QStringLiteral("index.htm") << 0;
    QTest::newRow("answer key") << QStringLiteral("corrige.htm") << 2; // the curves and the deviations
    QTest::newRow("teacher's guide") << QStringLiteral("guide enseignant.htm") << 0;
    QTest::newRow("marking grid") << QStringLiteral("grille evaluation.htm") << 0;
}

void TstAnswerKey::kitPagesStandAloneAndPrint()
{
    QFETCH(QString, page);
    QFETCH(int, charts);
    const QString html = readFile(kitPath(page));
    QVERIFY2(!html.isEmpty(), qPrintable(page));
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
        // Links stay inside the page or lead to another page of the kit.
        for (const char* reference : {"href", "src"}) {
            const QString target = xml.attributes().value(QLatin1String(reference)).toString();
            const QString file = QUrl::fromPercentEncoding(target.toUtf8());
            QVERIFY2(target.isEmpty() || target.startsWith(QLatin1Char('#')) || kKitPages.contains(file),
                     qPrintable(target));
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
    static const QRegularExpression breakable(
        QStringLiteral(".{0,30}(\\d (mV/mbar|V/mbar|mbar|mV|V|%|mA|ms|min|h)(?!\\p{L})|« | »).{0,10}"));
    const auto badSpace = breakable.match(visibleText(html));
    QVERIFY2(!badSpace.hasMatch(), qPrintable(badSpace.captured()));
    QVERIFY(drawn >= charts);
    QVERIFY(html.contains(QLatin1String("@media print")));
    QVERIFY(!html.contains(QLatin1String("url(")));
}

void TstAnswerKey::noFieldLeftUnfilled()
{
    // Every page either package installs: the kit's and the students' own.
    QStringList pages;
    for (const QString& page : kKitPages)
        pages << kitPath(page);
    for (const char* folder : {"aide", "Ressources"}) {
        QDirIterator it(QStringLiteral(BAROSIM_DATA_DIR "/") + QLatin1String(folder), QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            pages << it.next();
    }
    static const QRegularExpression field(QStringLiteral("@[A-Z0-9_]+@|\\{[^}]*\\}|\\{|\\}"));
    for (const QString& path : pages) {
        const QString html = readFile(path);
        QVERIFY2(!html.isEmpty() || path.endsWith(QLatin1String(".csv")), qPrintable(path));
        const auto left = field.match(path.endsWith(QLatin1String(".htm")) ? visibleText(html) : html);
        QVERIFY2(!left.hasMatch(), qPrintable(path + QStringLiteral(": ") + left.captured()));
    }
}

void TstAnswerKey::templatesTypeNoNumber()
{
    // Numbers and model facts reach the guide, the grid and the index only
    // through their @FIELDS@; question names (A1 … H1) and the names of a
    // diploma or an encoding are not numbers.
    static const QRegularExpression allowed(QStringLiteral("@[A-Z0-9_]+@|\\b[A-H]\\d\\b|STI2D|UTF-8"));
    static const QRegularExpression digit(QStringLiteral(".{0,30}\\d.{0,10}"));
    for (const char* name : {"index.htm.in", "guide enseignant.htm.in", "grille evaluation.htm.in"}) {
        QString text = visibleText(readFile(QStringLiteral(BAROSIM_DATA_DIR "/enseignant/") + QLatin1String(name)));
        QVERIFY2(!text.isEmpty(), name);
        text.remove(allowed);
        const auto typed = digit.match(text);
        QVERIFY2(!typed.hasMatch(), qPrintable(QLatin1String(name) + QStringLiteral(": ") + typed.captured()));
    }
}

void TstAnswerKey::sensorTableMatchesTheModel_data()
{
    QTest::addColumn<int>("sensor");
    for (int n = 1; n <= barosim::sensorCount; ++n)
        QTest::newRow(qPrintable(QStringLiteral("sensor %1").arg(n))) << n;
}

void TstAnswerKey::sensorTableMatchesTheModel()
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

void TstAnswerKey::conformingSensorsAreTheModelsOnes()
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

// The sensors a sentence names ("n°3 et n°4"), in order.
QString namedSensors(const QString& text)
{
    static const QRegularExpression sensorName(QStringLiteral("n°\\d"));
    QStringList found;
    for (const auto& match : sensorName.globalMatch(text))
        found << match.captured();
    return found.join(QLatin1Char(' '));
}

void TstAnswerKey::pagesCountThePointsOfEachSeries_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("pattern"); // the count of a short series, and of a full one when given
    QTest::newRow("guide") << QStringLiteral("guide enseignant.htm")
                           << QStringLiteral("n’a que (?<short>\\d+) points au lieu de (?<full>\\d+)");
    QTest::newRow("answer key, introduction")
        << QStringLiteral("corrige.htm") << QStringLiteral("la série n’a que (?<short>\\d+) points");
    QTest::newRow("answer key, H1") << QStringLiteral("corrige.htm")
                                    << QStringLiteral("(?<full>\\d+) points \\((?<short>\\d+) si P");
}

void TstAnswerKey::pagesCountThePointsOfEachSeries()
{
    // A series has the targets at or below the atmosphere: every target
    // under the highest one the model draws, fewer under the lowest.
    QFETCH(QString, page);
    QFETCH(QString, pattern);
    using namespace barosim;
    const auto pointsBelow = [](long double atmosphere) {
        int count = 0;
        for (double p = 1000; p >= 200; p -= 100)
            count += p <= atmosphere ? 1 : 0;
        return count;
    };
    const int full = pointsBelow(population::atmosphere(population::drawHigh));
    const int shortened = pointsBelow(population::atmosphere(population::drawLow));
    QVERIFY(shortened < full);

    const auto match = QRegularExpression(pattern).match(visibleText(readFile(kitPath(page))));
    QVERIFY2(match.hasMatch(), qPrintable(pattern));
    QCOMPARE(match.captured(QStringLiteral("short")).toInt(), shortened);
    if (match.hasCaptured(QStringLiteral("full")))
        QCOMPARE(match.captured(QStringLiteral("full")).toInt(), full);
}

void TstAnswerKey::accuracyChoiceFollowsTheModel()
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

void TstAnswerKey::answersAgreeWithTheTables()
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

void TstAnswerKey::benchDependentAnswersGiveTheirShares()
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

void TstAnswerKey::rankingSharesMatchSimulatedPairs()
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
        for (int sensor = 1; sensor <= 5; ++sensor)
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

void TstAnswerKey::repeatabilityOfThreeSeriesIsTypicalNotWorst()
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

QTEST_GUILESS_MAIN(TstAnswerKey)
#include "tst_answer_key.moc"
