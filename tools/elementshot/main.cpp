// elementshot: draws the drawn elements in characteristic states into PNG
// files, one per state, and a contact sheet of them all, so that anyone can
// look at what the elements paint. The states are layout snippets, built
// by the element factory as a window builds its layout.
#include "elements/factory.h"
#include "elements/layout.h"
#include "equipment/columnmixer.h"
#include "equipment/equipmentelements.h"

#include "platform/random.h"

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
    // Animation steps run on the built sheet before it is drawn.
    int Steps = 0;
};

// As the diagram animates the mixer: a ball fed every sixth step, every
// ball moved on each step.
void AnimateMixers(QWidget &sheet, int steps)
{
    for (TColumnMixer *mixer : sheet.findChildren<TColumnMixer *>()) {
        for (int i = 0; i < steps; ++i) {
            if (i % 6 == 3) {
                TRockBall ball;
                ball.Radius = RandomNormal(4, 0.2);
                ball.Y = 100 - ball.Radius - 2;
                ball.X = 100 - 3 * ball.Radius;
                ball.VX = RandomNormal(-6, 1.5);
                ball.VY = RandomNormal(-2, 0.3);
                ball.Kind = RandomNormal(0, 1) > 0 ? rbCoal : rbRock;
                mixer->AddBall(&ball);
            }
            mixer->NextStep();
        }
    }
}

// The mixer as the diagram has it.
#define MIXER "TColumnMixer M\n    Bounds = 5, 5, 125, 185\n    Color = clBlack\n    BackBrush.Color = clGray\n    WaterBrush.Color = clAqua\n    Pen.Color = clNavy\n    FlakeTop = 80\n    FlakeBottom = 40\n    ConusTop = 30\n    NeckTop = 10\n    FlakeWidth = 25\n    ConusWidth = 50\n    ConusLeft = 30\n    NeckWidth = 10\n    AirVY = -2\n    WaterVY = -1\n    SpeedK = 0.25\n    WaterSpeedK = 0.7\n"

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
    {"anitrans-diagram", "TAniTrans AniTrans1, Position 2.5", {160, 60},
     "TAniTrans A\n    Bounds = 5, 5, 150, 50\n    VirtW = 150\n    VirtH = 50\n    X1 = 12\n    Y1 = 25\n    X2 = 128\n    Y2 = 25\n    R = 8\n    IntR = 3\n    Rk = 7\n    ScoopCount = 10\n    ScoopLH = 5\n    Brush.Color = clYellow\n    Pen.Color = clRed\n    IntPen.Color = clBlue\n    IntBrush.Color = clCream\n    ScoopPen.Color = clSilver\n    BladePen.Color = clSilver\n    CoalColor = clTeal\n    ShowCoal = True\n    ShowScoops = False\n"
     "    Position = 2.5\n"},
    {"anitrans-diagram-next", "TAniTrans AniTrans1, Position 7", {160, 60},
     "TAniTrans A\n    Bounds = 5, 5, 150, 50\n    VirtW = 150\n    VirtH = 50\n    X1 = 12\n    Y1 = 25\n    X2 = 128\n    Y2 = 25\n    R = 8\n    IntR = 3\n    Rk = 7\n    ScoopCount = 10\n    ScoopLH = 5\n    Brush.Color = clYellow\n    Pen.Color = clRed\n    IntPen.Color = clBlue\n    IntBrush.Color = clCream\n    ScoopPen.Color = clSilver\n    BladePen.Color = clSilver\n    CoalColor = clTeal\n    ShowCoal = True\n    ShowScoops = False\n"
     "    Position = 7\n"},
    {"anitrans-flipped", "TAniTrans XFlip, scoops, 6 spokes", {160, 60},
     "TAniTrans A\n    Bounds = 5, 5, 150, 50\n    VirtW = 150\n    VirtH = 50\n    X1 = 12\n    Y1 = 25\n    X2 = 128\n    Y2 = 25\n    R = 8\n    IntR = 3\n    Rk = 7\n    ScoopCount = 10\n    ScoopLH = 5\n    Brush.Color = clYellow\n    Pen.Color = clRed\n    IntPen.Color = clBlue\n    IntBrush.Color = clCream\n    ScoopPen.Color = clSilver\n    BladePen.Color = clSilver\n    CoalColor = clTeal\n    ShowCoal = True\n    ShowScoops = False\n"
     "    Position = 7\n    XFlip = True\n    ShowScoops = True\n    ShowCoal = False\n"
     "    BladeCount = 6\n    BladePen.Color = clWhite\n"},
    {"anitrans-inclined", "TAniTrans defaults, scoops and coal", {170, 200},
     "TAniTrans A\n    Bounds = 5, 5, 150, 180\n    ShowScoops = True\n    ShowCoal = True\n"
     "    BladeCount = 4\n    Position = 10\n"},
    {"columnmixer-running", "TColumnMixer, water 80", {135, 195}, "TColumnMixer M\n    Bounds = 5, 5, 125, 185\n    Color = clBlack\n    BackBrush.Color = clGray\n    WaterBrush.Color = clAqua\n    Pen.Color = clNavy\n    FlakeTop = 80\n    FlakeBottom = 40\n    ConusTop = 30\n    NeckTop = 10\n    FlakeWidth = 25\n    ConusWidth = 50\n    ConusLeft = 30\n    NeckWidth = 10\n    AirVY = -2\n    WaterVY = -1\n    SpeedK = 0.25\n    WaterSpeedK = 0.7\n" "    WaterLevel = 80\n"},
    {"columnmixer-balls-40", "TColumnMixer, 40 steps of balls", {135, 195}, MIXER "    WaterLevel = 80\n", 40},
    {"columnmixer-balls-120", "TColumnMixer, 120 steps of balls", {135, 195}, MIXER "    WaterLevel = 80\n", 120},
    {"columnmixer-cone", "TColumnMixer, water in the cone", {135, 195}, "TColumnMixer M\n    Bounds = 5, 5, 125, 185\n    Color = clBlack\n    BackBrush.Color = clGray\n    WaterBrush.Color = clAqua\n    Pen.Color = clNavy\n    FlakeTop = 80\n    FlakeBottom = 40\n    ConusTop = 30\n    NeckTop = 10\n    FlakeWidth = 25\n    ConusWidth = 50\n    ConusLeft = 30\n    NeckWidth = 10\n    AirVY = -2\n    WaterVY = -1\n    SpeedK = 0.25\n    WaterSpeedK = 0.7\n" "    WaterLevel = 20\n"},
    {"columnmixer-flipped", "TColumnMixer XFlip, defaults", {135, 195},
     "TColumnMixer M\n    Bounds = 5, 5, 125, 185\n    XFlip = True\n"},
    {"ebm-diagram", "TEBM EBM1", {120, 135}, "TEBM E\n    Bounds = 5, 5, 110, 125\n    StatorPoints = [\"10; 45\", \"10; 80\", \"20; 80\", \"20; 60\", \"40; 99\", \"55; 75\", \"70; 99\", \"90; 60\", \"99; 60\", \"99; 20\", \"90; 20\", \"90; 40\", \"30; 40\", \"30; 35\"]\n    RotorR = 25\n    RotorXC = 55\n    RotorYC = 40\n    BladeCount = 8\n    IntR = 5\n    RotorPen.Width = 2\n"},
    {"ebm-angle-20", "TEBM BladeAngle 20", {120, 135}, "TEBM E\n    Bounds = 5, 5, 110, 125\n    StatorPoints = [\"10; 45\", \"10; 80\", \"20; 80\", \"20; 60\", \"40; 99\", \"55; 75\", \"70; 99\", \"90; 60\", \"99; 60\", \"99; 20\", \"90; 20\", \"90; 40\", \"30; 40\", \"30; 35\"]\n    RotorR = 25\n    RotorXC = 55\n    RotorYC = 40\n    BladeCount = 8\n    IntR = 5\n    RotorPen.Width = 2\n" "    BladeAngle = 20\n"},
    {"ebm-stopped", "TEBM stopped colours, XFlip", {120, 135},
     "TEBM E\n    Bounds = 5, 5, 110, 125\n    StatorPoints = [\"10; 45\", \"10; 80\", \"20; 80\", \"20; 60\", \"40; 99\", \"55; 75\", \"70; 99\", \"90; 60\", \"99; 60\", \"99; 20\", \"90; 20\", \"90; 40\", \"30; 40\", \"30; 35\"]\n    RotorR = 25\n    RotorXC = 55\n    RotorYC = 40\n    BladeCount = 8\n    IntR = 5\n    RotorPen.Width = 2\n" "    RotorBrush.Color = clGray\n    StatorBrush.Color = clNavy\n    XFlip = True\n"},
    {"ebm-new", "TEBM new (no tank yet)", {195, 51}, "TEBM E\n    Bounds = 5, 5, 185, 41\n"},
    {"valve", "TValve 37×33", {47, 43}, "TValve V\n    Bounds = 5, 5, 37, 33\n"},
    {"valve-vertical", "TValve VertMode, recoloured", {50, 50},
     "TValve V\n    Bounds = 5, 5, 40, 40\n    VertMode = True\n    Pen.Color = clGreen\n"
     "    Brush.Color = clLime\n"},
    {"watermeo-water-70", "TWaterMEO water valve, opening 30 %", {58, 114},
     "TWaterMEO G\n    Bounds = 5, 5, 48, 104\n    VerticalFlag = True\n    InvertScale = True\n    Brush.Color = clBlue\n    Pen.Color = clBlue\n    ArrowColor = clAqua\n    EdgeLength = 7\n    ScaleStep = 10\n    Max = 100\n" "    ScaleH = 15\n    Position = 70\n"},
    {"watermeo-water-20", "TWaterMEO water valve, opening 80 %", {58, 114},
     "TWaterMEO G\n    Bounds = 5, 5, 48, 104\n    VerticalFlag = True\n    InvertScale = True\n    Brush.Color = clBlue\n    Pen.Color = clBlue\n    ArrowColor = clAqua\n    EdgeLength = 7\n    ScaleStep = 10\n    Max = 100\n" "    ScaleH = 20\n    Position = 20\n"},
    {"watermeo-divider", "TWaterMEO flow divider 37.5", {114, 61}, "TWaterMEO G\n    Bounds = 5, 5, 104, 51\n    Brush.Color = clLime\n    WaterBrush.Color = clRed\n    ArrowColor = clNavy\n    EdgeLength = 7\n    ScaleH = 20\n" "    Position = 37.5\n"},
    {"watermeo-divider-80", "TWaterMEO flow divider 80", {114, 61}, "TWaterMEO G\n    Bounds = 5, 5, 104, 51\n    Brush.Color = clLime\n    WaterBrush.Color = clRed\n    ArrowColor = clNavy\n    EdgeLength = 7\n    ScaleH = 20\n" "    Position = 80\n"},
    {"flake-ks", "TFlake КС 35 %", {150, 168},
     "TFlake F\n    Bounds = 5, 5, 140, 158\n    Color = clBlack\n    X2 = 75\n    Y2 = 70\n    BottomWidth = 60\n    Pen.Color = clBlue\n    BackBrush.Color = clGray\n    WaterBrush.Color = clLime\n" "    BottomWidth = 50\n    WaterBrush.Color = clRed\n    WaterLevel = 35\n"},
    {"flake-ns-80", "TFlake НС XFlip 80 %", {150, 168},
     "TFlake F\n    Bounds = 5, 5, 140, 158\n    Color = clBlack\n    X2 = 75\n    Y2 = 70\n    BottomWidth = 60\n    Pen.Color = clBlue\n    BackBrush.Color = clGray\n    WaterBrush.Color = clLime\n" "    XFlip = True\n    WaterLevel = 80\n"},
    {"flake-transparent", "TFlake transparent, hatched", {150, 168},
     "TFlake F\n    Bounds = 5, 5, 140, 158\n    Transparent = True\n    BackBrush.Style = bsClear\n"
     "    Pen.Width = 2\n    WaterBrush.Style = bsDiagCross\n    WaterLevel = 55\n"},
    {"gflake-reg", "TGFlake 70 %", {83, 99}, "TGFlake GFlake_REG\n    Bounds = 5, 5, 73, 89\n    Color = clBlack\n    GX = 50\n    GY = 50\n    Pen.Color = clNavy\n    BackBrush.Color = clGray\n    WaterBrush.Color = clAqua\n" "    WaterLevel = 70\n"},
    {"gflake-low", "TGFlake 30 %", {83, 99}, "TGFlake GFlake_REG\n    Bounds = 5, 5, 73, 89\n    Color = clBlack\n    GX = 50\n    GY = 50\n    Pen.Color = clNavy\n    BackBrush.Color = clGray\n    WaterBrush.Color = clAqua\n" "    WaterLevel = 30\n"},
    {"watercircle-diagram", "TWaterCircle diagram spray", {60, 60},
     "TWaterCircle W\n    Bounds = 5, 5, 50, 50\n    R1 = 4\n    R2 = 6\n    R3 = 16\n"
     "    RayWidth = 2\n    WaterColor = clAqua\n"},
    {"watercircle-opaque", "TWaterCircle opaque", {60, 60},
     "TWaterCircle W\n    Bounds = 5, 5, 50, 50\n    Transparent = False\n    Color = clNavy\n"},
    {"pandus-diagram", "TPandus diagram ramp", {110, 85}, "TPandus P\n    Bounds = 5, 5, 100, 75\n    virtH = 75\n    virtW = 145\n    H1 = 20\n    H2 = 10\n    L1 = 72\n    Pen.Color = clYellow\n    Brush.Color = clRed\n"},
    {"pandus-flipped", "TPandus XFlip", {110, 85}, "TPandus P\n    Bounds = 5, 5, 100, 75\n    virtH = 75\n    virtW = 145\n    H1 = 20\n    H2 = 10\n    L1 = 72\n    Pen.Color = clYellow\n    Brush.Color = clRed\n" "    XFlip = True\n"},
    {"skat-diagram", "TSkat diagram chute", {47, 45}, "TSkat S\n    Bounds = 5, 5, 37, 35\n    Color = clBlack\n    TopWidth = 40\n    K2 = 1\n    Pen.Color = clRed\n" "    Brush.Color = clYellow\n"},
    {"skat-flipped", "TSkat XFlip, olive", {48, 45},
     "TSkat S\n    Bounds = 5, 5, 37, 35\n    Color = clBlack\n    TopWidth = 40\n    K2 = 1\n    Pen.Color = clRed\n" "    Brush.Color = clOlive\n    XFlip = True\n"},
    {"skat-created", "TSkat on creation", {110, 110}, "TSkat S\n    Bounds = 5, 5, 100, 100\n"},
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
    AnimateMixers(sheet, shot.Steps);
    QImage image(shot.Size, QImage::Format_RGB32);
    image.fill(Qt::black);
    sheet.render(&image);
    return image;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    RegisterEquipmentElements();
    RandomSeed(7);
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
