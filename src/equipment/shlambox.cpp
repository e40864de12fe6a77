#include "equipment/shlambox.h"

#include "elements/kestalutil.h"
#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/inifile.h"

#include <QPolygon>

namespace {

constexpr int Margin = 4;

} // namespace

TShlamBox::TShlamBox(QWidget *parent)
    : TPanelElement(parent)
{
    m_pen.SetColor(clBlack);
    m_brush.SetColor(clWhite);
    Watch(m_pen);
    Watch(m_brush);
}

void TShlamBox::SetTransparent(bool transparent)
{
    // Without a background of its own the parent is painted beneath it.
    if (Change(m_transparent, transparent))
        SetOpaque(!transparent);
}

void TShlamBox::StyleChanged()
{
    MarkStale();
}

void TShlamBox::Paint(TCanvas &screen)
{
    // Drawn onto the control, the box has no picture to keep.
    if (m_transparent) {
        Draw(screen);
        return;
    }
    PaintKept(screen, [this](TBitmap &picture) { Draw(*picture.Canvas()); });
}

void TShlamBox::Draw(TCanvas &canvas) const
{
    const int W = width();
    const int H = height();
    const int R = W - Margin;
    const int B = H - Margin;
    const double inner = W - 2 * Margin;
    const double slope = H - Margin - m_subHPercent * (H - Margin) / 100;
    // Every pixel before anything is drawn: a value that is not a number
    // leaves nothing half drawn.
    const int xp = PixelTrunc(m_l1 * inner / 100);
    const int yq = PixelTrunc(slope);
    const int layerTop = PixelTrunc(slope - m_wPercent * slope / 100);

    canvas.Brush().Assign(m_brush);
    if (!m_transparent) {
        canvas.Brush().SetStyle(bsSolid);
        canvas.Brush().SetColor(Color());
        canvas.FillRect(Rect(0, 0, W, H));
        canvas.Brush().Assign(m_brush);
    }
    // The sludge on the slope and the layer on the flat part, outlined in
    // the sludge's colour with the box's pen width and style.
    canvas.Pen().Assign(m_pen);
    canvas.Pen().SetColor(m_brush.Color());
    canvas.Polygon(QPolygon{{xp, yq}, {R, yq}, {R, B}});
    canvas.FillRect(Rect(Margin, layerTop, R, yq));

    canvas.Pen().Assign(m_pen);
    canvas.Polyline(QPolygon{{Margin, Margin}, {Margin, yq}, {xp, yq}, {R, B}, {R, Margin}});
    canvas.MoveTo(xp, Margin);
    canvas.LineTo(xp, yq);
}

bool TShlamBox::SaveConfig()
{
    return WriteConfig(*this, [this](TIniFile &ini, const QString &section) {
        ini.WriteInteger(section, QStringLiteral("Color"), Color());
        ini.WriteInteger(section, QStringLiteral("BrushColor"), m_brush.Color());
        SavePenToIni(ini, section, QStringLiteral("Pen"), m_pen);
    });
}

bool TShlamBox::LoadConfig(const QString &section)
{
    return ReadConfig(*this, section, [this](const TIniFile &ini, const QString &name) {
        SetColor(ini.ReadInteger(name, QStringLiteral("Color"), Color()));
        m_brush.SetColor(ini.ReadInteger(name, QStringLiteral("BrushColor"), m_brush.Color()));
        LoadPenFromIni(ini, name, QStringLiteral("Pen"), m_pen);
    });
}
