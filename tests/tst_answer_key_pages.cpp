// SPDX-License-Identifier: GPL-3.0-or-later
// The pages of the teacher's kit generated at build time (answer key, guide,
// marking grid, index), read as a teacher reads them: they stand alone and
// print, every question of the assignment has its answer, no field of a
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
#include "TeacherKit.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <random>

namespace {

const QStringList kitPages = {QStringLiteral("index.htm"), QStringLiteral("corrige.htm"),
                               QStringLiteral("guide enseignant.htm"), QStringLiteral("grille evaluation.htm")};

} // namespace

class TstAnswerKeyPages : public QObject {
    Q_OBJECT

private slots:
    void kitPagesStandAloneAndPrint_data();
    void kitPagesStandAloneAndPrint();
    void noFieldLeftUnfilled();
    void templatesTypeNoNumber();
    void pagesCountThePointsOfEachSeries_data();
    void pagesCountThePointsOfEachSeries();
    void everyQuestionOfTheAssignmentIsAnswered();
};

void TstAnswerKeyPages::kitPagesStandAloneAndPrint_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("charts");
    QTest::newRow("index") << QStringLiteral("index.htm") << 0;
    QTest::newRow("answer key") << QStringLiteral("corrige.htm") << 2; // the curves and the deviations
    QTest::newRow("teacher's guide") << QStringLiteral("guide enseignant.htm") << 0;
    QTest::newRow("marking grid") << QStringLiteral("grille evaluation.htm") << 0;
}

void TstAnswerKeyPages::kitPagesStandAloneAndPrint()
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
            QVERIFY2(target.isEmpty() || target.startsWith(QLatin1Char('#')) || kitPages.contains(file),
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

void TstAnswerKeyPages::noFieldLeftUnfilled()
{
    // Every page either package installs: the kit's and the students' own.
    QStringList pages;
    for (const QString& page : kitPages)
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

void TstAnswerKeyPages::templatesTypeNoNumber()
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

void TstAnswerKeyPages::pagesCountThePointsOfEachSeries_data()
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

void TstAnswerKeyPages::pagesCountThePointsOfEachSeries()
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

void TstAnswerKeyPages::everyQuestionOfTheAssignmentIsAnswered()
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

QTEST_GUILESS_MAIN(TstAnswerKeyPages)
#include "tst_answer_key_pages.moc"
