/*
 * Draws a filled polygon whose corners, kept as percent lines, are parsed by TPercentPoints
 * whenever the style or flip changes and scaled to the present size on every paint; its pen and
 * brush colour are saved to and read from an INI section.
 */
#include "elements/poligon.h"

#include "elements/kestalutil.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/formatfloat.h"
#include "platform/inifile.h"


TPoligon::TPoligon(QWidget *parent)
    : TGraphicElement(parent)
{
    resize(100, 100);
    SetConfigName(QStringLiteral(".\\Colors.INI"));
    m_brush.SetColor(clYellow);
    m_pen.SetColor(clRed);
    m_pointList.Assign(
        QStringList{QStringLiteral("50; 0"), QStringLiteral("0; 100"), QStringLiteral("100; 100")});
    Watch(m_brush);
    Watch(m_pen);
    Watch(m_pointList);
    // Parsed once here so the default triangle is ready before the first paint.
    RefrshPointList();
}

void TPoligon::SetXFlip(bool flip)
{
    if (flip == m_xFlip)
        return;
    m_xFlip = flip;
    // The flip is applied while parsing (x becomes 100 - x), so the list must be read again.
    StyleChanged();
}

void TPoligon::StyleChanged()
{
    RefrshPointList();
    update();
}

void TPoligon::RefrshPointList()
{
    m_points.Parse(m_pointList.Lines(), m_xFlip);
}

QPolygon TPoligon::Corners() const
{
    return m_points.Corners(size());
}

void TPoligon::Paint(TCanvas &canvas)
{
    const QPolygon corners = Corners();
    // Empty after a list of fewer than three lines.
    if (corners.isEmpty())
        return;
    canvas.Pen().Assign(m_pen);
    canvas.Brush().Assign(m_brush);
    canvas.Polygon(corners);
}

bool TPoligon::SaveConfig()
{
    return WriteConfig(*this, [this](TIniFile &ini, const QString &section) {
        SavePenToIni(ini, section, QStringLiteral("Pen"), m_pen);
        ini.WriteInteger(section, QStringLiteral("BrushColor"), m_brush.Color());
    });
}

bool TPoligon::LoadConfig(const QString &section)
{
    return ReadConfig(*this, section, [this](const TIniFile &ini, const QString &name) {
        LoadPenFromIni(ini, name, QStringLiteral("Pen"), m_pen);
        m_brush.SetColor(ini.ReadInteger(name, QStringLiteral("BrushColor"), m_brush.Color()));
    });
}
