// SPDX-License-Identifier: GPL-3.0-or-later
// Les documents pédagogiques ne dévoilent rien du comportement des capteurs
// n°2 à 5, que les élèves doivent découvrir par la mesure.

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

#include "AnswerKey.h"
#include "CourseDocuments.h"
#include "FrenchWriting.h"
#include "SensorLaw.h"

class TstDocumentsSecrecy : public QObject {
    Q_OBJECT

private slots:
    void sensorLawsAreNotDisclosed_data();
    void sensorLawsAreNotDisclosed();
};

// Les façons d'écrire les constantes des lois des capteurs autres que celui
// de la notice, tirées du modèle : pentes et ordonnées des segments (ou
// coefficients de la parabole) avec les décimales qui les distinguent, et
// pentes en fraction (17/3000) quand elles en sont une simple.
QStringList lawTelltales()
{
    using namespace barosim;
    QStringList telltales;
    const auto decimals = [&telltales](long double value, int count) {
        QString text = QString::fromStdString(frenchNumber(std::fabs(value), count));
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        // Avec moins de trois chiffres significatifs, la valeur se lirait
        // partout (0,4 V, 0,37…).
        QString digits = text;
        digits.remove(QLatin1Char(','));
        while (digits.startsWith(QLatin1Char('0')))
            digits.remove(0, 1);
        if (digits.size() >= 3)
            telltales << text;
    };
    const auto fraction = [&telltales](long double value, const QString& variable) {
        for (int denominator = 2; denominator <= 5000; ++denominator) {
            const long double numerator = value * denominator;
            if (std::fabs(numerator - std::round(numerator)) < 1e-9L && std::round(numerator) >= 1) {
                const int n = int(std::round(numerator));
                if (denominator > 100)
                    telltales << QStringLiteral("%1/%2").arg(n).arg(denominator)
                              << (n == 1 ? variable + QStringLiteral("/%1").arg(denominator) : QString());
                return;
            }
        }
    };
    for (int sensor = 1; sensor <= sensorCount; ++sensor) {
        if (sensor == datasheet::referenceSensor)
            continue;
        const SensorKey key = computeSensorKey(sensor);
        for (const Segment& segment : key.segments) {
            // A slope the notice shares says nothing of this law.
            if (std::fabs(segment.slope - datasheet::sensitivity()) < 1e-12L)
                continue;
            decimals(segment.slope, 7);
            decimals(segment.offset, 3);
            fraction(segment.slope, QStringLiteral("P"));
        }
        if (key.segments.empty()) {
            decimals(key.parabola[0] * 1e7L, 3);
            decimals(key.parabola[1], 7);
            fraction(key.parabola[1], QStringLiteral("P"));
        }
    }
    telltales.removeAll(QString());
    telltales.removeDuplicates();
    return telltales;
}

void TstDocumentsSecrecy::sensorLawsAreNotDisclosed_data()
{
    QTest::addColumn<QString>("relative");
    for (const QString& page : courseDocuments())
        QTest::newRow(qPrintable(page)) << page;
    for (const QString& file :
         ressourcesFiles({QStringLiteral("htm"), QStringLiteral("html"), QStringLiteral("txt"), QStringLiteral("csv")}))
        QTest::newRow(qPrintable(file)) << file;
}

void TstDocumentsSecrecy::sensorLawsAreNotDisclosed()
{
    // Constantes des lois des capteurs n°2 à 5, que les élèves doivent
    // retrouver eux-mêmes : aucune ne doit apparaître, quelle que soit la
    // façon de l'écrire (virgule ou point, espaces ou non).
    static const QStringList telltales = lawTelltales();

    QFETCH(QString, relative);
    QString why;
    const auto text = readUtf8(relative, &why);
    QVERIFY2(text, qPrintable(why));
    QString compact;
    for (const QChar c : *text) {
        if (!c.isSpace())
            compact += c;
    }
    for (const QString& telltale : telltales) {
        QString withPoint = telltale;
        withPoint.replace(QLatin1Char(','), QLatin1Char('.'));
        for (const QString& form : {telltale, withPoint})
            QVERIFY2(!compact.contains(form), qPrintable(QStringLiteral("« %1 » trouvé dans %2").arg(form, relative)));
    }
}

QTEST_GUILESS_MAIN(TstDocumentsSecrecy)
#include "tst_documents_secrecy.moc"
