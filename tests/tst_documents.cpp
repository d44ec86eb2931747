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
#include <QSet>
#include <QStringDecoder>
#include <QStringList>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

#include "AnswerKey.h"
#include "BenchCycles.h"
#include "Datasheet.h"
#include "FloatFormat.h"
#include "FrenchText.h"
#include "FrenchWriting.h"
#include "Population.h"
#include "SensorLaw.h"

#ifndef BAROSIM_DATA_DIR
#error "BAROSIM_DATA_DIR doit désigner le dossier qui contient aide/ et Ressources/"
#endif

namespace {

// The root <html> must carry this namespace URI, and only a <title> in it is taken as the page
// title. QXmlStreamReader reports it through namespaceUri().
const QString kXhtmlNs = QStringLiteral("http://www.w3.org/1999/xhtml");

// Caractéristique nominale et pleine échelle, celles du modèle.
double nominalVoltage(double pressureMbar) { return double(barosim::datasheet::nominalVoltage(pressureMbar)); }
// Full-scale voltage of the model: the divisor of every "% of full scale" figure checked below.
const double kFullScaleV = double(barosim::datasheet::fullScale());
// Demi-unité du dernier chiffre affiché (tensions au millivolt).
constexpr double kHalfMillivolt = 0.0005 + 1e-9;

// Paths are relative to BAROSIM_DATA_DIR and resolved through dataPath. The spaces and accents
// belong to the file names themselves.
const QString kSensorNotice = QStringLiteral("aide/capteur/notice capteur.htm");
const QString kTesterNotice = QStringLiteral("aide/testeur/testeur.htm");
const QString kAssignment = QStringLiteral("aide/travail/travail.htm");
const QString kPrecisionSheet = QStringLiteral("aide/methode erreur/erreur precision.htm");
const QString kLinearitySheet = QStringLiteral("aide/methode erreur/erreur linearite.htm");
const QString kCsvTemplate = QStringLiteral("Ressources/tableau de mesures.csv");

// The five course pages. Every page-wide test runs on these, followed by whatever HTML files sit
// under Ressources/.
QStringList courseDocuments() { return {kSensorNotice, kTesterNotice, kAssignment, kPrecisionSheet, kLinearitySheet}; }

// BAROSIM_DATA_DIR is a compile-time string. The #error above stops the build when it is not
// defined.
QString dataPath(const QString& relative) { return QDir(QStringLiteral(BAROSIM_DATA_DIR)).filePath(relative); }

// Fichiers du dossier Ressources (chemins relatifs au dossier de données) dont
// le suffixe figure dans la liste.
QStringList ressourcesFiles(const QStringList& suffixes)
{
    QStringList found;
    const QDir root(QStringLiteral(BAROSIM_DATA_DIR));
    // Subdirectories are walked too, and only files are returned, never folders.
    QDirIterator it(dataPath(QStringLiteral("Ressources")), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The suffix is lower-cased before the lookup, so "Page.HTM" matches "htm". The suffixes
        // passed in must therefore be written in lower case.
        if (suffixes.contains(QFileInfo(path).suffix().toLower()))
            found << root.relativeFilePath(path);
    }
    // Sorting gives a stable order of test rows, whatever order the iterator walks the disk in.
    found.sort();
    return found;
}

// Contenu d'un fichier décodé en UTF-8 strict ; nullopt si absent ou mal encodé.
std::optional<QString> readUtf8(const QString& relative, QString* why = nullptr)
{
    QFile file(dataPath(relative));
    // A missing or unreadable file gives nullopt, with the full path in the reason when the caller
    // asked for one.
    if (!file.open(QIODevice::ReadOnly)) {
        if (why)
            *why = QStringLiteral("impossible d'ouvrir %1").arg(file.fileName());
        return std::nullopt;
    }
    // Decoding is strict UTF-8: any invalid sequence sets hasError, so a Latin-1 or Windows-1252
    // page is rejected as a whole.
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder(file.readAll());
    if (decoder.hasError()) {
        if (why)
            *why = QStringLiteral("%1 n'est pas en UTF-8 valide").arg(relative);
        return std::nullopt;
    }
    // A leading byte-order mark is dropped, so the DOCTYPE check sees the page's first real
    // character.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

// Result of inspectPage. problems gathers every finding, so one failure message lists them all.
// title stays null until the first XHTML <title> is read, which is how any later title is ignored.
struct PageReport {
    QStringList problems;
    QString title;
    QString rootLang;
    // Set when any <meta> has a charset attribute equal to utf-8, compared without regard to case.
    bool utf8Charset = false;
};

// Une valeur de style ou d'attribut qui ferait charger quelque chose d'extérieur.
bool loadsSomethingExternal(const QString& value)
{
    // Matches "url(" plus optional spaces and quote unless the next character is "#". So
    // url(#grad) pointing inside the page passes, while url(fond.png) fails. The possessive
    // quantifiers stop the engine from giving back the quote to let the lookahead succeed on it.
    static const QRegularExpression externalUrl(QStringLiteral("url\\(\\s*+['\"]?+\\s*+(?!#)"),
                                                QRegularExpression::CaseInsensitiveOption);
    // "@import" is refused anywhere in the value, in any letter case.
    return value.contains(QLatin1String("@import"), Qt::CaseInsensitive) || externalUrl.match(value).hasMatch();
}

// Analyse XML complète d'une page : bien formée, XHTML, en français, et sans
// aucune référence extérieure (ni script, ni feuille liée, ni image, ni lien).
PageReport inspectPage(const QString& text)
{
    // Element names are compared lower-cased. Each of these would load or run something from
    // outside the page.
    static const QStringList forbiddenElements
        = {QStringLiteral("script"), QStringLiteral("link"),  QStringLiteral("iframe"), QStringLiteral("frame"),
           QStringLiteral("object"), QStringLiteral("embed"), QStringLiteral("base"),   QStringLiteral("img")};
    // Attributes whose value is a reference. Only same-document fragments beginning with "#" are
    // accepted.
    static const QStringList referenceAttributes
        = {QStringLiteral("href"), QStringLiteral("src"),    QStringLiteral("srcset"),    QStringLiteral("action"),
           QStringLiteral("data"), QStringLiteral("poster"), QStringLiteral("background")};

    PageReport report;
    QXmlStreamReader xml(text);
    bool seenRoot = false;
    while (!xml.atEnd()) {
        xml.readNext();
        // An EntityReference token is an entity the reader left unresolved. Each is reported with
        // its line, so pages must write such characters directly.
        if (xml.isEntityReference())
            report.problems << QStringLiteral("entité nommée &%1; à la ligne %2").arg(xml.name()).arg(xml.lineNumber());
        if (!xml.isStartElement())
            continue;

        const QString name = xml.name().toString();
        const QString where = QStringLiteral("<%1> ligne %2").arg(name).arg(xml.lineNumber());
        // The first start element is the root. It must be html in the XHTML namespace, and its
        // lang attribute is kept for the check against "fr".
        if (!seenRoot) {
            seenRoot = true;
            if (name != QLatin1String("html") || xml.namespaceUri() != kXhtmlNs)
                report.problems << QStringLiteral("l'élément racine doit être <html> dans l'espace de noms XHTML");
            // The lookup is by qualified name, so only a plain lang attribute is read here. A root
            // with only xml:lang leaves rootLang empty.
            report.rootLang = xml.attributes().value(QLatin1String("lang")).toString();
        }
        if (forbiddenElements.contains(name.toLower()))
            report.problems << QStringLiteral("élément interdit %1").arg(where);

        // Each attribute of each element goes through three independent checks, so one attribute
        // can add several problems.
        for (const QXmlStreamAttribute& attribute : xml.attributes()) {
            const QString attrName = attribute.name().toString().toLower();
            const QString value = attribute.value().toString().trimmed();
            // The value is trimmed first, so spaces before "#" do not matter. A reference
            // attribute with an empty value also counts as pointing outside.
            if (referenceAttributes.contains(attrName) && !value.startsWith(QLatin1Char('#')))
                report.problems << QStringLiteral("%1=\"%2\" pointe hors du document (%3)").arg(attrName, value, where);
            // Any attribute whose lower-cased name begins with "on" counts as an event handler,
            // such as onclick or onload.
            if (attrName.startsWith(QLatin1String("on")))
                report.problems << QStringLiteral("gestionnaire d'événement %1 (%2)").arg(attrName, where);
            // Style attributes are caught here along with any other attribute whose value holds
            // url( or @import.
            if (loadsSomethingExternal(value))
                report.problems
                    << QStringLiteral("attribut %1 charge une ressource extérieure (%2)").arg(attrName, where);
        }

        if (name == QLatin1String("meta")
            && xml.attributes().value(QLatin1String("charset")).compare(QLatin1String("utf-8"), Qt::CaseInsensitive)
                == 0)
            report.utf8Charset = true;
        // readElementText consumes the <style> up to its end tag, so its whole text is scanned.
        // The end tag never reaches this loop, which only reacts to start elements.
        if (name == QLatin1String("style") && loadsSomethingExternal(xml.readElementText()))
            report.problems << QStringLiteral("feuille de style qui charge une ressource extérieure (%1)").arg(where);
        else if (name == QLatin1String("title") && xml.namespaceUri() == kXhtmlNs && report.title.isNull())
            report.title = xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
    }
    // On a parse error atEnd() turns true and the loop stops. The error comes last, after whatever
    // problems were found before it.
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
QList<QStringList> numericRows(const QString& html, const QString& tableId)
{
    QList<QStringList> rows;
    QXmlStreamReader xml(html);
    // depth counts open elements, so the </table> that closes the chosen table can be told from
    // the end of a table nested inside it.
    int depth = 0;
    bool inTable = false;
    int tableDepth = 0;
    QStringList row;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            ++depth;
            const auto name = xml.name();
            // Only the first table with this id is read; a later duplicate is ignored.
            if (!inTable && name == QLatin1String("table") && xml.attributes().value(QLatin1String("id")) == tableId) {
                inTable = true;
                tableDepth = depth;
            } else if (inTable && name == QLatin1String("tr")) {
                row.clear();
            } else if (inTable && (name == QLatin1String("td") || name == QLatin1String("th"))) {
                // readElementText consumes the cell through its end tag, so no EndElement arrives
                // for it. Depth is lowered here to balance the increment above.
                row << xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
                --depth;
            }
        } else if (xml.isEndElement()) {
            // A row is kept when its first cell reads as a number. A header row whose first cell
            // is "Pression" is dropped, while a row starting "200" is kept.
            if (inTable && xml.name() == QLatin1String("tr") && !row.isEmpty() && frenchNumber(row.first()))
                rows << row;
            // The table's own end tag is the only </table> seen at tableDepth. Nested tables close
            // deeper, so reading goes on past them.
            if (inTable && depth == tableDepth && xml.name() == QLatin1String("table"))
                break;
            --depth;
        }
    }
    return rows;
}

// Premier nombre contenu dans l'élément d'identifiant donné.
std::optional<double> numberInElement(const QString& html, const QString& id)
{
    QXmlStreamReader xml(html);
    while (!xml.atEnd()) {
        xml.readNext();
        // The first element of any type with this id is used. The search stops there even when
        // that element holds no number.
        if (xml.isStartElement() && xml.attributes().value(QLatin1String("id")) == id) {
            // An optional sign (plus, hyphen or U+2212 minus), digits and an optional comma
            // decimal. A point is not a decimal separator here, so it ends the number.
            static const QRegularExpression number(QStringLiteral("[+\\x{2212}-]?\\d+(?:,\\d+)?"));
            const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            const auto match = number.match(text);
            // Only the first number in the element's text, child elements included, is read.
            return match.hasMatch() ? frenchNumber(match.captured()) : std::nullopt;
        }
    }
    return std::nullopt;
}

// Toutes les cellules d'une ligne lues comme nombres ; liste vide si l'une
// d'elles ne se lit pas.
QList<double> numbers(const QStringList& row)
{
    // All or nothing: one unreadable cell empties the result. Callers then fail their size check
    // and show the row.
    QList<double> values;
    for (const QString& cell : row) {
        const auto value = frenchNumber(cell);
        if (!value)
            return {};
        values << *value;
    }
    return values;
}

// The tolerance is inclusive: a difference exactly equal to it passes.
bool within(double actual, double expected, double tolerance) { return std::abs(actual - expected) <= tolerance; }

// Cells joined with " | " to name the offending row in failure messages.
QString describeRow(const QStringList& row) { return row.join(QStringLiteral(" | ")); }

// Texte visible d'une page hors figures SVG et feuilles de style, nœud par
// nœud, avec le nom de l'élément qui le contient ; `inCode` dit si le nœud
// est dans un <code>.
struct TextNode {
    // Text of one character token, untrimmed.
    QString text;
    // Line where the reader stands after the token, shown in failure messages.
    qint64 line = 0;
    bool inCode = false;
};

QList<TextNode> visibleText(const QString& html)
{
    QList<TextNode> nodes;
    QXmlStreamReader xml(html);
    // open is a stack of enclosing element names. Tests with contains look at every ancestor, not
    // just the parent. So text anywhere below an <svg>, <style> or <head> is skipped, and text
    // anywhere below a <code> is marked inCode.
    QStringList open;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement())
            open << xml.name().toString();
        else if (xml.isEndElement())
            open.removeLast();
        else if (xml.isCharacters() && !xml.isWhitespace() && !open.contains(QLatin1String("svg"))
                 && !open.contains(QLatin1String("style")) && !open.contains(QLatin1String("head")))
            nodes << TextNode{xml.text().toString(), xml.lineNumber(), open.contains(QLatin1String("code"))};
    }
    return nodes;
}

// Règles CSS du bloc « @media print » de la feuille de style de la page.
QString printRules(const QString& html)
{
    // Only the first "@media print" in the raw page text is used.
    const qsizetype start = html.indexOf(QLatin1String("@media print"));
    if (start < 0)
        return {};
    int depth = 0;
    // Braces are counted from the first "{" after it, so inner rule blocks are included. "@media
    // print { kbd.pat { background:#fff } }" goes 1, 2, 1, 0 and returns the whole block. If the
    // braces never balance, the result is empty.
    for (qsizetype i = html.indexOf(QLatin1Char('{'), start); i < html.size(); ++i) {
        if (html.at(i) == QLatin1Char('{'))
            ++depth;
        else if (html.at(i) == QLatin1Char('}') && --depth == 0)
            return html.mid(start, i - start + 1);
    }
    return {};
}

// Pressions que le testeur peut afficher à l'atmosphère : chaque tirage du
// modèle, tel que l'afficheur l'écrit.
bool isAtmosphereTheTesterShows(double shown)
{
    using namespace barosim;
    // Every draw from drawLow to drawHigh, inclusive, is formatted exactly as the display writes
    // it. Each is then read back with std::stod, which is why '.' is the separator here.
    for (int a = population::drawLow; a <= population::drawHigh; ++a) {
        const std::string text
            = formatFixed(population::atmosphere(a), pressureFormat.precision, pressureFormat.digits, '.');
        // 0.001 is well below the 0.01 step between two displayed values. So 1012.42 matches only
        // a draw shown as 1012.42.
        if (std::abs(std::stod(text) - shown) < 0.001)
            return true;
    }
    return false;
}

// Lignes du modèle de tableau, cellules séparées.
QList<QStringList> csvRows()
{
    // A missing or non-UTF-8 template gives no rows. Callers then fail on an empty list or an
    // empty header.
    const auto text = readUtf8(kCsvTemplate);
    QList<QStringList> rows;
    if (!text)
        return rows;
    // Lines end with LF or CRLF. Blank lines are dropped, so line numbers used by csvSeries count
    // non-blank lines only.
    for (const QString& line : text->split(QRegularExpression(QStringLiteral("\\r?\\n")))) {
        if (!line.trimmed().isEmpty())
            rows << line.split(QLatin1Char(';'));
    }
    return rows;
}

// En-tête de la colonne du modèle désignée par sa lettre de tableur (A, B, …).
QString csvHeader(const QList<QStringList>& rows, QChar column)
{
    // Column letter to index: 'A' gives 0 and 'C' gives 2. A letter past the header, or a missing
    // template, gives an empty string.
    const int index = column.unicode() - 'A';
    return rows.isEmpty() || index < 0 || index >= rows.first().size() ? QString() : rows.first().at(index);
}

// Première cellule (nom de la série) de la ligne de tableur donnée (1 = en-tête).
QString csvSeries(const QList<QStringList>& rows, int line)
{
    return line >= 1 && line <= rows.size() ? rows.at(line - 1).first() : QString();
}

} // namespace

// Each _data slot builds one test row per file, and the slot of the same name then runs once per
// row.
class TstDocuments : public QObject {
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
    void csvTemplateKeepsWhatIsReadForEachSensor();
    void spreadsheetInstructionsMatchTemplate_data();
    void spreadsheetInstructionsMatchTemplate();
    void ressourcesFolderIsUsable();
    void pagesHoldTogetherInPrintAndCopy_data();
    void pagesHoldTogetherInPrintAndCopy();
    void atmosphericPressuresAreOnesTheTesterShows_data();
    void atmosphericPressuresAreOnesTheTesterShows();
    void printedGridsAreUsable();
};

// Besides the course pages, every .htm or .html found under Ressources/ is checked, so a new page
// there is tested without touching this list.
void TstDocuments::pagesAreSelfContainedFrenchXhtml_data()
{
    QTest::addColumn<QString>("relative");
    for (const QString& page : courseDocuments())
        QTest::newRow(qPrintable(page)) << page;
    for (const QString& page : ressourcesFiles({QStringLiteral("htm"), QStringLiteral("html")}))
        QTest::newRow(qPrintable(page)) << page;
}

void TstDocuments::pagesAreSelfContainedFrenchXhtml()
{
    QFETCH(QString, relative);
    QString why;
    const auto text = readUtf8(relative, &why);
    QVERIFY2(text, qPrintable(why));

    // Leading whitespace is tolerated and the doctype is compared without regard to case.
    QVERIFY2(text->trimmed().startsWith(QLatin1String("<!DOCTYPE html>"), Qt::CaseInsensitive),
             "la page doit commencer par <!DOCTYPE html>");
    const PageReport report = inspectPage(*text);
    // All problems found by inspectPage are shown together, one per line.
    QVERIFY2(report.problems.isEmpty(), qPrintable(report.problems.join(QStringLiteral("\n"))));
    QVERIFY2(!report.title.isEmpty(), "le <title> de la page est absent ou vide");
    // An empty rootLang means the root has no plain lang attribute.
    QCOMPARE(report.rootLang, QStringLiteral("fr"));
    QVERIFY2(report.utf8Charset, "il manque <meta charset=\"utf-8\" />");
}

void TstDocuments::sensorNoticeGivesNominalCharacteristic()
{
    const auto html = readUtf8(kSensorNotice);
    QVERIFY(html);
    const QString text = plainSpaces(*html);
    using namespace barosim;
    // Figures are formatted with barosim::frenchNumber at the given number of decimals. The
    // searched strings are thus exactly what the model's French formatting writes.
    const auto figure
        = [](long double value, int decimals) { return QString::fromStdString(frenchNumber(value, decimals)); };
    // Each value must appear literally, followed by one ordinary space and its unit: both ends of
    // the range in volts and millibars, the full scale, and the sensitivity in mV/mbar.
    for (const QString& shown : {figure(datasheet::nominalVoltage(datasheet::rangeLow), 3) + QStringLiteral(" V"),
                                 figure(datasheet::nominalVoltage(datasheet::rangeHigh), 3) + QStringLiteral(" V"),
                                 figure(datasheet::rangeLow, 0) + QStringLiteral(" mbar"),
                                 figure(datasheet::rangeHigh, 0) + QStringLiteral(" mbar"),
                                 figure(datasheet::fullScale(), 3) + QStringLiteral(" V"),
                                 figure(datasheet::sensitivity() * 1000, 0) + QStringLiteral(" mV/mbar")})
        QVERIFY2(text.contains(shown), qPrintable(shown));
    // U = a × P − b, a et b ceux du modèle, écrits sans zéro inutile.
    const auto trimmed = [](QString number) {
        // Trailing zeros and then a bare comma are removed, but only from a number holding a
        // comma. "0,004500" becomes "0,0045" and "2,000" becomes "2", while "100" is left alone.
        while (number.contains(QLatin1Char(','))
               && (number.endsWith(QLatin1Char('0')) || number.endsWith(QLatin1Char(','))))
            number.chop(1);
        return number;
    };
    // Any spacing is allowed around =, × and the minus, written as a hyphen or U+2212. The
    // lookahead stops a longer number from matching by its prefix: b written "0,1" does not accept
    // "0,15". b is minus the model voltage at zero pressure.
    const QRegularExpression equation(
        QStringLiteral("U\\s*=\\s*%1\\s*×\\s*P\\s*[\\x{2212}-]\\s*%2(?![\\d,])")
            .arg(QRegularExpression::escape(trimmed(figure(datasheet::sensitivity(), 6))),
                 QRegularExpression::escape(trimmed(figure(-datasheet::nominalVoltage(0), 6)))));
    QVERIFY2(equation.match(text).hasMatch(), "l'équation de la caractéristique nominale est absente");

    // Tableau des points nominaux : chaque tension doit être sur la droite,
    // et les deux extrémités de l'étendue de mesure doivent y figurer.
    const QList<QStringList> rows = numericRows(*html, QStringLiteral("valeurs-nominales"));
    // At least five numeric rows must survive numericRows, so headers do not count.
    QVERIFY2(rows.size() >= 5, "tableau « valeurs-nominales » absent ou trop court");
    QList<double> pressures;
    for (const QStringList& row : rows) {
        const QList<double> v = numbers(row);
        QVERIFY2(v.size() == 2, qPrintable(describeRow(row)));
        // Each voltage must lie within half a millivolt of the model: it must be the model value
        // correctly rounded to three decimals.
        QVERIFY2(within(v[1], nominalVoltage(v[0]), kHalfMillivolt), qPrintable(describeRow(row)));
        pressures << v[0];
    }
    // Both ends of the measuring range, 200 and 1050 mbar, must be rows of the table.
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
    for (const QStringList& row : rows) {
        const QString where = describeRow(row);
        const QList<double> v = numbers(row);
        QVERIFY2(v.size() == 6, qPrintable(where));
        // The six columns are read in document order, so a reordered table fails on the arithmetic
        // below.
        const double p = v[0], uNom = v[1], uMes = v[2], gap = v[3], gapFullScale = v[4], gapReading = v[5];
        QVERIFY2(within(uNom, nominalVoltage(p), kHalfMillivolt), qPrintable(where));
        // The gap is checked against the voltages as printed, not unrounded ones, so it must be
        // their exact difference.
        QVERIFY2(within(gap, uMes - uNom, 1e-9), qPrintable(where));
        // Percent of full scale uses the absolute gap and must be right to two decimals. With a 4
        // V full scale, a gap of 0.012 V gives 0.30 %.
        QVERIFY2(within(gapFullScale, std::abs(gap) / kFullScaleV * 100.0, 0.005 + 1e-9), qPrintable(where));
        // Percent of the reading keeps the gap's sign and divides by the nominal voltage.
        QVERIFY2(within(gapReading, gap / uNom * 100.0, 0.005 + 1e-9), qPrintable(where));
        largestGap = std::max(largestGap, std::abs(gap));
    }
    const auto stated = numberInElement(*html, QStringLiteral("resultat-precision"));
    QVERIFY2(stated, "résultat « resultat-precision » introuvable");
    // The stated result must be the largest absolute gap over full scale, in percent, to two
    // decimals.
    QVERIFY2(
        within(*stated, largestGap / kFullScaleV * 100.0, 0.005 + 1e-9),
        qPrintable(
            QStringLiteral("résultat annoncé %1 %, attendu %2 %").arg(*stated).arg(largestGap / kFullScaleV * 100.0)));
}

void TstDocuments::linearityExampleIsCorrect()
{
    const auto html = readUtf8(kLinearitySheet);
    QVERIFY(html);
    // Colonnes : P, U mesurée, U droite de régression, écart, U droite des extrémités, écart.
    const QList<QStringList> rows = numericRows(*html, QStringLiteral("exemple-ecarts"));
    QVERIFY2(rows.size() >= 3, "tableau « exemple-ecarts » absent ou trop court");

    // Rows are kept for a second pass once both lines are known. xs holds pressures and ys
    // measured voltages.
    QList<QList<double>> table;
    QList<double> xs, ys;
    for (const QStringList& row : rows) {
        const QList<double> v = numbers(row);
        QVERIFY2(v.size() == 6, qPrintable(describeRow(row)));
        table << v;
        xs << v[0];
        ys << v[1];
    }
    // Ordinary least squares: slope = Σ(x−x̄)(y−ȳ) / Σ(x−x̄)², offset = ȳ − slope·x̄. If every
    // pressure is the same, sxx is zero and the checks below fail.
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
    // The end-point line joins the first and last rows in document order, not the lowest and
    // highest pressures, so the table's order matters.
    const double endSlope = (ys.last() - ys.first()) / (xs.last() - xs.first());
    const double endOffset = ys.first() - endSlope * xs.first();

    const auto statedSlope = numberInElement(*html, QStringLiteral("pente"));
    const auto statedOffset = numberInElement(*html, QStringLiteral("ordonnee"));
    QVERIFY2(statedSlope && statedOffset, "pente ou ordonnée à l'origine introuvable");
    // 5e-7 is half a unit of the sixth decimal, so the stated slope must be right to six decimals.
    QVERIFY2(within(*statedSlope, slope, 5e-7), qPrintable(QString::number(slope, 'g', 10)));
    // The stated intercept must be right to the millivolt.
    QVERIFY2(within(*statedOffset, offset, kHalfMillivolt), qPrintable(QString::number(offset, 'g', 10)));

    double largestRegression = 0.0, largestEnds = 0.0;
    for (qsizetype i = 0; i < table.size(); ++i) {
        const QString where = describeRow(rows.at(i));
        const QList<double>& v = table.at(i);
        const double p = v[0], u = v[1], uLine = v[2], gap = v[3], uEnds = v[4], gapEnds = v[5];
        QVERIFY2(within(uLine, slope * p + offset, kHalfMillivolt), qPrintable(where));
        // As in the precision sheet, both gaps must equal the printed voltages' differences
        // exactly.
        QVERIFY2(within(gap, u - uLine, 1e-9), qPrintable(where));
        QVERIFY2(within(uEnds, endSlope * p + endOffset, kHalfMillivolt), qPrintable(where));
        QVERIFY2(within(gapEnds, u - uEnds, 1e-9), qPrintable(where));
        largestRegression = std::max(largestRegression, std::abs(gap));
        largestEnds = std::max(largestEnds, std::abs(gapEnds));
    }
    const auto regressionResult = numberInElement(*html, QStringLiteral("resultat-linearite"));
    const auto endsResult = numberInElement(*html, QStringLiteral("resultat-extremites"));
    QVERIFY2(regressionResult && endsResult, "résultats de l'exemple introuvables");
    // Both results are the largest absolute gap of each line as percent of full scale, to two
    // decimals.
    QVERIFY(within(*regressionResult, largestRegression / kFullScaleV * 100.0, 0.005 + 1e-9));
    QVERIFY(within(*endsResult, largestEnds / kFullScaleV * 100.0, 0.005 + 1e-9));
}

// Les façons d'écrire les constantes des lois des capteurs autres que celui
// de la notice, tirées du modèle : pentes et ordonnées des segments (ou
// coefficients de la parabole) avec les décimales qui les distinguent, et
// pentes en fraction (17/3000) quand elles en sont une simple.
QStringList lawTelltales()
{
    using namespace barosim;
    QStringList telltales;
    // Formats |value| at count decimals and drops trailing zeros. The text is kept only if at
    // least three significant digits remain. "0,0056667" keeps "56667", while "0,370" becomes
    // "0,37" with two digits and is dropped.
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
    // Looks for the smallest denominator from 2 to 5000 that makes value×d an integer n ≥ 1, and
    // stops at the first hit. Only denominators above 100 are recorded, as "n/d", plus "P/d" when
    // n is 1. So 17/3000 gives "17/3000", while 0.5 stops at d = 2 and records nothing.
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
    // Every sensor from 1 to sensorCount is scanned except the reference sensor, whose law the
    // notice gives openly.
    for (int sensor = 1; sensor <= sensorCount; ++sensor) {
        if (sensor == datasheet::referenceSensor)
            continue;
        const SensorKey key = computeSensorKey(sensor);
        for (const Segment& segment : key.segments) {
            // A slope the notice shares says nothing of this law.
            if (std::fabs(segment.slope - datasheet::sensitivity()) < 1e-12L)
                continue;
            // Slopes are written with seven decimals and offsets with three.
            decimals(segment.slope, 7);
            decimals(segment.offset, 3);
            fraction(segment.slope, QStringLiteral("P"));
        }
        // A law without segments is a parabola. Its first coefficient is scaled by 1e7 before
        // formatting, and the second is written with seven decimals and tried as a fraction.
        if (key.segments.empty()) {
            decimals(key.parabola[0] * 1e7L, 3);
            decimals(key.parabola[1], 7);
            fraction(key.parabola[1], QStringLiteral("P"));
        }
    }
    // Duplicates shared between laws are removed, so each form is searched once.
    telltales.removeAll(QString());
    telltales.removeDuplicates();
    return telltales;
}

void TstDocuments::sensorLawsAreNotDisclosed_data()
{
    QTest::addColumn<QString>("relative");
    for (const QString& page : courseDocuments())
        QTest::newRow(qPrintable(page)) << page;
    for (const QString& file :
         ressourcesFiles({QStringLiteral("htm"), QStringLiteral("html"), QStringLiteral("txt"), QStringLiteral("csv")}))
        QTest::newRow(qPrintable(file)) << file;
}

void TstDocuments::sensorLawsAreNotDisclosed()
{
    // Constantes des lois des capteurs n°2 à 5, que les élèves doivent
    // retrouver eux-mêmes : aucune ne doit apparaître, quelle que soit la
    // façon de l'écrire (virgule ou point, espaces ou non).
    static const QStringList telltales = lawTelltales();

    QFETCH(QString, relative);
    QString why;
    const auto text = readUtf8(relative, &why);
    QVERIFY2(text, qPrintable(why));
    // All whitespace is stripped from the file, so a number split by spaces or a line break, as in
    // "17 / 3000", still matches.
    QString compact;
    for (const QChar c : *text) {
        if (!c.isSpace())
            compact += c;
    }
    for (const QString& telltale : telltales) {
        // Each form is also searched with a decimal point. Fractions have no comma, so both forms
        // are the same for them.
        QString withPoint = telltale;
        withPoint.replace(QLatin1Char(','), QLatin1Char('.'));
        for (const QString& form : {telltale, withPoint})
            QVERIFY2(!compact.contains(form), qPrintable(QStringLiteral("« %1 » trouvé dans %2").arg(form, relative)));
    }
}

void TstDocuments::csvTemplateOpensInFrenchSpreadsheet()
{
    QString why;
    const auto text = readUtf8(kCsvTemplate, &why);
    QVERIFY2(text, qPrintable(why));
    QStringList lines = text->split(QRegularExpression(QStringLiteral("\\r?\\n")));
    // A final newline leaves empty trailing lines, and they are dropped before the length check.
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    // At least ten lines in all, header included.
    QVERIFY2(lines.size() >= 10, "modèle de tableau trop court");

    const QStringList header = lines.first().split(QLatin1Char(';'));
    // A header that does not split on semicolons yields one cell and fails here.
    QVERIFY2(header.size() >= 6, "l'en-tête doit être séparé par des points-virgules");
    // Index of the first header cell containing the label, ignoring case; -1 when none does.
    const auto column = [&header](const QString& label) {
        for (qsizetype i = 0; i < header.size(); ++i) {
            if (header.at(i).contains(label, Qt::CaseInsensitive))
                return i;
        }
        return qsizetype(-1);
    };
    // Each of the five sensors needs a column. The pressure column is required, while the nominal
    // voltage column is optional.
    for (int n = 1; n <= 5; ++n)
        QVERIFY2(column(QStringLiteral("capteur n°%1").arg(n)) >= 0,
                 qPrintable(QStringLiteral("colonne du capteur n°%1").arg(n)));
    const qsizetype pressureColumn = column(QStringLiteral("Pression"));
    const qsizetype nominalColumn = column(QStringLiteral("nominale"));
    QVERIFY2(pressureColumn >= 0, "colonne des pressions absente");

    // A cell that is just a number with a decimal point, such as "0.512", fails. Text that merely
    // holds a point is not matched.
    static const QRegularExpression pointDecimal(QStringLiteral("^\\s*[+-]?\\d*\\.\\d+\\s*$"));
    QHash<int, int> pressureCount;
    int commaValues = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList cells = lines.at(i).split(QLatin1Char(';'));
        // Every data line must have exactly as many cells as the header, so a stray trailing ";"
        // fails.
        QVERIFY2(cells.size() == header.size(),
                 qPrintable(QStringLiteral("ligne %1 : %2 cellules au lieu de %3")
                                .arg(i + 1)
                                .arg(cells.size())
                                .arg(header.size())));
        for (const QString& cell : cells) {
            QVERIFY2(!pointDecimal.match(cell).hasMatch(),
                     qPrintable(QStringLiteral("ligne %1 : « %2 » utilise un point décimal").arg(i + 1).arg(cell)));
            // Counts cells that hold a comma and read as numbers. At least one must exist, so the
            // template shows the decimal comma.
            if (cell.contains(QLatin1Char(',')) && frenchNumber(cell))
                ++commaValues;
        }
        // Lines whose pressure cell does not read as a number are skipped by the counts below.
        const auto pressure = frenchNumber(cells.at(pressureColumn));
        if (!pressure)
            continue;
        // Counts are keyed by the rounded pressure, so 999.6 counts toward 1000.
        ++pressureCount[qRound(*pressure)];
        if (nominalColumn >= 0) {
            const auto nominal = frenchNumber(cells.at(nominalColumn));
            // A filled nominal voltage must match the model for that line's pressure to the
            // millivolt.
            if (nominal)
                QVERIFY2(within(*nominal, nominalVoltage(*pressure), kHalfMillivolt), qPrintable(lines.at(i)));
        }
    }
    QVERIFY2(commaValues > 0, "aucune valeur d'exemple écrite avec une virgule décimale");
    // Une série descendante de 1000 à 200 mbar, puis au moins une série répétée.
    for (int p = 1000; p >= 200; p -= 100)
        QVERIFY2(pressureCount.value(p) >= 2,
                 qPrintable(QStringLiteral("%1 mbar doit figurer dans au moins deux séries").arg(p)));
}

void TstDocuments::csvTemplateKeepsWhatIsReadForEachSensor()
{
    // Les méthodes partent de la pression réellement affichée : pour chaque
    // capteur, le modèle a une colonne de pression lue suivie de sa tension.
    const QList<QStringList> rows = csvRows();
    QVERIFY(!rows.isEmpty());
    const QStringList header = rows.first();
    for (int n = 1; n <= 5; ++n) {
        const QString sensor = QStringLiteral("capteur n°%1").arg(n);
        // Finds the first header that starts with "P lue" and names this sensor and "(mbar)".
        const auto pressure = std::find_if(header.cbegin(), header.cend(), [&sensor](const QString& h) {
            return h.startsWith(QLatin1String("P lue")) && h.contains(sensor) && h.contains(QLatin1String("(mbar)"));
        });
        QVERIFY2(pressure != header.cend(), qPrintable(QStringLiteral("pression lue du %1").arg(sensor)));
        // The very next column must start with "U " and name the same sensor and "(V)".
        const qsizetype next = pressure - header.cbegin() + 1;
        QVERIFY2(next < header.size() && header.at(next).startsWith(QLatin1String("U "))
                     && header.at(next).contains(sensor) && header.at(next).contains(QLatin1String("(V)")),
                 qPrintable(QStringLiteral("tension du %1 à côté de sa pression").arg(sensor)));
    }
}

void TstDocuments::spreadsheetInstructionsMatchTemplate_data()
{
    QTest::addColumn<QString>("relative");
    QTest::newRow("precision sheet") << kPrecisionSheet;
    QTest::newRow("linearity sheet") << kLinearitySheet;
}

void TstDocuments::spreadsheetInstructionsMatchTemplate()
{
    // Les formules données en exemple doivent viser, dans le modèle de
    // tableau tel qu'il s'ouvre, les pressions lues et les tensions d'un même
    // capteur sur les lignes de la série descendante.
    QFETCH(QString, relative);
    const auto html = readUtf8(relative);
    QVERIFY(html);
    const QList<QStringList> rows = csvRows();
    // Text inside <code> is gathered one node per line, and only there are references looked for.
    QString formulas;
    for (const TextNode& node : visibleText(*html)) {
        if (node.inCode)
            formulas += node.text + QLatin1Char('\n');
    }
    // A1-style references: one capital letter, then digits, as whole words. "=B3-C3" yields B3 and
    // C3.
    static const QRegularExpression reference(QStringLiteral("\\b([A-Z])(\\d+)\\b"));
    // Passes when at least one gathered line starts with "=" and holds no whitespace up to its
    // end.
    static const QRegularExpression function(QStringLiteral("^=\\S*$"), QRegularExpression::MultilineOption);
    int checked = 0;
    for (const auto& match : reference.globalMatch(formulas)) {
        // The column letter is resolved against the template's header row. A column beyond the
        // template gives an empty header and is skipped.
        const QString header = csvHeader(rows, match.captured(1).at(0));
        const int line = match.captured(2).toInt();
        if (header.isEmpty())
            continue; // colonne de calcul ajoutée par l'élève
        // Referenced columns must be sensor n°1's read pressure or its voltage.
        QVERIFY2(header.startsWith(QStringLiteral("P lue capteur n°1"))
                     || header.startsWith(QStringLiteral("U capteur n°1")),
                 qPrintable(QStringLiteral("%1 désigne « %2 »").arg(match.captured(), header)));
        // The referenced row must belong to the "Descente" series. B3 looks at the first cell of
        // the template's third line.
        QVERIFY2(csvSeries(rows, line) == QLatin1String("Descente"),
                 qPrintable(QStringLiteral("%1 : la ligne %2 est « %3 »")
                                .arg(match.captured())
                                .arg(line)
                                .arg(csvSeries(rows, line))));
        ++checked;
    }
    // At least two references must have been checked, so a page without formulas in <code> fails.
    QVERIFY2(checked >= 2, "aucune formule de tableur trouvée dans un <code>");
    QVERIFY2(function.match(formulas).hasMatch(), "chaque formule seule dans son <code>, sans « ; » final");
}

// Reuses the page list of the first test: course pages plus Ressources HTML.
void TstDocuments::pagesHoldTogetherInPrintAndCopy_data() { pagesAreSelfContainedFrenchXhtml_data(); }

void TstDocuments::pagesHoldTogetherInPrintAndCopy()
{
    QFETCH(QString, relative);
    const auto html = readUtf8(relative);
    QVERIFY(html);

    // Identifiants uniques : les liens du sommaire et les motifs SVG en dépendent.
    QSet<QString> ids;
    // ids are found in the raw text, with double quotes and a whitespace before "id", including
    // those inside SVG. A duplicate fails at its second occurrence.
    static const QRegularExpression idAttribute(QStringLiteral("\\sid=\"([^\"]*)\""));
    for (const auto& match : idAttribute.globalMatch(*html)) {
        QVERIFY2(!ids.contains(match.captured(1)),
                 qPrintable(QStringLiteral("id « %1 » en double").arg(match.captured(1))));
        ids << match.captured(1);
    }

    // Un nombre et son unité, ou les guillemets et leur contenu, ne se séparent
    // pas en fin de ligne ; une formule de tableur se copie sans la ponctuation
    // de la phrase.
    static const QRegularExpression breakableUnit(
        QStringLiteral("\\d (mV/mbar|V/mbar|mbar|mV|V|%|hPa|kPa|Pa|bar|mmHg|°C|mA|ms|kΩ|MΩ|Ω|mm|s)(?!\\p{L})"));
    // Guillemets must hold their content with a non-breaking space. An ordinary space after « or
    // before » fails.
    static const QRegularExpression breakableQuote(QStringLiteral("« | »"));
    // Formula starts such as "=SOMME(" or "=0,005*" are allowed only in text below a <code>.
    static const QRegularExpression formula(QStringLiteral("=[A-Z.]*\\(|=0,005\\*"));
    for (const TextNode& node : visibleText(*html)) {
        const QString where = QStringLiteral("ligne %1 : « %2 »").arg(node.line).arg(node.text.simplified());
        QVERIFY2(!breakableUnit.match(node.text).hasMatch(), qPrintable(where));
        QVERIFY2(!breakableQuote.match(node.text).hasMatch(), qPrintable(where));
        QVERIFY2(node.inCode || !formula.match(node.text).hasMatch(), qPrintable(where));
    }

    // À l'impression la touche rouge « P.at » garde un texte lisible : fond
    // blanc et texte foncé, comme les autres touches.
    const QString print = printRules(*html);
    QVERIFY2(!print.isEmpty(), "pas de styles d'impression (@media print)");
    // The raw text must hold exactly kbd class="pat", written with double quotes.
    if (html->contains(QLatin1String("kbd class=\"pat\""))) {
        // The first kbd.pat rule inside the print block is checked.
        static const QRegularExpression patRule(QStringLiteral("kbd\\.pat\\s*\\{([^}]*)\\}"));
        const auto rule = patRule.match(print);
        QVERIFY2(rule.hasMatch(), "pas de règle d'impression pour kbd.pat");
        // The rule must set "background:" to #fff.
        QVERIFY2(rule.captured(1).contains(QRegularExpression(QStringLiteral("background:\\s*#fff"))),
                 qPrintable(rule.captured()));
        // A plain "color:" set to #fff is refused. The prefix keeps "background-color:#fff" from
        // counting as a text colour.
        QVERIFY2(!rule.captured(1).contains(QRegularExpression(QStringLiteral("(^|[^-])color:\\s*#fff"))),
                 qPrintable(rule.captured()));
    }
}

void TstDocuments::atmosphericPressuresAreOnesTheTesterShows_data()
{
    QTest::addColumn<QString>("relative");
    QTest::newRow("tester notice") << kTesterNotice;
    QTest::newRow("assignment") << kAssignment;
    QTest::newRow("precision sheet") << kPrecisionSheet;
    QTest::newRow("linearity sheet") << kLinearitySheet;
    QTest::newRow("pressure units sheet") << QStringLiteral("Ressources/fiches/rappels unités de pression.htm");
}

void TstDocuments::atmosphericPressuresAreOnesTheTesterShows()
{
    // Toute pression d'exemple à deux décimales dans la plage de
    // l'atmosphère, afficheurs dessinés compris, doit être une valeur que le
    // testeur peut montrer (1012,42 ou 1012,63, jamais 1012,48).
    QFETCH(QString, relative);
    const auto html = readUtf8(relative);
    QVERIFY(html);
    // An integer part from 980 to 1039 with exactly two decimals after a comma, not part of a
    // longer number. "1012,42" gives 1012 and 42.
    static const QRegularExpression pressure(QStringLiteral("(?<![\\d,])(9[89]\\d|10[0-3]\\d),(\\d\\d)(?![\\d,])"));
    int seen = 0;
    for (const auto& match : pressure.globalMatch(plainSpaces(*html))) {
        // 1012 + 42/100.0 gives 1012.42. For 1013,25 the sum is exact in binary, so the equality
        // below holds.
        const double value = match.captured(1).toDouble() + match.captured(2).toDouble() / 100.0;
        // 1013,25 mbar is the standard atmosphere, quoted as a constant, not a reading.
        if (value < 989.8 || value > 1030.0 || value == 1013.25)
            continue;
        ++seen;
        QVERIFY2(isAtmosphereTheTesterShows(value), qPrintable(match.captured()));
    }
    // Only the tester notice must hold at least one such pressure; the other pages may have none.
    if (relative == kTesterNotice)
        QVERIFY2(seen > 0, "la notice du testeur donne un exemple de pression atmosphérique");
}

void TstDocuments::printedGridsAreUsable()
{
    const QString relative = QStringLiteral("Ressources/fiches/papier millimétré.htm");
    const auto html = readUtf8(relative);
    QVERIFY(html);

    // Chaque grille imprimée porte sa ligne de nom.
    QXmlStreamReader xml(*html);
    int grids = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        // Figures are those whose class contains "grille-imprimable". The whole figure text, SVG
        // labels included, is searched for "Nom".
        if (xml.isStartElement() && xml.name() == QLatin1String("figure")
            && xml.attributes().value(QLatin1String("class")).contains(QLatin1String("grille-imprimable"))) {
            ++grids;
            const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            QVERIFY2(text.contains(QLatin1String("Nom")),
                     qPrintable(QStringLiteral("grille %1 sans ligne de nom").arg(grids)));
        }
    }
    QVERIFY(grids >= 2);

    // Carreaux carrés.
    static const QRegularExpression pattern(QStringLiteral("<pattern [^>]*width=\"([\\d.]+)\" height=\"([\\d.]+)\""));
    int patterns = 0;
    for (const auto& match : pattern.globalMatch(*html)) {
        QCOMPARE(match.captured(2), match.captured(1));
        ++patterns;
    }
    QVERIFY(patterns >= 2);

    // Traits assez foncés pour rester visibles en niveaux de gris.
    static const QRegularExpression stroke(QStringLiteral("\\.(fine|moyenne)\\{stroke:#([0-9a-f]{6})"));
    int strokes = 0;
    for (const auto& match : stroke.globalMatch(*html)) {
        const uint rgb = match.captured(2).toUInt(nullptr, 16);
        // Luma with the 0.299, 0.587, 0.114 weights, on a 0 to 1 scale. #999999 gives 153/255 =
        // 0.6 and passes; #bbbbbb gives about 0.733 and fails.
        const double luma = (0.299 * (rgb >> 16) + 0.587 * ((rgb >> 8) & 0xff) + 0.114 * (rgb & 0xff)) / 255.0;
        QVERIFY2(luma <= 0.65, qPrintable(match.captured()));
        ++strokes;
    }
    QVERIFY(strokes >= 2);

    // L'échelle des écarts est laissée à graduer : ils dépassent ±100 mV.
    const qsizetype gaps = html->indexOf(QStringLiteral("<title>Grille pour tracer les écarts</title>"));
    QVERIFY(gaps >= 0);
    const QString gapsGrid = html->mid(gaps, html->indexOf(QLatin1String("</svg>"), gaps) - gaps);
    // Any end-anchored text label containing a digit counts as a printed graduation of the
    // vertical axis.
    static const QRegularExpression verticalLabel(QStringLiteral("text-anchor=\"end\">[^<]*\\d"));
    QVERIFY2(!verticalLabel.match(gapsGrid).hasMatch(), "l'axe vertical des écarts est gradué d'avance");
}

void TstDocuments::ressourcesFolderIsUsable()
{
    const QDir ressources(dataPath(QStringLiteral("Ressources")));
    QVERIFY2(ressources.exists(), qPrintable(ressources.path()));

    QString why;
    // The readme must exist, decode as UTF-8 and hold more than whitespace.
    const auto readme = readUtf8(QStringLiteral("Ressources/lisez-moi.txt"), &why);
    QVERIFY2(readme, qPrintable(why));
    QVERIFY(!readme->trimmed().isEmpty());

    // Only direct subfolders are looked at. The file must sit directly in one of them, since
    // entryList does not recurse.
    const QStringList subfolders = ressources.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    const bool oneHoldsAFile = std::any_of(subfolders.cbegin(), subfolders.cend(), [&ressources](const QString& sub) {
        return !QDir(ressources.filePath(sub)).entryList(QDir::Files).isEmpty();
    });
    QVERIFY2(oneHoldsAFile, "Ressources/ doit contenir au moins un sous-dossier non vide");
}

// Runs the tests under a QCoreApplication with no GUI. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TstDocuments)
#include "tst_documents.moc"
