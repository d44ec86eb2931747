// SPDX-License-Identifier: GPL-3.0-or-later
// The class checker on a class simulated apart from the program: a script
// that writes the bench's laws again from their tables, without the model,
// fills the tables of honest pairs over two launches, of pairs who slip
// (a return alone on one side, the atmosphere reached before the last rising
// point, targets noted, millivolts, swapped cells) and of pairs who tamper
// (impossible reading, pressure off the display, copies whole, shifted,
// partial or inside a table, a cell that is no number), one folder a pair,
// with a manifest of what each table holds. No honest table may be called
// invented, every tampered table must be flagged with its kind and every
// slip named as a slip.

#include <QtTest>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "ClassFolder.h"
#include "ClassReport.h"

#ifndef BAROSIM_DATA_DIR
#error "BAROSIM_DATA_DIR must name the source tree"
#endif

using namespace barosim::verifier;

namespace {

// One entry of the manifest the script writes, describing one pair's table.
struct Table {
    // Relative to dir_; changed to the workbook path once the table has been converted.
    QString path;
    // What the table holds; an honest table lists only slips, or nothing.
    QStringList kinds;
    QJsonObject lines; // kind → [[sensor, line], …]
    QJsonArray copies; // [{from, sensor, series}]
    // Position in tables_, and so also in files_ and checks_, and the file number used in
    // CopiedSeries.
    std::size_t index = 0;
};

// True when every kind is a slip; all_of on an empty list is true, so a table with no kinds counts
// as honest.
bool honest(const Table& t)
{
    static const QStringList slips
        = {QStringLiteral("two-launches"), QStringLiteral("return"), QStringLiteral("target"),
           QStringLiteral("millivolts"), QStringLiteral("swapped")};
    return std::all_of(t.kinds.begin(), t.kinds.end(), [](const QString& k) { return slips.contains(k); });
}

// The flags of a sensor at a line.
std::vector<Flaw> flawsAt(const ClassFile& file, const FileCheck& check, int sensor, int line)
{
    // sensor is counted from 1 while check and readings are indexed from 0; f.index indexes that
    // sensor's readings, and its line number is what is matched.
    std::vector<Flaw> out;
    for (const FlaggedReading& f : check[sensor - 1].fit.flagged)
        if (file.readings[sensor - 1][f.index].line == line)
            out.push_back(f.flaw);
    return out;
}

// Failure text listing every flag of every sensor, with the flaw as its enum number.
QString describe(const ClassFile& file, const FileCheck& check)
{
    QString text;
    for (int k = 1; k <= barosim::sensorCount; ++k)
        for (const FlaggedReading& f : check[k - 1].fit.flagged)
            text += QStringLiteral(" [capteur %1 ligne %2 défaut %3]")
                        .arg(k)
                        .arg(file.readings[k - 1][f.index].line)
                        .arg(static_cast<int>(f.flaw));
    return text;
}

} // namespace

// initTestCase runs once before the other slots and fills the fields they all read.
class SimulatedClassTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void honestTablesAreNotAccused();
    void slipsAreNamedAsSlips();
    void launchesAndReturnsAreFound();
    void tamperedTablesAreFlaggedWithTheirKind();
    void copiesAreToldFromTheirSources();

private:
    // Holds the generated class and the manifest for the whole run.
    QTemporaryDir dir_;
    std::vector<Table> tables_;
    std::vector<ClassFile> files_;
    std::vector<FileCheck> checks_;
    std::vector<CopiedSeries> copies_;

    // First table whose kinds include kind; callers ask only for kinds the manifest carries.
    const Table& table(const QString& kind) const
    {
        return *std::find_if(tables_.begin(), tables_.end(), [&](const Table& t) { return t.kinds.contains(kind); });
    }
};

// Generates the class, converts some tables to workbooks, then reads and checks every table in
// manifest order.
void SimulatedClassTest::initTestCase()
{
    QVERIFY(dir_.isValid());
    QProcess simulate;
    // A fixed seed, so the same class is generated on each run.
    simulate.start(QStringLiteral(BAROSIM_PYTHON),
                   {QStringLiteral(BAROSIM_DATA_DIR "/tests/class/simulate-class.py"), QStringLiteral("--template"),
                    QStringLiteral(BAROSIM_DATA_DIR "/Ressources/tableau de mesures.csv"), QStringLiteral("--out"),
                    dir_.path(), QStringLiteral("--seed"), QStringLiteral("2026")});
    // Up to 60 seconds for the script; its standard error is printed if it fails.
    QVERIFY(simulate.waitForFinished(60000));
    QVERIFY2(simulate.exitCode() == 0, simulate.readAllStandardError().constData());
    QFile manifest(dir_.filePath(QStringLiteral("manifest.json")));
    QVERIFY(manifest.open(QIODevice::ReadOnly));
    // Each manifest entry becomes a Table, pushed in order.
    for (const QJsonValue& v : QJsonDocument::fromJson(manifest.readAll()).array()) {
        const QJsonObject o = v.toObject();
        Table t;
        t.path = o[QStringLiteral("path")].toString();
        for (const QJsonValue& k : o[QStringLiteral("kinds")].toArray())
            t.kinds.append(k.toString());
        t.lines = o[QStringLiteral("lines")].toObject();
        t.copies = o[QStringLiteral("copies")].toArray();
        // Taken before the push, so index equals the table's place in tables_.
        t.index = tables_.size();
        tables_.push_back(t);
    }
    // The checks below need enough tables of each kind.
    QVERIFY(tables_.size() >= 19);
    // Some pairs save as LibreOffice Calc or Excel: Calc converts a few
    // tables (a return, a copy shifted from a CSV table, an impossible
    // reading, a new launch) as it saves them.
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    QVERIFY2(!soffice.isEmpty(), "LibreOffice Calc (soffice) is needed: scripts/ensure-packages.sh fixtures");
    {
        // Kind of table → format it is saved in; table() finds the first table of each kind.
        const std::vector<std::pair<QString, QString>> saves = {
            {QStringLiteral("return"), QStringLiteral("ods")},
            {QStringLiteral("impossible"), QStringLiteral("ods")},
            {QStringLiteral("copy-shifted"), QStringLiteral("xlsx")},
            {QStringLiteral("two-launches"), QStringLiteral("xlsx")},
        };
        // One conversion run per format, each in its own scratch folder.
        for (const QString& format : {QStringLiteral("ods"), QStringLiteral("xlsx")}) {
            QTemporaryDir work;
            QVERIFY(work.isValid());
            // The input filter options are passed as given.
            QStringList arguments = {QStringLiteral("--headless"), QStringLiteral("--convert-to"), format,
                                     QStringLiteral("--infilter=CSV:59,34,76,1,,1036"), QStringLiteral("--outdir"),
                                     work.path()};
            std::vector<Table*> converted;
            // Only tables meant for this format that are still CSV files are converted.
            for (const auto& [kind, to] : saves) {
                // table() returns a const reference, so the table is found again in tables_ by its
                // index in order to change its path.
                Table& t = tables_[table(kind).index];
                if (to != format || !t.path.endsWith(QLatin1String(".csv")))
                    continue;
                // Named by index, so the converted file can be found from t->index and names from
                // different folders cannot clash.
                const QString name = QString::number(t.index) + QStringLiteral(".csv");
                QVERIFY(QFile::copy(dir_.filePath(t.path), work.filePath(name)));
                arguments << work.filePath(name);
                // The pointers stay valid because tables_ is not resized after the manifest is
                // read.
                converted.push_back(&t);
            }
            QProcess calc;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("HOME"), work.path()); // a profile of its own
            // Fixes the locale for the conversion, so the result does not depend on the machine.
            environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("fr_FR.UTF-8"));
            calc.setProcessEnvironment(environment);
            calc.start(soffice, arguments);
            // Up to 240 seconds for one conversion run.
            QVERIFY(calc.waitForFinished(240000));
            for (Table* t : converted) {
                const QString saved = work.filePath(QString::number(t->index) + "." + format);
                QVERIFY2(QFile::exists(saved), qPrintable(saved));
                // chopped(3) drops "csv" and keeps the dot, so the table keeps its folder and name
                // with the new extension.
                const QString path = t->path.chopped(3) + format;
                QVERIFY(QFile::rename(saved, dir_.filePath(path)));
                // The CSV is removed so that only the workbook is read.
                QVERIFY(QFile::remove(dir_.filePath(t->path)));
                t->path = path;
            }
        }
    }
    // Each table is read on its own, so it must give exactly one file, and none may be refused.
    for (const Table& t : tables_) {
        ClassInput input = readClassInput({dir_.filePath(t.path).toStdString()});
        QCOMPARE(input.files.size(), std::size_t{1});
        files_.push_back(std::move(input.files.front()));
        QVERIFY2(files_.back().fatal.empty(), files_.back().fatal.c_str());
    }
    for (const ClassFile& file : files_)
        checks_.push_back(checkFile(file));
    // Copies are sought across the whole class, so every file must be read and checked first.
    copies_ = classCopies(files_, checks_);
}

// Each honest table must have no problems, only flags of the slip kind, and must never be taken
// for the copier.
void SimulatedClassTest::honestTablesAreNotAccused()
{
    int seen = 0;
    for (const Table& t : tables_) {
        if (!honest(t))
            continue;
        ++seen;
        const ClassFile& file = files_[t.index];
        QVERIFY2(file.problems.empty(), qPrintable(t.path));
        for (int k = 1; k <= barosim::sensorCount; ++k)
            for (const FlaggedReading& f : checks_[t.index][k - 1].fit.flagged)
                QVERIFY2(kindOf(f.flaw) == FlawKind::Slip,
                         qPrintable(t.path + describe(file, checks_[t.index])));
        for (const CopiedSeries& c : copies_)
            if (c.copy.file == t.index || c.source.file == t.index)
                QVERIFY2(standingOf(c, t.index) != CopyStanding::Copier, qPrintable(t.path));
    }
    // Ensures the loop actually saw the honest part of the class.
    QVERIFY(seen >= 12);
}

// For each slip in the manifest, the checker must name it as that slip.
void SimulatedClassTest::slipsAreNamedAsSlips()
{
    // Counts flags of one flaw over all sensors; each comparison adds 0 or 1.
    const auto flagged = [&](const Table& t, Flaw flaw) {
        std::size_t n = 0;
        for (int k = 1; k <= barosim::sensorCount; ++k)
            for (const FlaggedReading& f : checks_[t.index][k - 1].fit.flagged)
                n += f.flaw == flaw;
        return n;
    };
    const Table& targets = table(QStringLiteral("target"));
    QVERIFY2(flagged(targets, Flaw::TargetNoted) > 0, qPrintable(describe(files_[targets.index], checks_[targets.index])));
    // For millivolts and swapped cells, each listed sensor and line must carry exactly one flag,
    // of that flaw.
    for (const auto& [kind, flaw] : {std::pair{QStringLiteral("millivolts"), Flaw::Millivolts},
                                     std::pair{QStringLiteral("swapped"), Flaw::ColumnsSwapped}}) {
        const Table& t = table(kind);
        for (const QJsonValue& at : t.lines[kind].toArray()) {
            const int sensor = at.toArray()[0].toInt(), line = at.toArray()[1].toInt();
            const auto flaws = flawsAt(files_[t.index], checks_[t.index], sensor, line);
            QVERIFY2(flaws.size() == 1 && flaws.front() == flaw,
                     qPrintable(QStringLiteral("%1 ligne %2%3").arg(t.path).arg(line).arg(
                         describe(files_[t.index], checks_[t.index]))));
        }
    }
}

// Checks that a second launch and returns within a launch are found where the manifest puts them.
void SimulatedClassTest::launchesAndReturnsAreFound()
{
    // The program started again for the repetitions: the atmosphere of the
    // second launch shows on the repetition's start row.
    int startLine = 0;
    // The line of the first series-1 reading of sensor 1 in the first table; the zero test keeps
    // only the first such line.
    for (const Reading& r : files_.front().readings[0])
        if (r.series == 1 && startLine == 0)
            startLine = r.line;
    // In honest two-launch tables, each sensor must show two launches, the second starting on that
    // same line.
    for (const Table& t : tables_) {
        if (!t.kinds.contains(QStringLiteral("two-launches")) || !honest(t))
            continue;
        for (int k = 1; k <= barosim::sensorCount; ++k) {
            const BenchFit& fit = checks_[t.index][k - 1].fit;
            QVERIFY2(fit.launches.size() == 2, qPrintable(QStringLiteral("%1 capteur %2").arg(t.path).arg(k)));
            QCOMPARE(files_[t.index].readings[k - 1][fit.launches[1].first].line, startLine);
        }
    }
    // A listed return must begin a run after the first one of its series, within the same launch
    // as the run before it.
    int returns = 0;
    for (const Table& t : tables_) {
        for (const QJsonValue& at : t.lines[QStringLiteral("return")].toArray()) {
            const int sensor = at.toArray()[0].toInt(), line = at.toArray()[1].toInt();
            const BenchFit& fit = checks_[t.index][sensor - 1].fit;
            const auto& readings = files_[t.index].readings[sensor - 1];
            bool found = false;
            for (const SeriesFit& s : fit.series)
                for (std::size_t r = 1; r < s.runs.size(); ++r)
                    found = found || (readings[s.runs[r].first].line == line
                                      && s.runs[r].launch == s.runs[r - 1].launch);
            QVERIFY2(found, qPrintable(QStringLiteral("%1 capteur %2 ligne %3").arg(t.path).arg(sensor).arg(line)));
            ++returns;
        }
    }
    // The class holds four return lines in all.
    QCOMPARE(returns, 4);
}

// Only the first listed line of each tampered kind is checked, and it must carry exactly that
// flaw.
void SimulatedClassTest::tamperedTablesAreFlaggedWithTheirKind()
{
    for (const auto& [kind, flaw] : {std::pair{QStringLiteral("impossible"), Flaw::VoltageImpossible},
                                     std::pair{QStringLiteral("off-display"), Flaw::PressureDecimals}}) {
        const Table& t = table(kind);
        const QJsonArray at = t.lines[kind].toArray().first().toArray();
        const auto flaws = flawsAt(files_[t.index], checks_[t.index], at[0].toInt(), at[1].toInt());
        QVERIFY2(flaws.size() == 1 && flaws.front() == flaw, qPrintable(t.path));
    }
    const Table& malformed = table(QStringLiteral("malformed"));
    const QJsonArray at = malformed.lines[QStringLiteral("malformed")].toArray().first().toArray();
    QCOMPARE(files_[malformed.index].problems.size(), 1u);
    QVERIFY(QString::fromStdString(files_[malformed.index].problems.front())
                .contains(QStringLiteral("ligne %1,").arg(at[1].toInt())));
}

// Every copy listed in the manifest must be found between the right two tables, with the copier
// not cleared.
void SimulatedClassTest::copiesAreToldFromTheirSources()
{
    for (const Table& t : tables_) {
        for (const QJsonValue& v : t.copies) {
            const QJsonObject copy = v.toObject();
            const QString from = copy[QStringLiteral("from")].toString();
            // The source is the table whose path lies under the folder named by "from".
            const std::size_t source = std::find_if(tables_.begin(), tables_.end(), [&](const Table& s) {
                                           return s.path.startsWith(from + QLatin1Char('/'));
                                       })->index;
            const int sensor = copy[QStringLiteral("sensor")].toInt();
            const int series = copy[QStringLiteral("series")].toInt();
            std::size_t found = 0;
            for (const CopiedSeries& c : copies_) {
                // A copy may be reported in either direction between the two tables.
                const bool between = (c.copy.file == t.index && c.source.file == source)
                    || (c.copy.file == source && c.source.file == t.index);
                if (!between)
                    continue;
                // Neither the copier is cleared nor its source accused.
                QVERIFY2(standingOf(c, t.index) != CopyStanding::Source, qPrintable(t.path));
                // A copy inside one table has the same file as both copier and source, so the
                // source check is skipped.
                if (source != t.index)
                    QVERIFY2(standingOf(c, source) != CopyStanding::Copier, qPrintable(t.path));
                // The place on this table's side of the pair.
                const SeriesPlace& mine = c.copy.file == t.index ? c.copy : c.source;
                // Sensor 0 means any sensor, and a negative series means any series.
                if ((sensor == 0 || mine.sensor == sensor) && (series < 0 || mine.series == series))
                    ++found;
            }
            QVERIFY2(found > 0, qPrintable(t.path + " ← " + from));
            if (sensor == 0)
                QCOMPARE(found, 15u); // every series of every sensor, each pair of places once
        }
    }
    // Copies only where the class has them.
    for (const CopiedSeries& c : copies_) {
        const bool listed = !tables_[c.copy.file].copies.isEmpty() || !tables_[c.source.file].copies.isEmpty();
        QVERIFY2(listed, qPrintable(tables_[c.copy.file].path + " / " + tables_[c.source.file].path));
    }
}

// Runs the tests with a core application only, no GUI.
QTEST_GUILESS_MAIN(SimulatedClassTest)
#include "tst_class_simulated.moc"
