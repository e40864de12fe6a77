#pragma once

// The texts of a PDF file with the sizes of their fonts, as poppler's
// pdftohtml reads them: what a reader sees on paper, whatever drew it.

#include <QList>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QXmlStreamReader>

// One run of text on a page; positions and sizes in points.
struct TPdfText
{
    int Page = 0; // from 1
    QString Text;
    double Points = 0; // the font's size
    double Left = 0;
    double Top = 0;
    double Width = 0;
    double PageWidth = 0;
};

// The texts of `path` page by page; empty when it cannot be read. Sizes come
// in steps of a third of a point (pdftohtml rounds them at its largest zoom).
inline QList<TPdfText> PdfTexts(const QString &path)
{
    constexpr double zoom = 3;
    QProcess process;
    process.start(QStringLiteral("pdftohtml"),
                  {QStringLiteral("-xml"), QStringLiteral("-i"), QStringLiteral("-q"),
                   QStringLiteral("-stdout"), QStringLiteral("-zoom"), QString::number(zoom),
                   path});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    QList<TPdfText> texts;
    QMap<QString, double> fonts;
    int page = 0;
    double pageWidth = 0;
    QXmlStreamReader xml(process.readAllStandardOutput());
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes at = xml.attributes();
        const auto number = [&at](const char *name) {
            return at.value(QLatin1String(name)).toDouble() / zoom;
        };
        if (xml.name() == QLatin1String("page")) {
            page = at.value(QLatin1String("number")).toInt();
            pageWidth = number("width");
        } else if (xml.name() == QLatin1String("fontspec")) {
            fonts.insert(at.value(QLatin1String("id")).toString(), number("size"));
        } else if (xml.name() == QLatin1String("text")) {
            TPdfText text;
            text.Page = page;
            text.Points = fonts.value(at.value(QLatin1String("font")).toString());
            text.Left = number("left");
            text.Top = number("top");
            text.Width = number("width");
            text.PageWidth = pageWidth;
            text.Text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            texts << text;
        }
    }
    return texts;
}
