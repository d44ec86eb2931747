// SPDX-License-Identifier: GPL-3.0-or-later
// Contrôle des documents pédagogiques livrés avec Barosim : notices, sujet,
// fiches méthodes (dossier aide/) et dossier Ressources/.
//
// Ces pages sont ouvertes par le simulateur et imprimées par les élèves : elles
// doivent être lisibles partout (UTF-8, XHTML bien formé, rien à charger de
// l'extérieur), donner les bons chiffres de la caractéristique nominale, avoir
// des exemples traités justes, et ne rien dévoiler du comportement des
// capteurs n°2 à 5, que les élèves doivent découvrir par la mesure.

#include <QtTest>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringList>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

#ifndef BAROSIM_DATA_DIR
#error "BAROSIM_DATA_DIR doit désigner le dossier qui contient aide/ et Ressources/"
#endif

namespace {

const QString kXhtmlNs = QStringLiteral("http://www.w3.org/1999/xhtml");

// Caractéristique nominale du capteur : U = 0,005 × P − 0,6 ; pleine échelle 4,250 V.
double nominalVoltage(double pressureMbar) { return 0.005 * pressureMbar - 0.6; }
constexpr double kFullScaleV = 4.250;
// Demi-unité du dernier chiffre affiché (tensions au millivolt).
constexpr double kHalfMillivolt = 0.0005 + 1e-9;

const QString kSensorNotice = QStringLiteral("aide/capteur/notice capteur.htm");
const QString kTesterNotice = QStringLiteral("aide/testeur/testeur.htm");
const QString kAssignment = QStringLiteral("aide/travail/travail.htm");
const QString kPrecisionSheet = QStringLiteral("aide/methode erreur/erreur precision.htm");
const QString kLinearitySheet = QStringLiteral("aide/methode erreur/erreur linearite.htm");
const QString kCsvTemplate = QStringLiteral("Ressources/tableau de mesures.csv");

QStringList courseDocuments()
{
    return {kSensorNotice, kTesterNotice, kAssignment, kPrecisionSheet, kLinearitySheet};
}

QString dataPath(const QString &relative)
{
    return QDir(QStringLiteral(BAROSIM_DATA_DIR)).filePath(relative);
}

// Fichiers du dossier Ressources (chemins relatifs au dossier de données) dont
// le suffixe figure dans la liste.
QStringList ressourcesFiles(const QStringList &suffixes)
{
    QStringList found;
    const QDir root(QStringLiteral(BAROSIM_DATA_DIR));
    QDirIterator it(dataPath(QStringLiteral("Ressources")), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (suffixes.contains(QFileInfo(path).suffix().toLower()))
            found << root.relativeFilePath(path);
    }
    found.sort();
    return found;
}

// Contenu d'un fichier décodé en UTF-8 strict ; nullopt si absent ou mal encodé.
std::optional<QString> readUtf8(const QString &relative, QString *why = nullptr)
{
    QFile file(dataPath(relative));
    if (!file.open(QIODevice::ReadOnly)) {
        if (why)
            *why = QStringLiteral("impossible d'ouvrir %1").arg(file.fileName());
        return std::nullopt;
    }
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder(file.readAll());
    if (decoder.hasError()) {
        if (why)
            *why = QStringLiteral("%1 n'est pas en UTF-8 valide").arg(relative);
        return std::nullopt;
    }
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

// Espaces insécables et fines ramenées à l'espace ordinaire.
QString plainSpaces(QString text)
{
    for (const QChar c : {QChar(0x00A0), QChar(0x202F), QChar(0x2009)})
        text.replace(c, QLatin1Char(' '));
    return text;
}

// Nombre écrit à la française (« −0,016 », « +0,049 », « 400 000 ») ; nullopt sinon.
std::optional<double> frenchNumber(QString text)
{
    text = plainSpaces(text).trimmed();
    text.remove(QLatin1Char(' '));
    text.replace(QChar(0x2212), QLatin1Char('-'));
    static const QRegularExpression shape(QStringLiteral("^[+-]?\\d+(,\\d+)?$"));
    if (!shape.match(text).hasMatch())
        return std::nullopt;
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    if (text.startsWith(QLatin1Char('+')))
        text.remove(0, 1);
    return text.toDouble();
}

struct PageReport
{
    QStringList problems;
    QString title;
    QString rootLang;
    bool utf8Charset = false;
};

// Une valeur de style ou d'attribut qui ferait charger quelque chose d'extérieur.
bool loadsSomethingExternal(const QString &value)
{
    static const QRegularExpression externalUrl(QStringLiteral("url\\(\\s*+['\"]?+\\s*+(?!#)"),
                                                QRegularExpression::CaseInsensitiveOption);
    return value.contains(QLatin1String("@import"), Qt::CaseInsensitive) || externalUrl.match(value).hasMatch();
}

// Analyse XML complète d'une page : bien formée, XHTML, en français, et sans
// aucune référence extérieure (ni script, ni feuille liée, ni image, ni lien).
PageReport inspectPage(const QString &text)
{
    static const QStringList forbiddenElements = {
        QStringLiteral("script"), QStringLiteral("link"),  QStringLiteral("iframe"), QStringLiteral("frame"),
        QStringLiteral("object"), QStringLiteral("embed"), QStringLiteral("base"),   QStringLiteral("img")};
    static const QStringList referenceAttributes = {
        QStringLiteral("href"),   QStringLiteral("src"),    QStringLiteral("srcset"), QStringLiteral("action"),
        QStringLiteral("data"),   QStringLiteral("poster"), QStringLiteral("background")};

    PageReport report;
    QXmlStreamReader xml(text);
    bool seenRoot = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEntityReference())
            report.problems << QStringLiteral("entité nommée &%1; à la ligne %2").arg(xml.name()).arg(xml.lineNumber());
        if (!xml.isStartElement())
            continue;

        const QString name = xml.name().toString();
        const QString where = QStringLiteral("<%1> ligne %2").arg(name).arg(xml.lineNumber());
        if (!seenRoot) {
            seenRoot = true;
            if (name != QLatin1String("html") || xml.namespaceUri() != kXhtmlNs)
                report.problems << QStringLiteral("l'élément racine doit être <html> dans l'espace de noms XHTML");
            report.rootLang = xml.attributes().value(QLatin1String("lang")).toString();
        }
        if (forbiddenElements.contains(name.toLower()))
            report.problems << QStringLiteral("élément interdit %1").arg(where);

        for (const QXmlStreamAttribute &attribute : xml.attributes()) {
            const QString attrName = attribute.name().toString().toLower();
            const QString value = attribute.value().toString().trimmed();
            if (referenceAttributes.contains(attrName) && !value.startsWith(QLatin1Char('#')))
                report.problems << QStringLiteral("%1=\"%2\" pointe hors du document (%3)").arg(attrName, value, where);
            if (attrName.startsWith(QLatin1String("on")))
                report.problems << QStringLiteral("gestionnaire d'événement %1 (%2)").arg(attrName, where);
            if (loadsSomethingExternal(value))
                report.problems << QStringLiteral("attribut %1 charge une ressource extérieure (%2)").arg(attrName, where);
        }

        if (name == QLatin1String("meta")
            && xml.attributes().value(QLatin1String("charset")).compare(QLatin1String("utf-8"), Qt::CaseInsensitive) == 0)
            report.utf8Charset = true;
        if (name == QLatin1String("style") && loadsSomethingExternal(xml.readElementText()))
            report.problems << QStringLiteral("feuille de style qui charge une ressource extérieure (%1)").arg(where);
        else if (name == QLatin1String("title") && xml.namespaceUri() == kXhtmlNs && report.title.isNull())
            report.title = xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
    }
    if (xml.hasError())
        report.problems << QStringLiteral("XML mal formé ligne %1, colonne %2 : %3")
                               .arg(xml.lineNumber())
                               .arg(xml.columnNumber())
                               .arg(xml.errorString());
    return report;
}

// Texte des cellules de chaque ligne du tableau d'identifiant donné ; les
// lignes dont la première cellule n'est pas un nombre (en-têtes, totaux) sont
// écartées, de même que les tableaux absents (liste vide).
QList<QStringList> numericRows(const QString &html, const QString &tableId)
{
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
                row.clear();
            } else if (inTable && (name == QLatin1String("td") || name == QLatin1String("th"))) {
                row << xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
                --depth;
            }
        } else if (xml.isEndElement()) {
            if (inTable && xml.name() == QLatin1String("tr") && !row.isEmpty() && frenchNumber(row.first()))
                rows << row;
            if (inTable && depth == tableDepth && xml.name() == QLatin1String("table"))
                break;
            --depth;
        }
    }
    return rows;
}

// Premier nombre contenu dans l'élément d'identifiant donné.
std::optional<double> numberInElement(const QString &html, const QString &id)
{
    QXmlStreamReader xml(html);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.attributes().value(QLatin1String("id")) == id) {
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
QList<double> numbers(const QStringList &row)
{
    QList<double> values;
    for (const QString &cell : row) {
        const auto value = frenchNumber(cell);
        if (!value)
            return {};
        values << *value;
    }
    return values;
}

bool within(double actual, double expected, double tolerance) { return std::abs(actual - expected) <= tolerance; }

QString describeRow(const QStringList &row) { return row.join(QStringLiteral(" | ")); }

} // namespace

class TstDocuments : public QObject
{
    Q_OBJECT

private slots:
    void pagesAreSelfContainedFrenchXhtml_data();
    void pagesAreSelfContainedFrenchXhtml();
    void sensorNoticeGivesNominalCharacteristic();
    void precisionExampleIsCorrect();
    void linearityExampleIsCorrect();
    void sensorLawsAreNotDisclosed_data();
    void sensorLawsAreNotDisclosed();
    void csvTemplateOpensInFrenchSpreadsheet();
    void ressourcesFolderIsUsable();
};

void TstDocuments::pagesAreSelfContainedFrenchXhtml_data()
{
    QTest::addColumn<QString>("relative");
    for (const QString &page : courseDocuments())
        QTest::newRow(qPrintable(page)) << page;
    for (const QString &page : ressourcesFiles({QStringLiteral("htm"), QStringLiteral("html")}))
        QTest::newRow(qPrintable(page)) << page;
}

void TstDocuments::pagesAreSelfContainedFrenchXhtml()
{
    QFETCH(QString, relative);
    QString why;
    const auto text = readUtf8(relative, &why);
    QVERIFY2(text, qPrintable(why));

    QVERIFY2(text->trimmed().startsWith(QLatin1String("<!DOCTYPE html>"), Qt::CaseInsensitive),
             "la page doit commencer par <!DOCTYPE html>");
    const PageReport report = inspectPage(*text);
    QVERIFY2(report.problems.isEmpty(), qPrintable(report.problems.join(QStringLiteral("\n"))));
    QVERIFY2(!report.title.isEmpty(), "le <title> de la page est absent ou vide");
    QCOMPARE(report.rootLang, QStringLiteral("fr"));
    QVERIFY2(report.utf8Charset, "il manque <meta charset=\"utf-8\" />");
}

void TstDocuments::sensorNoticeGivesNominalCharacteristic()
{
    const auto html = readUtf8(kSensorNotice);
    QVERIFY(html);
    const QString text = plainSpaces(*html);
    for (const char *figure : {"0,400 V", "4,650 V", "200 mbar", "1050 mbar", "4,250 V", "5 mV/mbar"})
        QVERIFY2(text.contains(QLatin1String(figure)), figure);
    static const QRegularExpression equation(
        QStringLiteral("U\\s*=\\s*0,005\\s*×\\s*P\\s*[\\x{2212}-]\\s*0,6(?![\\d,])"));
    QVERIFY2(equation.match(text).hasMatch(), "l'équation U = 0,005 × P − 0,6 est absente");

    // Tableau des points nominaux : chaque tension doit être sur la droite,
    // et les deux extrémités de l'étendue de mesure doivent y figurer.
    const QList<QStringList> rows = numericRows(*html, QStringLiteral("valeurs-nominales"));
    QVERIFY2(rows.size() >= 5, "tableau « valeurs-nominales » absent ou trop court");
    QList<double> pressures;
    for (const QStringList &row : rows) {
        const QList<double> v = numbers(row);
        QVERIFY2(v.size() == 2, qPrintable(describeRow(row)));
        QVERIFY2(within(v[1], nominalVoltage(v[0]), kHalfMillivolt), qPrintable(describeRow(row)));
        pressures << v[0];
    }
    QVERIFY(pressures.contains(200.0));
    QVERIFY(pressures.contains(1050.0));
}

void TstDocuments::precisionExampleIsCorrect()
{
    const auto html = readUtf8(kPrecisionSheet);
    QVERIFY(html);
    // Colonnes : P, U nominale, U mesurée, écart, |écart| en % PE, écart en % de la lecture.
    const QList<QStringList> rows = numericRows(*html, QStringLiteral("exemple-precision"));
    QVERIFY2(rows.size() >= 5, "tableau « exemple-precision » absent ou trop court");
    double largestGap = 0.0;
    for (const QStringList &row : rows) {
        const QString where = describeRow(row);
        const QList<double> v = numbers(row);
        QVERIFY2(v.size() == 6, qPrintable(where));
        const double p = v[0], uNom = v[1], uMes = v[2], gap = v[3], gapFullScale = v[4], gapReading = v[5];
        QVERIFY2(within(uNom, nominalVoltage(p), kHalfMillivolt), qPrintable(where));
        QVERIFY2(within(gap, uMes - uNom, 1e-9), qPrintable(where));
        QVERIFY2(within(gapFullScale, std::abs(gap) / kFullScaleV * 100.0, 0.005 + 1e-9), qPrintable(where));
        QVERIFY2(within(gapReading, gap / uNom * 100.0, 0.005 + 1e-9), qPrintable(where));
        largestGap = std::max(largestGap, std::abs(gap));
    }
    const auto stated = numberInElement(*html, QStringLiteral("resultat-precision"));
    QVERIFY2(stated, "résultat « resultat-precision » introuvable");
    QVERIFY2(within(*stated, largestGap / kFullScaleV * 100.0, 0.005 + 1e-9),
             qPrintable(QStringLiteral("résultat annoncé %1 %, attendu %2 %")
                            .arg(*stated)
                            .arg(largestGap / kFullScaleV * 100.0)));
}

void TstDocuments::linearityExampleIsCorrect()
{
    const auto html = readUtf8(kLinearitySheet);
    QVERIFY(html);
    // Colonnes : P, U mesurée, U droite de régression, écart, U droite des extrémités, écart.
    const QList<QStringList> rows = numericRows(*html, QStringLiteral("exemple-ecarts"));
    QVERIFY2(rows.size() >= 3, "tableau « exemple-ecarts » absent ou trop court");

    QList<QList<double>> table;
    QList<double> xs, ys;
    for (const QStringList &row : rows) {
        const QList<double> v = numbers(row);
        QVERIFY2(v.size() == 6, qPrintable(describeRow(row)));
        table << v;
        xs << v[0];
        ys << v[1];
    }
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
    const double endSlope = (ys.last() - ys.first()) / (xs.last() - xs.first());
    const double endOffset = ys.first() - endSlope * xs.first();

    const auto statedSlope = numberInElement(*html, QStringLiteral("pente"));
    const auto statedOffset = numberInElement(*html, QStringLiteral("ordonnee"));
    QVERIFY2(statedSlope && statedOffset, "pente ou ordonnée à l'origine introuvable");
    QVERIFY2(within(*statedSlope, slope, 5e-7), qPrintable(QString::number(slope, 'g', 10)));
    QVERIFY2(within(*statedOffset, offset, kHalfMillivolt), qPrintable(QString::number(offset, 'g', 10)));

    double largestRegression = 0.0, largestEnds = 0.0;
    for (qsizetype i = 0; i < table.size(); ++i) {
        const QString where = describeRow(rows.at(i));
        const QList<double> &v = table.at(i);
        const double p = v[0], u = v[1], uLine = v[2], gap = v[3], uEnds = v[4], gapEnds = v[5];
        QVERIFY2(within(uLine, slope * p + offset, kHalfMillivolt), qPrintable(where));
        QVERIFY2(within(gap, u - uLine, 1e-9), qPrintable(where));
        QVERIFY2(within(uEnds, endSlope * p + endOffset, kHalfMillivolt), qPrintable(where));
        QVERIFY2(within(gapEnds, u - uEnds, 1e-9), qPrintable(where));
        largestRegression = std::max(largestRegression, std::abs(gap));
        largestEnds = std::max(largestEnds, std::abs(gapEnds));
    }
    const auto regressionResult = numberInElement(*html, QStringLiteral("resultat-linearite"));
    const auto endsResult = numberInElement(*html, QStringLiteral("resultat-extremites"));
    QVERIFY2(regressionResult && endsResult, "résultats de l'exemple introuvables");
    QVERIFY(within(*regressionResult, largestRegression / kFullScaleV * 100.0, 0.005 + 1e-9));
    QVERIFY(within(*endsResult, largestEnds / kFullScaleV * 100.0, 0.005 + 1e-9));
}

void TstDocuments::sensorLawsAreNotDisclosed_data()
{
    QTest::addColumn<QString>("relative");
    for (const QString &page : courseDocuments())
        QTest::newRow(qPrintable(page)) << page;
    for (const QString &file : ressourcesFiles({QStringLiteral("htm"), QStringLiteral("html"),
                                                QStringLiteral("txt"), QStringLiteral("csv")}))
        QTest::newRow(qPrintable(file)) << file;
}

void TstDocuments::sensorLawsAreNotDisclosed()
{
    // Constantes des lois des capteurs n°2 à 5, que les élèves doivent
    // retrouver eux-mêmes : aucune ne doit apparaître, quelle que soit la
    // façon de l'écrire (virgule ou point, espaces ou non).
    static const QStringList telltales = {
        QStringLiteral("0,0058"), QStringLiteral("0,00395"), QStringLiteral("0,0063"),
        QStringLiteral("17/3000"), QStringLiteral("11/3000"), QStringLiteral("0,733"),
        QStringLiteral("0,267"), QStringLiteral("6,25")};

    QFETCH(QString, relative);
    QString why;
    const auto text = readUtf8(relative, &why);
    QVERIFY2(text, qPrintable(why));
    QString compact;
    for (const QChar c : *text) {
        if (!c.isSpace())
            compact += c;
    }
    for (const QString &telltale : telltales) {
        QString withPoint = telltale;
        withPoint.replace(QLatin1Char(','), QLatin1Char('.'));
        for (const QString &form : {telltale, withPoint})
            QVERIFY2(!compact.contains(form), qPrintable(QStringLiteral("« %1 » trouvé dans %2").arg(form, relative)));
    }
}

void TstDocuments::csvTemplateOpensInFrenchSpreadsheet()
{
    QString why;
    const auto text = readUtf8(kCsvTemplate, &why);
    QVERIFY2(text, qPrintable(why));
    QStringList lines = text->split(QRegularExpression(QStringLiteral("\\r?\\n")));
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    QVERIFY2(lines.size() >= 10, "modèle de tableau trop court");

    const QStringList header = lines.first().split(QLatin1Char(';'));
    QVERIFY2(header.size() >= 6, "l'en-tête doit être séparé par des points-virgules");
    const auto column = [&header](const QString &label) {
        for (qsizetype i = 0; i < header.size(); ++i) {
            if (header.at(i).contains(label, Qt::CaseInsensitive))
                return i;
        }
        return qsizetype(-1);
    };
    for (int n = 1; n <= 5; ++n)
        QVERIFY2(column(QStringLiteral("capteur n°%1").arg(n)) >= 0, qPrintable(QStringLiteral("colonne du capteur n°%1").arg(n)));
    const qsizetype pressureColumn = column(QStringLiteral("Pression"));
    const qsizetype nominalColumn = column(QStringLiteral("nominale"));
    QVERIFY2(pressureColumn >= 0, "colonne des pressions absente");

    static const QRegularExpression pointDecimal(QStringLiteral("^\\s*[+-]?\\d*\\.\\d+\\s*$"));
    QHash<int, int> pressureCount;
    int commaValues = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList cells = lines.at(i).split(QLatin1Char(';'));
        QVERIFY2(cells.size() == header.size(),
                 qPrintable(QStringLiteral("ligne %1 : %2 cellules au lieu de %3").arg(i + 1).arg(cells.size()).arg(header.size())));
        for (const QString &cell : cells) {
            QVERIFY2(!pointDecimal.match(cell).hasMatch(),
                     qPrintable(QStringLiteral("ligne %1 : « %2 » utilise un point décimal").arg(i + 1).arg(cell)));
            if (cell.contains(QLatin1Char(',')) && frenchNumber(cell))
                ++commaValues;
        }
        const auto pressure = frenchNumber(cells.at(pressureColumn));
        if (!pressure)
            continue;
        ++pressureCount[qRound(*pressure)];
        if (nominalColumn >= 0) {
            const auto nominal = frenchNumber(cells.at(nominalColumn));
            if (nominal)
                QVERIFY2(within(*nominal, nominalVoltage(*pressure), kHalfMillivolt), qPrintable(lines.at(i)));
        }
    }
    QVERIFY2(commaValues > 0, "aucune valeur d'exemple écrite avec une virgule décimale");
    // Une série descendante de 1000 à 200 mbar, puis au moins une série répétée.
    for (int p = 1000; p >= 200; p -= 100)
        QVERIFY2(pressureCount.value(p) >= 2, qPrintable(QStringLiteral("%1 mbar doit figurer dans au moins deux séries").arg(p)));
}

void TstDocuments::ressourcesFolderIsUsable()
{
    const QDir ressources(dataPath(QStringLiteral("Ressources")));
    QVERIFY2(ressources.exists(), qPrintable(ressources.path()));

    QString why;
    const auto readme = readUtf8(QStringLiteral("Ressources/lisez-moi.txt"), &why);
    QVERIFY2(readme, qPrintable(why));
    QVERIFY(!readme->trimmed().isEmpty());

    const QStringList subfolders = ressources.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    const bool oneHoldsAFile = std::any_of(subfolders.cbegin(), subfolders.cend(), [&ressources](const QString &sub) {
        return !QDir(ressources.filePath(sub)).entryList(QDir::Files).isEmpty();
    });
    QVERIFY2(oneHoldsAFile, "Ressources/ doit contenir au moins un sous-dossier non vide");
}

QTEST_GUILESS_MAIN(TstDocuments)
#include "tst_documents.moc"
