#pragma once

#include <QByteArray>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

// Reading back a workbook the program wrote: one part of the package, and the cells of its first
// sheet.

inline QByteArray workbookPart(const QString& xlsx, const QString& name)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, name});
    if (!unzip.waitForFinished(30000))
        return {};
    return unzip.readAllStandardOutput();
}

// The cells of a written workbook's first sheet by reference: "text" for a text, "#number" for a
// number.
inline QMap<QString, QString> sheetCells(const QString& xlsx)
{
    QStringList shared;
    QXmlStreamReader strings(workbookPart(xlsx, QStringLiteral("xl/sharedStrings.xml")));
    while (!strings.atEnd())
        if (strings.readNext() == QXmlStreamReader::StartElement && strings.name() == QLatin1String("t"))
            shared << strings.readElementText();
    QMap<QString, QString> cells;
    QXmlStreamReader x(workbookPart(xlsx, QStringLiteral("xl/worksheets/sheet1.xml")));
    QString ref, type;
    while (!x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (x.name() == QLatin1String("c")) {
            ref = x.attributes().value(QLatin1String("r")).toString();
            type = x.attributes().value(QLatin1String("t")).toString();
        } else if (x.name() == QLatin1String("v")) {
            const QString v = x.readElementText();
            cells.insert(ref, type == QLatin1String("s") ? shared.value(v.toInt()) : QLatin1Char('#') + v);
        }
    }
    return cells;
}

// The texts a written workbook shares among its cells, as stored.
inline QString workbookTexts(const QString& xlsx)
{
    return QString::fromUtf8(workbookPart(xlsx, QStringLiteral("xl/sharedStrings.xml")));
}
