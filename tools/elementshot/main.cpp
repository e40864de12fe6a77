// elementshot: draws the drawn elements in characteristic states into PNG
// files, one per state, and a contact sheet of them all, so that anyone can
// look at what the elements paint. A state is an element of the diagram's
// own layout with a few properties changed, or a layout snippet of its own
// for an element or a setting the diagram does not have; either is built by
// the element factory as a window builds its layout.
#include "elements/factory.h"
#include "elements/layout.h"
#include "equipment/columnmixer.h"
#include "equipment/equipmentelements.h"
#include "equipment/separator.h"

#include "platform/random.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTextStream>

#include <algorithm>

namespace {

// One picture: the file it is saved as, its caption on the contact sheet, and either a diagram
// element to copy or a snippet to lay out. The table below fills the members by position, so their
// order matters, and it leaves Size and Steps out where their defaults do.
struct TShot
{
    // Base name of the PNG written into the output folder, without the extension; it also heads
    // each error message about this shot.
    const char *File;
    // Caption drawn above the picture's cell on the contact sheet, read as UTF-8 so that signs
    // such as ° and × and Cyrillic text come through.
    const char *Title;
    // The diagram's element to draw, at its size on a sheet 10 pixels larger;
    // null for a snippet of its own.
    const char *Element;
    // Property lines laid over the diagram element's; for a snippet of its
    // own the whole snippet, laid out on a sheet of Size.
    const char *Layout;
    // Used only for a snippet of its own. For a diagram element Shoot starts from this value, but
    // DiagramShot replaces it with the element's size plus 10. The default empty QSize stays in
    // place when the element cannot be found.
    QSize Size = {};
    // Animation steps run on the built sheet before it is drawn.
    int Steps = 0;
};

// The mixer fed as the diagram feeds it while coal arrives, each new ball
// stepped with the others.
void AnimateMixers(QWidget &sheet, int steps)
{
    // Every mixer on the sheet gets the whole run of steps in turn, each starting again from tick
    // 0, so mixers are not stepped side by side as the separators below are; with steps 0 the
    // inner loop does nothing.
    for (TColumnMixer *mixer : sheet.findChildren<TColumnMixer *>()) {
        for (int tick = 0; tick < steps; ++tick) {
            // Whether a ball arrives on this tick is left to TColumnBalls, and the ball is added
            // before NextStep of the same tick.
            if (TColumnBalls::FeedsOnTick(tick)) {
                const TRockBall ball = TColumnBalls::NewBall();
                mixer->AddBall(&ball);
            }
            mixer->NextStep();
        }
    }
}

// Baths fed from the left every third step; a bath another bath feeds takes only what comes over.
void AnimateSeparators(QWidget &sheet, int steps)
{
    // The list is taken once, before the loop. Each tick then visits every bath in findChildren
    // order, so the baths advance together, unlike the mixers above.
    const QList<TSeparator *> baths = sheet.findChildren<TSeparator *>();
    for (int tick = 0; tick < steps; ++tick) {
        for (TSeparator *bath : baths) {
            // A bath counts as fed when any bath on the sheet names it as its NextSeparator. In
            // separator-chain, S1 names S2, so only S1 receives new balls here.
            const bool fed = std::any_of(baths.cbegin(), baths.cend(),
                [&](const TSeparator *b) { return b->NextSeparator() == bath; });
            // A new ball arrives on ticks 0, 3, 6 and so on: 120 steps give a lone bath 40 balls
            // (ticks 0 to 117), and the 150 steps of the chain give its first bath 50.
            if (!fed && tick % 3 == 0) {
                const TRockBall ball = TSeparatorBalls::NewBall();
                bath->AddBall(&ball);
            }
            // Every bath is stepped on every tick, including a fed one that gets no new balls from
            // here.
            bath->NextStep();
        }
    }
}

// Each is laid out on a black panel named Sheet, as on the diagram.
const TShot Shots[] = {
    {"arrow-right", "TArrow 0°", nullptr, "TArrow A\n    Bounds = 5, 5, 50, 50\n", {60, 60}},
    {"arrow-up-long",
     "TArrow 90°, 32×270",
     nullptr,
     "TArrow A\n    Bounds = 4, 5, 32, 270\n    Angle = 90\n    ArrowWidth = 5\n    Color = "
     "clLime\n",
     {40, 280}},
    {"arrow-diagonal",
     "TArrow -135°, wide head",
     nullptr,
     "TArrow A\n    Bounds = 5, 5, 80, 80\n    Angle = -135\n    EdgeLength = 15\n"
     "    EdgeAngle = 90\n    ArrowWidth = 4\n    Color = clAqua\n",
     {90, 90}},
    {"arrow-bubbles",
     "TArrow with bubbles",
     nullptr,
     "TArrow A\n    Bounds = 5, 5, 120, 30\n    ArrowWidth = 6\n    Color = clBlue\n"
     "    EdgeLength = 0\n    BubbleLen = 6\n    BubbleList = [\"4\", \"30\", \"70\", \"100\"]\n",
     {130, 40}},
    {"outfield-density",
     "TOutField кг/м3",
     nullptr,
     "TOutField F\n    Bounds = 5, 5, 120, 30\n    OutFormat = \"###0 кг/м3\"\n"
     "    OutValue = 1452.4\n    Font.Size = 14\n    Font.Style = [fsBold]\n",
     {130, 40}},
    {"outfield-level",
     "TOutField %, navy",
     nullptr,
     "TOutField F\n    Bounds = 5, 5, 80, 30\n    OutFormat = \"###0 %\"\n    OutValue = 99.6\n"
     "    Brush.Color = clNavy\n    Font.Color = clYellow\n    Font.Size = 12\n"
     "    Pen.Color = clSilver\n",
     {90, 40}},
    {"outfield-rotated",
     "TOutField Alpha 900",
     nullptr,
     "TOutField F\n    Bounds = 5, 5, 40, 120\n    Caption = \"НС2\"\n    Alpha = 900\n"
     "    Font.Size = 14\n",
     {50, 130}},
    {"outfield-transparent",
     "TOutField transparent",
     nullptr,
     "TOutField F\n    Bounds = 5, 5, 120, 30\n    Transparent = True\n"
     "    Caption = \"КОНЦЕНТРАТ\"\n    Font.Color = clWhite\n    Font.Size = 12\n",
     {130, 40}},
    {"poligon-default",
     "TPoligon",
     nullptr,
     "TPoligon P\n    Bounds = 5, 5, 100, 100\n",
     {110, 110}},
    {"poligon-cyclone",
     "TPoligon hydrocyclone",
     nullptr,
     "TPoligon P\n    Bounds = 5, 5, 60, 130\n    Brush.Color = clGray\n    Pen.Color = clSilver\n"
     "    PointList = [\"0; 0\", \"100; 0\", \"100; 30\", \"60; 100\", \"40; 100\", \"0; 30\"]\n",
     {70, 140}},
    {"poligon-flipped",
     "TPoligon XFlip",
     nullptr,
     "TPoligon P\n    Bounds = 5, 5, 53, 51\n    PointList = [\"0; 0\", \"99; 35\", \"99; 65\", "
     "\"0;99\"]\n    XFlip = True\n",
     {70, 70}},
    {"pump", "TPump", nullptr, "TPump P\n    Bounds = 5, 5, 50, 50\n", {60, 60}},
    {"pump-flipped",
     "TPump VertFlip",
     nullptr,
     "TPump P\n    Bounds = 5, 5, 50, 50\n    VertFlip = True\n    Brush.Color = clLime\n"
     "    Pen.Color = clGreen\n",
     {60, 60}},
    {"barrel",
     "TBarrel 3.5 of 10",
     nullptr,
     "TBarrel B\n    Bounds = 5, 5, 50, 100\n    Color = clWhite\n    Pen.Width = 2\n",
     {60, 110}},
    {"barrel-full",
     "TBarrel above max",
     nullptr,
     "TBarrel B\n    Bounds = 5, 5, 50, 100\n    WaterLevel = 12\n    UpColor = clAqua\n"
     "    DownColor = clMaroon\n    Color = clSilver\n",
     {60, 110}},
    {"label",
     "TLabel",
     nullptr,
     "TLabel L\n    Bounds = 5, 5, 120, 30\n    Caption = \"Суспензия в бак КС\"\n"
     "    Transparent = True\n    Font.Color = clWhite\n",
     {130, 40}},
    {"actionpanel",
     "TActionPanel",
     nullptr,
     "TActionPanel P\n    Bounds = 5, 5, 120, 30\n    Caption = \"Мнемосхема\"\n",
     {130, 40}},
    {"anitrans-diagram", "TAniTrans AniTrans1, Position 2.5", "AniTrans1", "    Position = 2.5\n"},
    {"anitrans-diagram-next", "TAniTrans AniTrans1, Position 7", "AniTrans1", "    Position = 7\n"},
    {"anitrans-flipped", "TAniTrans XFlip, scoops, 6 spokes", "AniTrans1",
     "    Position = 7\n    XFlip = True\n    ShowScoops = True\n    ShowCoal = False\n"
     "    BladeCount = 6\n    BladePen.Color = clWhite\n"},
    {"anitrans-inclined",
     "TAniTrans defaults, scoops and coal",
     nullptr,
     "TAniTrans A\n    Bounds = 5, 5, 150, 180\n    ShowScoops = True\n    ShowCoal = True\n"
     "    BladeCount = 4\n    Position = 10\n",
     {170, 200}},
    {"columnmixer-running", "TColumnMixer, water 80", "ColumnMixer1", "    WaterLevel = 80\n"},
    {"columnmixer-balls-40",
     "TColumnMixer, 40 steps of balls",
     "ColumnMixer1",
     "    WaterLevel = 80\n",
     {},
     40},
    {"columnmixer-balls-120",
     "TColumnMixer, 120 steps of balls",
     "ColumnMixer1",
     "    WaterLevel = 80\n",
     {},
     120},
    {"columnmixer-cone", "TColumnMixer, water in the cone", "ColumnMixer1",
     "    WaterLevel = 20\n"},
    {"columnmixer-flipped",
     "TColumnMixer XFlip, defaults",
     nullptr,
     "TColumnMixer M\n    Bounds = 5, 5, 125, 185\n    XFlip = True\n",
     {135, 195}},
    {"ebm-diagram", "TEBM EBM1", "EBM1", ""},
    {"ebm-angle-20", "TEBM BladeAngle 20", "EBM1", "    BladeAngle = 20\n"},
    {"ebm-stopped", "TEBM stopped colours, XFlip", "EBM1",
     "    RotorBrush.Color = clGray\n    StatorBrush.Color = clNavy\n    XFlip = True\n"},
    {"ebm-new",
     "TEBM new (no tank yet)",
     nullptr,
     "TEBM E\n    Bounds = 5, 5, 185, 41\n",
     {195, 51}},
    {"valve", "TValve 37×33", "ValveKS", ""},
    {"valve-vertical",
     "TValve VertMode, recoloured",
     nullptr,
     "TValve V\n    Bounds = 5, 5, 40, 40\n    VertMode = True\n    Pen.Color = clGreen\n"
     "    Brush.Color = clLime\n",
     {50, 50}},
    {"watermeo-water-70", "TWaterMEO water valve, opening 30 %", "WaterMEO_VODA2",
     "    Position = 70\n"},
    {"watermeo-water-20", "TWaterMEO water valve, opening 80 %", "WaterMEO_VODA2",
     "    ScaleH = 20\n    Position = 20\n"},
    {"watermeo-divider", "TWaterMEO flow divider 37.5", "WaterMEO_DSUS", "    Position = 37.5\n"},
    {"watermeo-divider-80", "TWaterMEO flow divider 80", "WaterMEO_DSUS", "    Position = 80\n"},
    {"flake-ks", "TFlake КС 35 %", "Flake_KS", "    WaterLevel = 35\n"},
    {"flake-ns-80", "TFlake НС XFlip 80 %", "Flake_NS", "    WaterLevel = 80\n"},
    {"flake-transparent",
     "TFlake transparent, hatched",
     nullptr,
     "TFlake F\n    Bounds = 5, 5, 140, 158\n    Transparent = True\n    BackBrush.Style = "
     "bsClear\n"
     "    Pen.Width = 2\n    WaterBrush.Style = bsDiagCross\n    WaterLevel = 55\n",
     {150, 168}},
    {"gflake-reg", "TGFlake 70 %", "GFlake_REG", "    WaterLevel = 70\n"},
    {"gflake-low", "TGFlake 30 %", "GFlake_REG", "    WaterLevel = 30\n"},
    {"watercircle-diagram", "TWaterCircle diagram spray", "WaterCircle2", ""},
    {"watercircle-opaque",
     "TWaterCircle opaque",
     nullptr,
     "TWaterCircle W\n    Bounds = 5, 5, 50, 50\n    Transparent = False\n    Color = clNavy\n",
     {60, 60}},
    {"pandus-diagram", "TPandus diagram ramp", "Pandus1", ""},
    {"pandus-flipped", "TPandus XFlip", "Pandus3", ""},
    {"skat-diagram", "TSkat diagram chute", "Skat1", ""},
    {"skat-flipped", "TSkat XFlip, olive", "Skat6", ""},
    {"skat-created",
     "TSkat on creation",
     nullptr,
     "TSkat S\n    Bounds = 5, 5, 100, 100\n",
     {110, 110}},
    {"bladewheel-drum", "TBladeWheel drum, 10 blades", nullptr,
     "TBladeWheel W\n    Bounds = 5, 5, 60, 100\n    BladePen.Width = 2\n    BladePen.Color = clBlue\n    Brush.Color = clSilver\n", {70, 110}},
    {"bladewheel-drum-9", "TBladeWheel drum, Alpha 9", nullptr,
     "TBladeWheel W\n    Bounds = 5, 5, 60, 100\n    BladePen.Width = 2\n    BladePen.Color = clBlue\n    Brush.Color = clSilver\n    Alpha = 9\n", {70, 110}},
    {"bladewheel-lines", "TBladeWheel lines, Alpha 45, transparent", nullptr,
     "TBladeWheel W\n    Bounds = 5, 5, 60, 100\n    CircleMode = False\n    BladeCount = 4\n    Alpha = 45\n    Transparent = True\n    BladePen.Color = clLime\n", {70, 110}},
    {"mixer", "TMixer 80 %", nullptr, "TMixer M\n    Bounds = 5, 5, 120, 100\n    Pen.Width = 2\n", {130, 110}},
    {"mixer-low", "TMixer 25 %, Alpha 30, round corners", nullptr,
     "TMixer M\n    Bounds = 5, 5, 120, 100\n    WaterLevel = 25\n    Alpha = 30\n    WallBottomR = 20\n    Pen.Width = 3\n    Pen.Color = clSilver\n    WaterColor = clBlue\n    RotorPen.Color = clRed\n", {130, 110}},
    {"fan", "TFan", nullptr, "TFan F\n    Bounds = 5, 5, 80, 80\n    Color = clBlack\n", {90, 90}},
    {"fan-4", "TFan 4 blades, RotorAlpha 30", nullptr,
     "TFan F\n    Bounds = 5, 5, 80, 80\n    Color = clBlack\n    BladeCount = 4\n    RotorAlpha = 30\n    BladeWidth = 20\n    EdgeLength = 40\n    RotorColor = clNavy\n", {90, 90}},
    {"conusbox", "TConusBox 40 %", nullptr,
     "TConusBox C\n    Bounds = 5, 5, 80, 120\n    Color = clGray\n    Pen.Color = clSilver\n    Pen.Width = 2\n", {90, 130}},
    {"conusbox-high", "TConusBox 90 %, top and seam shown", nullptr,
     "TConusBox C\n    Bounds = 5, 5, 80, 120\n    Color = clGray\n    Pen.Color = clSilver\n    Pen.Width = 2\n    WaterH = 90\n    ShowTopLine = True\n    ShowConusTop = True\n", {90, 130}},
    {"conusbox-half", "TConusBox HalfConus XFlip 60 %", nullptr,
     "TConusBox C\n    Bounds = 5, 5, 80, 120\n    Color = clGray\n    Pen.Color = clSilver\n    Pen.Width = 2\n    HalfConus = True\n    XFlip = True\n    DownW = 20\n    WaterH = 60\n", {90, 130}},
    {"separator-created", "TSeparator on creation", nullptr,
     "TSeparator S\n    Bounds = 5, 5, 300, 120\n", {310, 130}},
    {"separator-particles", "TSeparator, 120 steps of particles", nullptr,
     "TSeparator S\n    Bounds = 5, 5, 300, 120\n    WaterLevel = 8\n"
     "    WallPen.Color = clWhite\n    GridPen.Color = clWhite\n", {310, 130}, 120},
    {"separator-chain", "TSeparator chained to a second, sloping bath", nullptr,
     "TSeparator S1\n    Bounds = 5, 5, 200, 110\n    WaterLevel = 8\n    NextSeparator = S2\n"
     "    BackWallTop = 40\n    WallPen.Color = clWhite\n    GridPen.Color = clWhite\n"
     "TSeparator S2\n    Bounds = 205, 5, 200, 110\n    WaterLevel = 8\n    BathSubH = 20\n"
     "    BathBottomWidth = 50\n    ShowClosedLoop = True\n    WallPen.Width = 3\n"
     "    WallPen.Color = clWhite\n    GridPen.Color = clWhite\n    WaterColor = clNavy\n",
     {410, 120}, 150},
    {"waterbox-created", "TWaterBox on creation", nullptr,
     "TWaterBox W\n    Bounds = 5, 5, 100, 100\n", {110, 110}},
    {"waterbox-full", "TWaterBox full, 2 px pen", nullptr,
     "TWaterBox W\n    Bounds = 5, 5, 80, 120\n    WaterLevel = 5\n    Pen.Width = 2\n"
     "    WaterColor = clBlue\n", {90, 130}},
    {"waterbox-low", "TWaterBox WaterLevel 1, navy", nullptr,
     "TWaterBox W\n    Bounds = 5, 5, 100, 100\n    WaterLevel = 1\n    BackColor = clNavy\n",
     {110, 110}},
    {"shlambox-created", "TShlamBox on creation", nullptr,
     "TShlamBox B\n    Bounds = 5, 5, 150, 100\n", {160, 110}},
    {"shlambox-sludge", "TShlamBox L1 40, WPercent 50", nullptr,
     "TShlamBox B\n    Bounds = 5, 5, 150, 100\n    Color = clBlack\n    Pen.Color = clYellow\n"
     "    Pen.Width = 2\n    Brush.Color = clOlive\n    L1 = 40\n    WPercent = 50\n", {160, 110}},
    {"pullout-created", "TPullOut on creation", nullptr,
     "TPullOut P\n    Bounds = 5, 5, 60, 90\n", {70, 100}},
    {"pullout-recoloured", "TPullOut recoloured", nullptr,
     "TPullOut P\n    Bounds = 5, 5, 60, 90\n    Pen.Color = clYellow\n    Brush.Color = clSilver\n"
     "    BackGroundBrush.Color = clBlack\n", {70, 100}},
    {"transporter-created", "TTransporter on creation", nullptr,
     "TTransporter T\n    Bounds = 5, 5, 150, 30\n", {160, 40}},
    {"transporter-no-hubs", "TTransporter R1Persent 0, grey belt", nullptr,
     "TTransporter T\n    Bounds = 5, 5, 200, 40\n    R1Persent = 0\n    BodyBrush.Color = clGray\n",
     {210, 50}},
    {"densmeter-100","TDensMeter 100 of 0..200",nullptr,"TDensMeter D\n    Bounds = 5, 5, 185, 90\n    Caption = \"Плотность\"\n    OutValue = 100\n",{195,100}},
    {"densmeter-range","TDensMeter 1452 in 1200..2000",nullptr,"TDensMeter D\n    Bounds = 5, 5, 185, 90\n    Caption = \"Плотность\"\n    Color = clSilver\n    OutMin = 1200\n    OutMax = 2000\n    OutValue = 1452.4\n    OutFormat = \"###0 кг/м3\"\n    OutFont.Size = 14\n    TermoBackColor = clNavy\n    StrCellColors = [\"0x00FF0000\", \"0x0000FF00\", \"0x0000FFFF\", \"0x000000FF\"]\n",{195,100}},
    {"densmeter-ten","TDensMeter 10 cells, 130",nullptr,"TDensMeter D\n    Bounds = 5, 5, 185, 90\n    Caption = \"10 ячеек\"\n    CellCount = 10\n    TermoHeight = 14\n    OutValue = 130\n    TermoPen.Color = clWhite\n    StrCellColors = [\"$00FF00\", \"$00FF00\", \"$00FF00\", \"$00FFFF\", \"$00FFFF\", \"$00FFFF\", \"$0080FF\", \"$0080FF\", \"$0000FF\", \"$0000FF\"]\n",{195,100}},
    {"termoscale-new","TTermoScale 0/50/100",nullptr,"TTermoScale S\n    Bounds = 5, 5, 50, 100\n    Lines = [\"0\", \"50\", \"100\"]\n",{60,110}},
    {"termoscale-density","TTermoScale 5 labels",nullptr,"TTermoScale S\n    Bounds = 5, 5, 80, 200\n    TextWPercent = 55\n    Lines = [\"1200\", \"1400\", \"1600\", \"1800\", \"2000\"]\n    Brush.Color = clBlack\n    TextBrush.Color = clNavy\n    TextPen.Color = clSilver\n    VPen.Color = clSilver\n    WPen.Color = clWhite\n    SPen.Color = clGray\n    Font.Color = clYellow\n",{90,210}},
    {"termoscale-transparent","TTermoScale transparent",nullptr,"TTermoScale S\n    Bounds = 5, 5, 80, 160\n    Transparent = True\n    Lines = [\"0 %\", \"50 %\", \"100 %\"]\n    TextWPercent = 70\n    TextHPercent = 12.5\n    SLineXPercent = 30\n    WPen.Color = clLime\n    WPen.Width = 2\n    VPen.Color = clLime\n    SPen.Color = clLime\n",{90,170}},
};

// The diagram's layout, as the program carries it.
QList<TLayoutElement> DiagramLayout(QStringList &errors)
{
    // The layout is read from the Qt resource :/mnemo.layout, which is built into the program.
    QFile file(QStringLiteral(":/mnemo.layout"));
    if (!file.open(QIODevice::ReadOnly)) {
        // A missing resource gives one error and an empty list. Each shot that names a diagram
        // element then adds its own "no element" error, while the snippet shots are still drawn.
        errors << QStringLiteral("the diagram's layout cannot be read");
        return {};
    }
    // Parse problems are appended to errors rather than ending the run, and whatever ParseLayout
    // returns is used as it stands.
    return ParseLayout(QString::fromUtf8(file.readAll()), errors);
}

// The named element of the diagram alone (without the elements placed on
// it) at (5, 5), with the changes laid over its properties, on a sheet that
// leaves a margin of 5 round it. Nothing when it cannot be found.
QList<TLayoutElement> DiagramShot(const QList<TLayoutElement> &diagram, const TShot &shot,
                                  QSize &size, QStringList &errors)
{
    // The names in the table are ASCII, so Latin-1 reads them unchanged.
    const QString name = QString::fromLatin1(shot.Element);
    // Only the first element with this name is taken.
    const auto found = std::find_if(diagram.cbegin(), diagram.cend(),
                                    [&](const TLayoutElement &e) { return e.Name == name; });
    if (found == diagram.cend()) {
        errors << QStringLiteral("%1: no element %2 in the diagram")
                      .arg(QLatin1String(shot.File), name);
        return {};
    }
    // The element is copied, so the diagram list stays as read for the shots that follow; the
    // three AniTrans1 shots, for example, all start from the same element.
    TLayoutElement element = *found;
    // With no parent the element is built directly on the sheet. Elements placed on it in the
    // diagram are not copied, because only this one element is returned.
    element.Parent.clear();
    const auto bounds = std::find_if(element.Properties.cbegin(), element.Properties.cend(),
                                     [](const TLayoutProperty &p) { return p.Name == u"Bounds"; });
    // Bounds must hold exactly four items: x, y, width and height. Any other count, or no Bounds
    // at all, skips the shot with an error.
    if (bounds == element.Properties.cend() || bounds->Value.Items.size() != 4) {
        errors << QStringLiteral("%1: %2 has no bounds").arg(QLatin1String(shot.File), name);
        return {};
    }
    // Width and height are copied out as text before the erase below, because the erase would
    // leave the bounds iterator dangling.
    const QString width = bounds->Value.Items[2].Text;
    const QString height = bounds->Value.Items[3].Text;
    // The old Bounds is removed, so the element keeps only the new one at (5, 5) that the parsed
    // changes bring.
    element.Properties.erase(bounds);
    // This builds a one-element snippet in the layout's own syntax: a header line of class and
    // name, the new Bounds, then the shot's indented property lines. For an element whose bounds
    // end in 37, 33, the second line reads Bounds = 5, 5, 37, 33.
    const QString changes = QStringLiteral("%1 %2\n    Bounds = 5, 5, %3, %4\n")
                                .arg(element.ClassName, name, width, height) +
                            QString::fromUtf8(shot.Layout);
    const QList<TLayoutElement> parsed = ParseLayout(changes, errors);
    // Anything other than exactly one parsed element, for instance when the shot's lines do not
    // parse, gives an empty layout and adds no error of its own here.
    if (parsed.size() != 1)
        return {};
    // The parsed properties are appended after the diagram element's remaining ones, so the shot's
    // values come after the originals in the list.
    element.Properties += parsed[0].Properties;
    // The sheet leaves 5 pixels on every side: bounds of 37 by 33 give a 47 by 43 sheet. Text that
    // is not a number counts as 0, which gives a 10 by 10 sheet.
    size = QSize(width.toInt() + 10, height.toInt() + 10);
    return {element};
}

// Builds one shot on a fresh sheet widget and renders it to an image of the sheet's size. The
// widget lives only for this call, so each shot starts from a new sheet.
QImage Shoot(const QList<TLayoutElement> &diagram, const TShot &shot, QStringList &errors)
{
    QSize size = shot.Size;
    // When Element is set, the shot is a diagram copy and DiagramShot writes its size into size.
    // Otherwise the whole snippet is parsed and laid out on the shot's own Size.
    const QList<TLayoutElement> layout = shot.Element
                                             ? DiagramShot(diagram, shot, size, errors)
                                             : ParseLayout(QString::fromUtf8(shot.Layout), errors);
    QWidget sheet;
    sheet.setObjectName(QStringLiteral("Sheet"));
    sheet.resize(size);
    // A black window colour, together with autoFillBackground, makes the sheet paint its own black
    // background when it is rendered.
    QPalette black = sheet.palette();
    black.setColor(QPalette::Window, Qt::black);
    sheet.setPalette(black);
    sheet.setAutoFillBackground(true);
    // The elements must exist before the animation below, which finds them among the sheet's
    // children.
    BuildLayout(layout, &sheet, {}, errors);
    // Both animations run for every shot; with Steps 0, or with no mixer or bath on the sheet,
    // they change nothing.
    AnimateMixers(sheet, shot.Steps);
    AnimateSeparators(sheet, shot.Steps);
    // RGB32 has no alpha, and the black fill covers any pixel the render leaves alone.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    // render paints the widget and its children into the image without showing any window.
    sheet.render(&image);
    return image;
}

} // namespace

// Writes each shot's PNG, then a contact sheet elements.png of all of them, into the folder given
// as the first argument, or elementshot under the current directory. Errors are gathered and
// printed at the end; any of them makes the exit code 1, although every picture is still written.
int main(int argc, char *argv[])
{
    // A QApplication rather than a core application, because widgets are built and rendered.
    QApplication app(argc, argv);
    // The equipment classes are registered before the first Shoot builds elements through the
    // factory.
    RegisterEquipmentElements();
    // The generator is seeded with a fixed value before any shot is built, so each run starts the
    // random draws from the same point.
    RandomSeed(7);
    const QString folder =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("elementshot");
    // mkpath also creates any missing parent folders.
    QDir().mkpath(folder);

    constexpr int columns = 6;
    constexpr int cell = 300;
    constexpr int titleHeight = 20;
    const int count = int(std::size(Shots));
    // The row count is the shot count divided by six and rounded up: 13 shots give (13 + 5) / 6 =
    // 3 rows, 960 pixels tall. The sheet is always 1800 pixels wide.
    QImage contact(columns * cell, ((count + columns - 1) / columns) * (cell + titleHeight),
                   QImage::Format_RGB32);
    // Dark grey, so the black pictures stand out from the sheet around them.
    contact.fill(QColor(40, 40, 40));
    QPainter painter(&contact);
    // A white pen for the captions; drawImage does not use it.
    painter.setPen(Qt::white);

    QStringList errors;
    // The layout is read once and shared by every shot; DiagramShot copies from it.
    const QList<TLayoutElement> diagram = DiagramLayout(errors);
    for (int i = 0; i < count; ++i) {
        const TShot &shot = Shots[i];
        // An error in one shot is recorded, and the loop goes on with the next.
        const QImage image = Shoot(diagram, shot, errors);
        // The picture is saved at full size, before any scaling for the contact sheet.
        image.save(QDir(folder).filePath(QLatin1String(shot.File) + QStringLiteral(".png")));
        // Cells run left to right, six to a row, so shot 7 sits at (300, 320). Its caption's
        // baseline is 14 pixels down from the cell's top.
        const QPoint origin((i % columns) * cell, (i / columns) * (cell + titleHeight));
        painter.drawText(origin + QPoint(4, 14), QString::fromUtf8(shot.Title));
        // A picture larger than its cell is shown smaller on the sheet (its
        // own file keeps every pixel).
        const QSize room(cell - 8, cell - 4);
        // The room is 292 by 296: 4 pixels of margin at each side and below, under the 20-pixel
        // caption band. A 410 by 120 picture such as separator-chain is too wide, so it is drawn
        // at about 292 by 85.
        const bool fits = image.width() <= room.width() && image.height() <= room.height();
        painter.drawImage(origin + QPoint(4, titleHeight),
                          fits ? image
                               : image.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    // The painter is ended before the save, so all drawing is finished in the image.
    painter.end();
    contact.save(QDir(folder).filePath(QStringLiteral("elements.png")));
    // Errors are printed after all the pictures, in the order the shots met them.
    for (const QString &error : errors)
        QTextStream(stderr) << "elementshot: " << error << '\n';
    // The count is the number of shots in the table, reported whether or not each one drew.
    QTextStream(stdout) << "elementshot: " << count << " pictures in " << folder << '\n';
    return errors.isEmpty() ? 0 : 1;
}
