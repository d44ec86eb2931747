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
#include <optional>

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
    void answersAgreeWithTheTables();
    void everyQuestionOfTheAssignmentIsAnswered();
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

QTEST_GUILESS_MAIN(TstAnswerKey)
#include "tst_answer_key.moc"
