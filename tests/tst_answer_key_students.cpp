// SPDX-License-Identifier: GPL-3.0-or-later
// Classes of simulated students against the teacher's answer key. Each
// student runs the bench through its update cycles as the assignment asks:
// a new run (so a new atmosphere, some below the first target), each sensor
// in turn, a descending series reached with the coarse then the fine steps
// to within one fine step of every target, an ascending series, two repeated
// descending series after a return to the atmosphere. The student reads only
// the displays, then computes what the assignment asks: least-squares and
// end-point lines, linearity and precision errors, slopes between points,
// the spread between series. Every one of these must lie inside the range
// the key states for it.

#include <QtTest>

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include "BenchCycles.h"
#include "Datasheet.h"
#include "FrenchText.h"
#include "SeededRandom.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <random>

#ifndef BAROSIM_ANSWER_KEY
#error "BAROSIM_ANSWER_KEY must name the generated answer key"
#endif

namespace {

using namespace barosim;

// Closed interval stated by the key; a single stated number gives low equal to high.
struct Range {
    double low = 0, high = 0;
    // Both ends are widened by 1e-12 so a displayed value that equals a bound after floating-point
    // rounding still counts as inside.
    bool holds(double v) const { return v >= low - 1e-12 && v <= high + 1e-12; }
};

// "1,74 à 2,61" → the range; a single number is a range of one value.
std::optional<Range> statedRange(const QString& text)
{
    // Without " à " the split yields the whole text as its only part, so first and last are the
    // same string and the range has one value.
    const QStringList parts = text.split(QStringLiteral(" à "));
    const auto low = leadingFrenchNumber(parts.first());
    const auto high = leadingFrenchNumber(parts.last());
    // If either end does not begin with a number there is no range, and the check in the test
    // counts the result as outside with "no range stated".
    if (!low || !high)
        return std::nullopt;
    return Range{*low, *high};
}

// The cells of a table, by row (first cell's text) and column (header text
// of the last header row).
struct Table {
    QStringList headers;
    std::map<QString, QStringList> rows;
    // Finds the row by its first cell's exact text, then returns the range in the first column
    // whose header begins with headerStart. Because the first header cell is kept in headers,
    // column indexes line up with row cells.
    std::optional<Range> cell(const QString& row, const QString& headerStart) const
    {
        const auto r = rows.find(row);
        if (r == rows.end())
            return std::nullopt;
        // Bounded by both lengths, so a row shorter than the header row gives nullopt instead of
        // an out-of-range index.
        for (qsizetype c = 0; c < headers.size() && c < r->second.size(); ++c) {
            if (headers[c].startsWith(headerStart))
                return statedRange(r->second[c]);
        }
        return std::nullopt;
    }
};

// Streams the key as XML and collects only the table whose id attribute matches. QXmlStreamReader
// reports atEnd after a parse error, so malformed markup leaves the table partial or empty. A
// missing id gives an empty table, and every cell lookup then fails.
Table readTable(const QString& html, const QString& id)
{
    Table table;
    QXmlStreamReader xml(html);
    bool inTable = false;
    QStringList cells, headers;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("table") && xml.attributes().value(QLatin1String("id")) == id)
                inTable = true;
            else if (inTable && xml.name() == QLatin1String("tr")) {
                // Each row starts from empty lists; headers alone decide whether the row is a
                // header row.
                cells.clear();
                headers.clear();
            } else if (inTable && xml.name() == QLatin1String("th")) {
                // readElementText consumes the closing tag, so the end-element branch below never
                // sees th or td. Header text also goes into cells so that the size comparison at
                // the end of the row can tell header rows apart.
                const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
                headers << text;
                cells << text;
            } else if (inTable && xml.name() == QLatin1String("td"))
                cells << xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
        } else if (xml.isEndElement() && inTable) {
            if (xml.name() == QLatin1String("tr") && !cells.isEmpty()) {
                // A row made only of th cells becomes the header row, and a later one replaces it,
                // so the last header row wins. A row with any td is stored under its first cell's
                // text; a duplicate first cell overwrites the earlier row.
                if (headers.size() == cells.size())
                    table.headers = headers;
                else
                    table.rows[cells.first()] = cells;
            }
            // Reading stops at the first closing table tag after the match, so nothing after the
            // wanted table is parsed.
            if (xml.name() == QLatin1String("table"))
                break;
        }
    }
    return table;
}

// One reading as the student notes it: the texts of the two displays.
struct Point {
    // Pressure the student aimed at; the two fields below hold the displayed values when stepping
    // stopped.
    double target;
    double pressure;
    double voltage;
};

double shown(const DisplayTexts& texts, Display display, double previous)
{
    for (const DisplayText& t : texts) {
        if (t.display == display)
            previous = QString::fromStdString(t.text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    }
    return previous;
}

// Drives one bench and keeps the last displayed pressure and voltage. choose must be called before
// reach, since atmosphere_ and the targets come from it.
class Student {
public:
    // Both the bench's draws and the student's own choices come from the seed.
    explicit Student(SeededRandom& random) : bench_(random, ','), dice_(random.engine())
    {
        // Starting pressure is whatever start() displays, or 0 if it shows no pressure.
        pressure_ = shown(bench_.start(), Display::Pressure, 0);
    }

    double atmosphere() const { return atmosphere_; }

    void choose(int sensor)
    {
        note(bench_.chooseSensor(sensor));
        // The atmosphere is the pressure displayed right after choosing, not a model value;
        // backToAtmosphere leaves it unchanged.
        atmosphere_ = pressure_;
    }
    void backToAtmosphere() { note(bench_.returnToAtmosphere()); }

    // Coarse steps while a whole coarse step cannot overshoot the window of
    // one fine step around the target, sometimes stopping a step or two
    // early, then fine steps until inside the window.
    Point reach(double target, bool downwards)
    {
        // Acceptance window: the magnitude of one fine upward step.
        const double window = std::fabs(double(population::stepSize(StepKind::FineUp)));
        const double coarse = std::fabs(double(population::stepSize(StepKind::FastUp)));
        // Per target, either 0 or half a coarse step is added to the stopping distance, so some
        // approaches leave more work for the fine steps.
        const double early = std::uniform_int_distribution<int>(0, 1)(dice_) * coarse / 2;
        // The largest coarse step, jitter included, either way.
        const double reachOfOne = double(std::max(
            std::fabs(population::stepSize(StepKind::FastDown)
                      + population::jitter(StepKind::FastDown, population::drawLow)),
            population::stepSize(StepKind::FastUp) + population::jitter(StepKind::FastUp, population::drawHigh)));
        // Positive while the target is still ahead in the direction of travel; negative once it
        // has been passed.
        const auto gap = [&] { return downwards ? pressure_ - target : target - pressure_; };
        bench_.startHold();
        // Coarse steps continue only while even the largest coarse step would still leave the
        // target ahead. For example, with reachOfOne 11 and early 0, a gap of 25 becomes 15, then
        // 15 becomes about 5, and coarse stepping stops.
        while (gap() > reachOfOne + early)
            note(bench_.step(downwards ? StepKind::FastDown : StepKind::FastUp));
        bench_.startHold();
        // Also ends if a fine step passes the target, since a negative gap is below the window.
        while (gap() > window)
            note(bench_.step(downwards ? StepKind::FineDown : StepKind::FineUp));
        // The point holds displayed values, so the display's rounding enters every later
        // computation.
        return {target, pressure_, voltage_};
    }

private:
    // A display absent from these texts keeps its previous value.
    void note(const DisplayTexts& texts)
    {
        pressure_ = shown(texts, Display::Pressure, pressure_);
        voltage_ = shown(texts, Display::Voltage, voltage_);
    }

    BenchCycles bench_;
    // Refers to the engine inside the SeededRandom passed in, so that object must outlive the
    // Student; its draws interleave with the bench's.
    std::mt19937& dice_;
    double pressure_ = 0, voltage_ = 0, atmosphere_ = 0;
};

// Every hundred from 1000 down to 200 that does not exceed the atmosphere; for example, 987 gives
// 900 to 200, eight targets.
QList<double> targets(double atmosphere)
{
    QList<double> list;
    for (double p = 1000; p >= 200; p -= 100) {
        if (p <= atmosphere)
            list << p;
    }
    return list;
}

// What the assignment has the student compute from one descending series.
struct Results {
    // Slope and offset of the least-squares line; the linearity and precision errors are in
    // percent of full scale, and relative is in percent of the nominal voltage.
    double slope = 0, offset = 0;
    double linearity = 0, linearityEnds = 0, precision = 0, relative = 0;
};

Results analyse(const QList<Point>& series)
{
    const double fullScale = double(datasheet::fullScale());
    Results r;
    double xm = 0, ym = 0;
    for (const Point& p : series) {
        // Each term is divided by the count as it is added, giving the means of pressure and
        // voltage.
        xm += p.pressure / series.size();
        ym += p.voltage / series.size();
    }
    double sxy = 0, sxx = 0;
    for (const Point& p : series) {
        sxy += (p.pressure - xm) * (p.voltage - ym);
        sxx += (p.pressure - xm) * (p.pressure - xm);
    }
    // Least-squares slope is the covariance sum over the pressure variance sum, and the line
    // passes through the means.
    r.slope = sxy / sxx;
    r.offset = ym - r.slope * xm;
    const Point& first = series.first();
    const Point& last = series.last();
    // End-point line through the first and last readings of the series, the highest and lowest
    // targets.
    const double endSlope = (last.voltage - first.voltage) / (last.pressure - first.pressure);
    for (const Point& p : series) {
        const double nominal = double(datasheet::nominalVoltage(p.pressure));
        r.linearity = std::max(r.linearity, std::fabs(p.voltage - (r.slope * p.pressure + r.offset)));
        r.linearityEnds = std::max(r.linearityEnds,
                                   std::fabs(p.voltage - (first.voltage + endSlope * (p.pressure - first.pressure))));
        r.precision = std::max(r.precision, std::fabs(p.voltage - nominal));
        // Relative deviation at each point: for example, 2.02 V against a nominal 2.00 V gives 1
        // %.
        r.relative = std::max(r.relative, std::fabs(p.voltage / nominal - 1) * 100);
    }
    // Volt errors become percent of full scale; for example, 0.01 V on a 5 V full scale gives 0.2
    // %. relative is left alone because it is already a percentage.
    r.linearity *= 100 / fullScale;
    r.linearityEnds *= 100 / fullScale;
    r.precision *= 100 / fullScale;
    return r;
}

// Whole number with no decimals, which must equal the first-cell text the key uses for each
// pressure row.
QString frenchPressure(double p) { return QString::number(p, 'f', 0); }

} // namespace

class TstAnswerKeyStudents : public QObject {
    Q_OBJECT

private slots:
    void classesStayInsideTheKey();
};

void TstAnswerKeyStudents::classesStayInsideTheKey()
{
    QFile file(QStringLiteral(BAROSIM_ANSWER_KEY));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());

    // Summary tables keyed by series length; .at(n) below throws std::out_of_range if a run yields
    // a count other than 8 or 9.
    const std::map<int, Table> summaries = {{9, readTable(html, QStringLiteral("synthese-9-points"))},
                                            {8, readTable(html, QStringLiteral("synthese-8-points"))}};
    const Table spread = readTable(html, QStringLiteral("fidelite-corrige"));
    // C4: the largest gap between descent and ascent at one target, "au plus … mV".
    std::optional<Range> descentToAscent;
    {
        // Lazy match from the C4 answer to its first "au plus … mV"; the value is in mV and is
        // divided by 1000 to compare with voltage differences. Without a match, every hysteresis
        // check counts as outside.
        static const QRegularExpression answerC4(QStringLiteral("id=\"reponse-C4\".*?au plus ([\\d,]+)\\x{00A0}mV"),
                                                 QRegularExpression::DotMatchesEverythingOption);
        const auto match = answerC4.match(html);
        if (match.hasMatch())
            descentToAscent = Range{0, *leadingFrenchNumber(match.captured(1)) / 1000};
    }
    std::map<int, Table> sensorTables;
    for (int n = 1; n <= sensorCount; ++n)
        sensorTables[n] = readTable(html, QStringLiteral("corrige-capteur-%1").arg(n));

    // Fixed seed, so every run of the test replays the same benches and choices.
    SeededRandom random(20261216);
    int shortSeries = 0, checks = 0, outside = 0;
    QString firstOutside;
    // Counts every comparison but keeps the message of the first failure only.
    const auto check = [&](const std::optional<Range>& stated, double measured, const QString& what) {
        ++checks;
        if (stated && stated->holds(measured))
            return;
        if (++outside == 1)
            firstOutside = stated ? QStringLiteral("%1: measured %2, key %3 … %4")
                                        .arg(what)
                                        .arg(measured, 0, 'g', 8)
                                        .arg(stated->low, 0, 'g', 8)
                                        .arg(stated->high, 0, 'g', 8)
                                  : QStringLiteral("%1: no range stated").arg(what);
    };

    // Each run builds a new Student, and with it a new bench and atmosphere.
    for (int run = 0; run < 120; ++run) {
        Student student(random);
        for (int sensor = 1; sensor <= sensorCount; ++sensor) {
            student.choose(sensor);
            // Targets follow the atmosphere displayed after choosing this sensor.
            const QList<double> points = targets(student.atmosphere());
            const int n = int(points.size());
            if (n < 9)
                ++shortSeries;
            const QString name = QStringLiteral("n°%1").arg(sensor);
            const QString where = QStringLiteral("run %1, %2, %3 points, atmosphere %4 mbar")
                                      .arg(run)
                                      .arg(name)
                                      .arg(n)
                                      .arg(student.atmosphere());

            QList<QList<Point>> descents;
            QList<Point> ascent;
            for (int series = 0; series < 3; ++series) {
                // Later series start from a return to the atmosphere; the first starts where
                // choosing the sensor left the bench.
                if (series > 0)
                    student.backToAtmosphere();
                QList<Point> descent;
                for (double target : points)
                    descent << student.reach(target, true);
                descents << descent;
                if (series == 0) {
                    // Starts at the second-lowest target, since the student already stands at the
                    // lowest. For example, targets 900 to 200 give an ascent of 300 up to 900,
                    // seven points.
                    for (auto t = points.crbegin() + 1; t != points.crend(); ++t)
                        ascent << student.reach(*t, false);
                }
            }

            const Table& table = sensorTables.at(sensor);
            for (const QList<Point>& series : {descents[0], descents[1], descents[2], ascent}) {
                for (const Point& p : series)
                    check(table.cell(frenchPressure(p.target), QStringLiteral("Lecture possible")), p.voltage,
                          where + QStringLiteral(", reading at ") + frenchPressure(p.target));
            }
            for (qsizetype i = 1; i < descents[0].size(); ++i) {
                const Point& a = descents[0][i - 1];
                const Point& b = descents[0][i];
                check(table.cell(frenchPressure(b.target), QStringLiteral("Pente depuis")),
                      (a.voltage - b.voltage) / (a.pressure - b.pressure) * 1000,
                      where + QStringLiteral(", slope down to ") + frenchPressure(b.target));
            }

            const Table& summary = summaries.at(n);
            const Results r = analyse(descents[0]);
            check(summary.cell(name, QStringLiteral("Pente a")), r.slope, where + QStringLiteral(", slope"));
            check(summary.cell(name, QStringLiteral("Ordonnée b")), r.offset, where + QStringLiteral(", offset"));
            check(summary.cell(name, QStringLiteral("Précision")), r.precision, where + QStringLiteral(", precision"));
            check(summary.cell(name, QStringLiteral("Linéarité, régression")), r.linearity,
                  where + QStringLiteral(", least-squares linearity"));
            check(summary.cell(name, QStringLiteral("Linéarité, extrémités")), r.linearityEnds,
                  where + QStringLiteral(", end-point linearity"));
            check(summary.cell(name, QStringLiteral("Écart maximal")), r.relative,
                  where + QStringLiteral(", deviation from the nominal voltage"));

            double widest = 0;
            for (qsizetype i = 0; i < n; ++i) {
                // Index i names the same target in each descent, because all three follow the same
                // list of points.
                double low = descents[0][i].voltage, high = low;
                for (const QList<Point>& series : descents) {
                    low = std::min(low, series[i].voltage);
                    high = std::max(high, series[i].voltage);
                }
                widest = std::max(widest, high - low);
            }
            check(spread.cell(name, QStringLiteral("Répétabilité")), widest / double(datasheet::fullScale()) * 100,
                  where + QStringLiteral(", repeatability"));
            // No hysteresis: the same target read going down and coming up.
            for (const Point& up : ascent) {
                for (const Point& down : descents[0]) {
                    // Exact comparison holds because both targets come from the same list of
                    // doubles.
                    if (down.target == up.target)
                        check(descentToAscent, std::fabs(up.voltage - down.voltage),
                              where + QStringLiteral(", descent against ascent at ") + frenchPressure(up.target));
                }
            }
        }
    }
    QVERIFY2(
        outside == 0,
        qPrintable(
            QStringLiteral("%1 of %2 results outside the key; first: %3").arg(outside).arg(checks).arg(firstOutside)));
    // Ensures the 8-point summary was exercised by at least one atmosphere below 1000.
    QVERIFY2(shortSeries > 0, "some runs start below the first target");
}

QTEST_GUILESS_MAIN(TstAnswerKeyStudents)
#include "tst_answer_key_students.moc"
