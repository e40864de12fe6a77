// elementshot: draws the drawn elements in characteristic states into PNG
// files, one per state, and a contact sheet of them all, so that anyone can
// look at what the elements paint. The states are layout snippets, built
// by the element factory as a window builds its layout.
#include "elements/factory.h"
#include "elements/layout.h"

#include "platform/color.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QTextStream>

namespace {

struct TShot
{
    const char *File;
    const char *Title;
    QSize Size;
    const char *Layout;
};

// Each snippet is laid out on a black panel named Sheet, as on the diagram.
const TShot Shots[] = {
    {"arrow-right", "TArrow 0°", {60, 60}, "TArrow A\n    Bounds = 5, 5, 50, 50\n"},
    {"arrow-up-long", "TArrow 90°, 32×270", {40, 280},
     "TArrow A\n    Bounds = 4, 5, 32, 270\n    Angle = 90\n    ArrowWidth = 5\n    Color = clLime\n"},
    {"arrow-diagonal", "TArrow -135°, wide head", {90, 90},
     "TArrow A\n    Bounds = 5, 5, 80, 80\n    Angle = -135\n    EdgeLength = 15\n"
     "    EdgeAngle = 90\n    ArrowWidth = 4\n    Color = clAqua\n"},
    {"arrow-bubbles", "TArrow with bubbles", {130, 40},
     "TArrow A\n    Bounds = 5, 5, 120, 30\n    ArrowWidth = 6\n    Color = clBlue\n"
     "    EdgeLength = 0\n    BubbleLen = 6\n    BubbleList = [\"4\", \"30\", \"70\", \"100\"]\n"},
    {"outfield-density", "TOutField кг/м3", {130, 40},
     "TOutField F\n    Bounds = 5, 5, 120, 30\n    OutFormat = \"###0 кг/м3\"\n"
     "    OutValue = 1452.4\n    Font.Size = 14\n    Font.Style = [fsBold]\n"},
    {"outfield-level", "TOutField %, navy", {90, 40},
     "TOutField F\n    Bounds = 5, 5, 80, 30\n    OutFormat = \"###0 %\"\n    OutValue = 99.6\n"
     "    Brush.Color = clNavy\n    Font.Color = clYellow\n    Font.Size = 12\n"
     "    Pen.Color = clSilver\n"},
    {"outfield-rotated", "TOutField Alpha 900", {50, 130},
     "TOutField F\n    Bounds = 5, 5, 40, 120\n    Caption = \"НС2\"\n    Alpha = 900\n"
     "    Font.Size = 14\n"},
    {"outfield-transparent", "TOutField transparent", {130, 40},
     "TOutField F\n    Bounds = 5, 5, 120, 30\n    Transparent = True\n"
     "    Caption = \"КОНЦЕНТРАТ\"\n    Font.Color = clWhite\n    Font.Size = 12\n"},
    {"poligon-default", "TPoligon", {110, 110}, "TPoligon P\n    Bounds = 5, 5, 100, 100\n"},
    {"poligon-cyclone", "TPoligon hydrocyclone", {70, 140},
     "TPoligon P\n    Bounds = 5, 5, 60, 130\n    Brush.Color = clGray\n    Pen.Color = clSilver\n"
     "    PointList = [\"0; 0\", \"100; 0\", \"100; 30\", \"60; 100\", \"40; 100\", \"0; 30\"]\n"},
    {"poligon-flipped", "TPoligon XFlip", {70, 70},
     "TPoligon P\n    Bounds = 5, 5, 53, 51\n    PointList = [\"0; 0\", \"99; 35\", \"99; 65\", "
     "\"0;99\"]\n    XFlip = True\n"},
    {"pump", "TPump", {60, 60}, "TPump P\n    Bounds = 5, 5, 50, 50\n"},
    {"pump-flipped", "TPump VertFlip", {60, 60},
     "TPump P\n    Bounds = 5, 5, 50, 50\n    VertFlip = True\n    Brush.Color = clLime\n"
     "    Pen.Color = clGreen\n"},
    {"barrel", "TBarrel 3.5 of 10", {60, 110},
     "TBarrel B\n    Bounds = 5, 5, 50, 100\n    Color = clWhite\n    Pen.Width = 2\n"},
    {"barrel-full", "TBarrel above max", {60, 110},
     "TBarrel B\n    Bounds = 5, 5, 50, 100\n    WaterLevel = 12\n    UpColor = clAqua\n"
     "    DownColor = clMaroon\n    Color = clSilver\n"},
    {"label", "TLabel", {130, 40},
     "TLabel L\n    Bounds = 5, 5, 120, 30\n    Caption = \"Суспензия в бак КС\"\n"
     "    Transparent = True\n    Font.Color = clWhite\n"},
    {"actionpanel", "TActionPanel", {130, 40},
     "TActionPanel P\n    Bounds = 5, 5, 120, 30\n    Caption = \"Мнемосхема\"\n"},
};

QImage Shoot(const TShot &shot, QStringList &errors)
{
    QWidget sheet;
    sheet.setObjectName(QStringLiteral("Sheet"));
    sheet.resize(shot.Size);
    QPalette black = sheet.palette();
    black.setColor(QPalette::Window, Qt::black);
    sheet.setPalette(black);
    sheet.setAutoFillBackground(true);
    const QList<TLayoutElement> layout = ParseLayout(QString::fromUtf8(shot.Layout), errors);
    BuildLayout(layout, &sheet, {}, errors);
    QImage image(shot.Size, QImage::Format_RGB32);
    image.fill(Qt::black);
    sheet.render(&image);
    return image;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("elementshot");
    QDir().mkpath(folder);

    constexpr int columns = 6;
    constexpr int cell = 300;
    constexpr int titleHeight = 20;
    const int count = int(std::size(Shots));
    QImage contact(columns * cell, ((count + columns - 1) / columns) * (cell + titleHeight),
                   QImage::Format_RGB32);
    contact.fill(QColor(40, 40, 40));
    QPainter painter(&contact);
    painter.setPen(Qt::white);

    QStringList errors;
    for (int i = 0; i < count; ++i) {
        const TShot &shot = Shots[i];
        const QImage image = Shoot(shot, errors);
        image.save(QDir(folder).filePath(QLatin1String(shot.File) + QStringLiteral(".png")));
        const QPoint origin((i % columns) * cell, (i / columns) * (cell + titleHeight));
        painter.drawText(origin + QPoint(4, 14), QString::fromUtf8(shot.Title));
        painter.drawImage(origin + QPoint(4, titleHeight), image);
    }
    painter.end();
    contact.save(QDir(folder).filePath(QStringLiteral("elements.png")));
    for (const QString &error : errors)
        QTextStream(stderr) << "elementshot: " << error << '\n';
    QTextStream(stdout) << "elementshot: " << count << " pictures in " << folder << '\n';
    return errors.isEmpty() ? 0 : 1;
}
