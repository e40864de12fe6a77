#include "equipment/waterbox.h"

#include "elements/kestalutil.h"
#include "platform/canvas.h"
#include "platform/inifile.h"

#include <QPolygon>

#include <algorithm>

TWaterBox::TWaterBox(QWidget *parent)
    : TGraphicElement(parent)
{
    resize(100, 100);
    SetConfigName(QStringLiteral(".\\Colors.INI"));
    m_pen.SetColor(clYellow);
    Watch(m_pen);
}

void TWaterBox::Paint(TCanvas &canvas)
{
    const int W = width();
    const int H = height();
    const double ky = H / m_boxH;
    const double kx = W / m_mainW;
    const double m = ky * m_mainH;
    const double t = m - ky * m_waterLevel;
    const double fh = ky * m_bottomH;
    const double e = (W - kx * m_bottomW) / 2;
    // The pen's width in double: the sums below cannot wrap, and a width
    // beyond any pixel fails like any other coordinate.
    const double pen = std::max(m_pen.Width(), 1);
    // Every pixel is found before anything is drawn, so that a scale that
    // gives none (a BoxH or MainW of 0, a value that is not a number, a
    // pen wider than any picture) leaves nothing half drawn.
    const int s = PixelTrunc(pen);
    const int s2 = PixelTrunc(2 * pen);
    const int wall = PixelTrunc(W - pen);
    const int inner = PixelTrunc(W - 2 * pen);
    const int body = PixelTrunc(m);
    const int surface = PixelTrunc(t - 2 * pen);
    const int rim = PixelTrunc(m - pen);
    const int outletTop = PixelTrunc(m + fh);
    const int left = PixelTrunc(e);
    const int right = PixelTrunc(W - e);
    const bool full = !(t > 0);

    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(m_backColor);
    if (!m_transparent)
        canvas.FillRect(Rect(0, 0, W, H));
    canvas.Pen().Assign(m_pen);
    canvas.Brush().SetColor(m_waterColor);
    if (!full) {
        canvas.MoveTo(s, s);
        canvas.LineTo(wall, s);
        canvas.LineTo(wall, body);
        canvas.LineTo(s, body);
        canvas.LineTo(s, s);
        canvas.FillRect(Rect(s2, surface, inner, body));
    } else {
        canvas.Rectangle(s, s, wall, rim);
    }
    canvas.Polygon(QPolygon{{s, rim}, {wall, rim}, {right, outletTop}, {left, outletTop}});
    canvas.Rectangle(left, outletTop, right, H);
}

bool TWaterBox::SaveConfig()
{
    return WriteConfig(*this, [this](TIniFile &ini, const QString &section) {
        SavePenToIni(ini, section, QStringLiteral("Pen"), m_pen);
        ini.WriteInteger(section, QStringLiteral("BackColor"), m_backColor);
        ini.WriteInteger(section, QStringLiteral("BorderColor"), m_borderColor);
        ini.WriteInteger(section, QStringLiteral("WaterColor"), m_waterColor);
    });
}

bool TWaterBox::LoadConfig(const QString &section)
{
    return ReadConfig(*this, section, [this](const TIniFile &ini, const QString &name) {
        LoadPenFromIni(ini, name, QStringLiteral("Pen"), m_pen);
        SetBackColor(ini.ReadInteger(name, QStringLiteral("BackColor"), m_backColor));
        SetBorderColor(ini.ReadInteger(name, QStringLiteral("BorderColor"), m_borderColor));
        SetWaterColor(ini.ReadInteger(name, QStringLiteral("WaterColor"), m_waterColor));
    });
}
