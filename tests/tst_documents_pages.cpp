// SPDX-License-Identifier: GPL-3.0-or-later
// Les pages pédagogiques livrées avec Barosim (notices, sujet, fiches méthodes
// du dossier aide/, pages du dossier Ressources/) : ouvertes par le simulateur
// et imprimées par les élèves, elles doivent être lisibles partout (UTF-8,
// XHTML bien formé, rien à charger de l'extérieur) et tenir à l'impression.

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

#include "CourseDocuments.h"
#include "FrenchText.h"

namespace {

// Namespace that both the root <html> and the page <title> must carry. Elements declared in
// another namespace fail these comparisons, such as the <title> of an inline SVG.
const QString xhtmlNs = QStringLiteral("http://www.w3.org/1999/xhtml");

// Filled by inspectPage in a single pass and read by the test afterwards. An empty problems list
// means the page passed. title and rootLang stay empty when the page lacks them, and the test
// turns that into its own failures.
struct PageReport {
    QStringList problems;
    QString title;
    QString rootLang;
    // Becomes true as soon as any meta element declares charset utf-8, with case ignored, so
    // "UTF-8" counts too.
    bool utf8Charset = false;
};

// Une valeur de style ou d'attribut qui ferait charger quelque chose d'extérieur.
bool loadsSomethingExternal(const QString& value)
{
    // The possessive quantifiers keep the engine from giving back the optional quote. So url('#g')
    // fails the lookahead at "#" and counts as internal, while url(img.png) or url( "x.svg")
    // matches. With a plain "?" the quote could be skipped, the lookahead would see the quote
    // instead of "#", and every quoted local reference would be flagged.
    static const QRegularExpression externalUrl(QStringLiteral("url\\(\\s*+['\"]?+\\s*+(?!#)"),
                                                QRegularExpression::CaseInsensitiveOption);
    // Any @import counts as external, whatever its target, with case ignored.
    return value.contains(QLatin1String("@import"), Qt::CaseInsensitive) || externalUrl.match(value).hasMatch();
}

// Analyse XML complète d'une page : bien formée, XHTML, en français, et sans
// aucune référence extérieure (ni script, ni feuille liée, ni image, ni lien).
PageReport inspectPage(const QString& text)
{
    // Compared against the lowercased local name, so <SCRIPT> is caught as well.
    static const QStringList forbiddenElements
        = {QStringLiteral("script"), QStringLiteral("link"),  QStringLiteral("iframe"), QStringLiteral("frame"),
           QStringLiteral("object"), QStringLiteral("embed"), QStringLiteral("base"),   QStringLiteral("img")};
    // Any of these attributes whose trimmed value does not start with "#" is reported, even an
    // empty href. Only in-page anchors pass.
    static const QStringList referenceAttributes
        = {QStringLiteral("href"), QStringLiteral("src"),    QStringLiteral("srcset"),    QStringLiteral("action"),
           QStringLiteral("data"), QStringLiteral("poster"), QStringLiteral("background")};

    PageReport report;
    QXmlStreamReader xml(text);
    bool seenRoot = false;
    // The loop stops at the end of input or at the first parse error. The error itself is reported
    // after the loop.
    while (!xml.atEnd()) {
        xml.readNext();
        // Every entity reference the reader hands back is a problem. Pages must therefore write
        // characters directly or as numeric references.
        if (xml.isEntityReference())
            report.problems << QStringLiteral("entité nommée &%1; à la ligne %2").arg(xml.name()).arg(xml.lineNumber());
        if (!xml.isStartElement())
            continue;

        const QString name = xml.name().toString();
        const QString where = QStringLiteral("<%1> ligne %2").arg(name).arg(xml.lineNumber());
        // The first start element met is the root, and only it goes through this check.
        if (!seenRoot) {
            seenRoot = true;
            if (name != QLatin1String("html") || xml.namespaceUri() != xhtmlNs)
                report.problems << QStringLiteral("l'élément racine doit être <html> dans l'espace de noms XHTML");
            // Only a plain lang attribute is read. A page carrying xml:lang alone leaves rootLang
            // empty.
            report.rootLang = xml.attributes().value(QLatin1String("lang")).toString();
        }
        if (forbiddenElements.contains(name.toLower()))
            report.problems << QStringLiteral("élément interdit %1").arg(where);

        // Each attribute of each element goes through three independent checks, so one attribute
        // can add several problems.
        for (const QXmlStreamAttribute& attribute : xml.attributes()) {
            const QString attrName = attribute.name().toString().toLower();
            const QString value = attribute.value().toString().trimmed();
            if (referenceAttributes.contains(attrName) && !value.startsWith(QLatin1Char('#')))
                report.problems << QStringLiteral("%1=\"%2\" pointe hors du document (%3)").arg(attrName, value, where);
            // Any attribute name beginning with "on" counts as an event handler.
            if (attrName.startsWith(QLatin1String("on")))
                report.problems << QStringLiteral("gestionnaire d'événement %1 (%2)").arg(attrName, where);
            // Catches url(...) inside style attributes as well as in reference values.
            if (loadsSomethingExternal(value))
                report.problems
                    << QStringLiteral("attribut %1 charge une ressource extérieure (%2)").arg(attrName, where);
        }

        if (name == QLatin1String("meta")
            && xml.attributes().value(QLatin1String("charset")).compare(QLatin1String("utf-8"), Qt::CaseInsensitive)
                == 0)
            report.utf8Charset = true;
        // readElementText consumes the element through its end tag. The stylesheet is therefore
        // checked as a whole, and the loop resumes after </style>.
        if (name == QLatin1String("style") && loadsSomethingExternal(xml.readElementText()))
            report.problems << QStringLiteral("feuille de style qui charge une ressource extérieure (%1)").arg(where);
        else if (name == QLatin1String("title") && xml.namespaceUri() == xhtmlNs && report.title.isNull())
            report.title = xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
    }
    // On error, the line and column are where the reader stopped.
    if (xml.hasError())
        report.problems << QStringLiteral("XML mal formé ligne %1, colonne %2 : %3")
                               .arg(xml.lineNumber())
                               .arg(xml.columnNumber())
                               .arg(xml.errorString());
    return report;
}

// Règles CSS du bloc « @media print » de la feuille de style de la page.
QString printRules(const QString& html)
{
    // Only the first "@media print" in the page is taken.
    const qsizetype start = html.indexOf(QLatin1String("@media print"));
    if (start < 0)
        return {};
    // depth counts braces from the block's own "{", and the block ends when depth returns to zero.
    // Example: "@media print { kbd.pat { x } }" goes 1, 2, 1, 0, so the text from "@" through the
    // last "}" is returned.
    int depth = 0;
    for (qsizetype i = html.indexOf(QLatin1Char('{'), start); i < html.size(); ++i) {
        if (html.at(i) == QLatin1Char('{'))
            ++depth;
        else if (html.at(i) == QLatin1Char('}') && --depth == 0)
            return html.mid(start, i - start + 1);
    }
    // Braces that never balance give an empty string, which the test reports as missing print
    // styles.
    return {};
}

} // namespace

// Each _data slot feeds its namesake one row per page. The other two slots check fixed files.
class TstDocumentsPages : public QObject {
    Q_OBJECT

private slots:
    void pagesAreSelfContainedFrenchXhtml_data();
    void pagesAreSelfContainedFrenchXhtml();
    void ressourcesFolderIsUsable();
    void pagesHoldTogetherInPrintAndCopy_data();
    void pagesHoldTogetherInPrintAndCopy();
    void printedGridsAreUsable();
};

void TstDocumentsPages::pagesAreSelfContainedFrenchXhtml_data()
{
    QTest::addColumn<QString>("relative");
    // Row names are the relative paths, so a failure names its page. Course documents and every
    // .htm or .html file under Ressources are held to the same rules.
    for (const QString& page : courseDocuments())
        QTest::newRow(qPrintable(page)) << page;
    for (const QString& page : ressourcesFiles({QStringLiteral("htm"), QStringLiteral("html")}))
        QTest::newRow(qPrintable(page)) << page;
}

void TstDocumentsPages::pagesAreSelfContainedFrenchXhtml()
{
    QFETCH(QString, relative);
    QString why;
    // readUtf8 returns an empty optional and fills why when the page cannot be read.
    const auto text = readUtf8(relative, &why);
    QVERIFY2(text, qPrintable(why));

    // Leading whitespace and the case of the doctype are both ignored.
    QVERIFY2(text->trimmed().startsWith(QLatin1String("<!DOCTYPE html>"), Qt::CaseInsensitive),
             "la page doit commencer par <!DOCTYPE html>");
    const PageReport report = inspectPage(*text);
    // All problems are joined into one message, so a single run lists every fault of the page.
    QVERIFY2(report.problems.isEmpty(), qPrintable(report.problems.join(QStringLiteral("\n"))));
    QVERIFY2(!report.title.isEmpty(), "le <title> de la page est absent ou vide");
    // Exactly "fr" is required; a regional tag such as "fr-FR" fails.
    QCOMPARE(report.rootLang, QStringLiteral("fr"));
    QVERIFY2(report.utf8Charset, "il manque <meta charset=\"utf-8\" />");
}

// Same rows as the first test, so every page goes through both sets of checks.
void TstDocumentsPages::pagesHoldTogetherInPrintAndCopy_data() { pagesAreSelfContainedFrenchXhtml_data(); }

void TstDocumentsPages::pagesHoldTogetherInPrintAndCopy()
{
    QFETCH(QString, relative);
    const auto html = readUtf8(relative);
    QVERIFY(html);

    // Identifiants uniques : les liens du sommaire et les motifs SVG en dépendent.
    QSet<QString> ids;
    // The required whitespace before "id" keeps data-id and similar attributes out. Only
    // double-quoted values are seen, anywhere in the raw text, inline SVG included.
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
    // A plain space after « or before » is refused. A non-breaking or narrow space passes.
    static const QRegularExpression breakableQuote(QStringLiteral("« | »"));
    // A formula is recognised by "=" followed by capitals and dots, then "(", as in
    // "=MOYENNE.SI(", or by the literal "=0,005*".
    static const QRegularExpression formula(QStringLiteral("=[A-Z.]*\\(|=0,005\\*"));
    for (const TextNode& node : visibleText(*html)) {
        const QString where = QStringLiteral("ligne %1 : « %2 »").arg(node.line).arg(node.text.simplified());
        // Only an ordinary space between a digit and a unit fails. "5 mbar" is flagged, while a
        // non-breaking space in the same place passes. The lookahead lets "2 secondes" through
        // because its "s" is followed by a letter.
        QVERIFY2(!breakableUnit.match(node.text).hasMatch(), qPrintable(where));
        QVERIFY2(!breakableQuote.match(node.text).hasMatch(), qPrintable(where));
        // A formula is allowed inside <code> only.
        QVERIFY2(node.inCode || !formula.match(node.text).hasMatch(), qPrintable(where));
    }

    // À l'impression la touche rouge « P.at » garde un texte lisible : fond
    // blanc et texte foncé, comme les autres touches.
    const QString print = printRules(*html);
    // Every page needs print rules, even a page without the red key.
    QVERIFY2(!print.isEmpty(), "pas de styles d'impression (@media print)");
    // The key check runs only when the raw page contains this exact spelling of the attribute.
    if (html->contains(QLatin1String("kbd class=\"pat\""))) {
        // Captures the body of the first kbd.pat rule in the print block, up to its first "}".
        static const QRegularExpression patRule(QStringLiteral("kbd\\.pat\\s*\\{([^}]*)\\}"));
        const auto rule = patRule.match(print);
        QVERIFY2(rule.hasMatch(), "pas de règle d'impression pour kbd.pat");
        // "#ffffff" also passes, since "#fff" is its prefix.
        QVERIFY2(rule.captured(1).contains(QRegularExpression(QStringLiteral("background:\\s*#fff"))),
                 qPrintable(rule.captured()));
        // The "[^-]" guard lets background-color:#fff through while a bare color:#fff is refused.
        QVERIFY2(!rule.captured(1).contains(QRegularExpression(QStringLiteral("(^|[^-])color:\\s*#fff"))),
                 qPrintable(rule.captured()));
    }
}

void TstDocumentsPages::printedGridsAreUsable()
{
    const QString relative = QStringLiteral("Ressources/fiches/papier millimétré.htm");
    const auto html = readUtf8(relative);
    QVERIFY(html);

    // Chaque grille imprimée porte sa ligne de nom.
    QXmlStreamReader xml(*html);
    int grids = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        // The class is checked with contains, so a figure carrying several classes still counts.
        if (xml.isStartElement() && xml.name() == QLatin1String("figure")
            && xml.attributes().value(QLatin1String("class")).contains(QLatin1String("grille-imprimable"))) {
            ++grids;
            // Gathers the text of all descendants, so "Nom" may sit in a nested element. The
            // reader then continues after the figure.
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
        // The values are compared as strings, so "5" and "5.0" would differ. A pattern is only
        // seen when width is written before height.
        QCOMPARE(match.captured(2), match.captured(1));
        ++patterns;
    }
    QVERIFY(patterns >= 2);

    // Traits assez foncés pour rester visibles en niveaux de gris.
    static const QRegularExpression stroke(QStringLiteral("\\.(fine|moyenne)\\{stroke:#([0-9a-f]{6})"));
    int strokes = 0;
    for (const auto& match : stroke.globalMatch(*html)) {
        const uint rgb = match.captured(2).toUInt(nullptr, 16);
        // Uses the Rec. 601 weights to give a luminance between 0 and 1. #808080 gives 128/255 ≈
        // 0.50 and passes; #c0c0c0 gives about 0.75 and fails. Only six lowercase hex digits
        // written right after ".fine{stroke:" or ".moyenne{stroke:" are seen.
        const double luma = (0.299 * (rgb >> 16) + 0.587 * ((rgb >> 8) & 0xff) + 0.114 * (rgb & 0xff)) / 255.0;
        QVERIFY2(luma <= 0.65, qPrintable(match.captured()));
        ++strokes;
    }
    QVERIFY(strokes >= 2);

    // L'échelle des écarts est laissée à graduer : ils dépassent ±100 mV.
    const qsizetype gaps = html->indexOf(QStringLiteral("<title>Grille pour tracer les écarts</title>"));
    // The gaps grid is found by its SVG title text.
    QVERIFY(gaps >= 0);
    // The search is limited to that drawing, from its title to the next closing </svg>.
    const QString gapsGrid = html->mid(gaps, html->indexOf(QLatin1String("</svg>"), gaps) - gaps);
    // Right-anchored text holding a digit is what a pre-graduated vertical axis would show.
    static const QRegularExpression verticalLabel(QStringLiteral("text-anchor=\"end\">[^<]*\\d"));
    QVERIFY2(!verticalLabel.match(gapsGrid).hasMatch(), "l'axe vertical des écarts est gradué d'avance");
}

void TstDocumentsPages::ressourcesFolderIsUsable()
{
    // The failure message shows the resolved path.
    const QDir ressources(dataPath(QStringLiteral("Ressources")));
    QVERIFY2(ressources.exists(), qPrintable(ressources.path()));

    QString why;
    const auto readme = readUtf8(QStringLiteral("Ressources/lisez-moi.txt"), &why);
    QVERIFY2(readme, qPrintable(why));
    QVERIFY(!readme->trimmed().isEmpty());

    // Only direct subfolders are considered, and only visible files right inside them count. A
    // file in a deeper folder does not.
    const QStringList subfolders = ressources.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    const bool oneHoldsAFile = std::any_of(subfolders.cbegin(), subfolders.cend(), [&ressources](const QString& sub) {
        return !QDir(ressources.filePath(sub)).entryList(QDir::Files).isEmpty();
    });
    QVERIFY2(oneHoldsAFile, "Ressources/ doit contenir au moins un sous-dossier non vide");
}

QTEST_GUILESS_MAIN(TstDocumentsPages)
#include "tst_documents_pages.moc"
