// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Les documents pédagogiques livrés avec Barosim (aide/ et Ressources/), lus
// comme leurs tests les lisent : chemins, UTF-8 strict, texte visible, et la
// caractéristique nominale du modèle à laquelle comparer leurs chiffres.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringList>
#include <QXmlStreamReader>

#include <cmath>
#include <optional>

#include "Datasheet.h"

#ifndef BAROSIM_DATA_DIR
#error "BAROSIM_DATA_DIR doit désigner le dossier qui contient aide/ et Ressources/"
#endif

// Caractéristique nominale et pleine échelle, celles du modèle.
inline double nominalVoltage(double pressureMbar) { return double(barosim::datasheet::nominalVoltage(pressureMbar)); }
inline const double fullScaleV = double(barosim::datasheet::fullScale());
// Demi-unité du dernier chiffre affiché (tensions au millivolt).
inline constexpr double halfMillivolt = 0.0005 + 1e-9;

inline const QString sensorNotice = QStringLiteral("aide/capteur/notice capteur.htm");
inline const QString testerNotice = QStringLiteral("aide/testeur/testeur.htm");
inline const QString assignment = QStringLiteral("aide/travail/travail.htm");
inline const QString precisionSheet = QStringLiteral("aide/methode erreur/erreur precision.htm");
inline const QString linearitySheet = QStringLiteral("aide/methode erreur/erreur linearite.htm");
inline const QString csvTemplate = QStringLiteral("Ressources/tableau de mesures.csv");

inline QStringList courseDocuments() { return {sensorNotice, testerNotice, assignment, precisionSheet, linearitySheet}; }

inline QString dataPath(const QString& relative) { return QDir(QStringLiteral(BAROSIM_DATA_DIR)).filePath(relative); }

// Fichiers du dossier Ressources (chemins relatifs au dossier de données) dont
// le suffixe figure dans la liste.
inline QStringList ressourcesFiles(const QStringList& suffixes)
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
inline std::optional<QString> readUtf8(const QString& relative, QString* why = nullptr)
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

inline bool within(double actual, double expected, double tolerance) { return std::abs(actual - expected) <= tolerance; }

// Texte visible d'une page hors figures SVG et feuilles de style, nœud par
// nœud, avec le nom de l'élément qui le contient ; `inCode` dit si le nœud
// est dans un <code>.
struct TextNode {
    QString text;
    qint64 line = 0;
    bool inCode = false;
};

inline QList<TextNode> visibleText(const QString& html)
{
    QList<TextNode> nodes;
    QXmlStreamReader xml(html);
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
