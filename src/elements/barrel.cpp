#include "elements/barrel.h"

#include "elements/kestalutil.h"
#include "platform/canvas.h"
#include "platform/errors.h"
#include "platform/inifile.h"

#include <algorithm>
#include <cmath>

namespace {

// One of the red (0), green (8) or blue (16) bytes of a colour as stored;
// a system colour is not resolved.
int Channel(TColor color, int shift)
{
    return (color >> shift) & 0xFF;
}

} // namespace

TBarrel::TBarrel(QWidget *parent)
    : TPanelElement(parent)
{
    SetConfigName(QStringLiteral(".\\Colors.INI"));
    Watch(m_pen);
    Watch(m_brush);
}

void TBarrel::Paint(TCanvas &screen)
{
    TBitmap &picture = Picture();
    picture.SetSize(width(), height());
    DrawPicture(*picture.Canvas());
    screen.Draw(0, 0, picture);
}

void TBarrel::DrawPicture(TCanvas &canvas)
{
    const int W = width();
    const int H = height();
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(Color());
    canvas.FillRect(Rect(0, 0, W, H));

    // An empty scale shows the background alone.
    const double range = m_maxLevel - m_minLevel;
    if (range <= 0)
        return;
    // A finite range means finite bounds; with those and a finite level the
    // clamp below is defined. Anything else is no picture.
    if (!std::isfinite(range) || !std::isfinite(m_waterLevel))
        throw EPaintError(QStringLiteral("Barrel levels are not finite"));
    const double level = std::clamp(m_waterLevel, m_minLevel, m_maxLevel);
    // Pixels from the bottom.
    const double fill = (level - m_minLevel) * H / range;
    if (!std::isfinite(fill))
        throw EPaintError(QStringLiteral("Barrel level beyond the scale's precision"));

    const double stripe = H / 100.0;
    for (int i = 0; i < 100; ++i) {
        const int y0 = PixelTrunc(i * stripe);
        const int y1 = PixelTrunc((i + 1) * stripe);
        if (y1 > fill)
            break;
        // Each stripe a hundredth of the way from DownColor to UpColor,
        // channel by channel.
        const auto shade = [&](int shift) {
            const int down = Channel(m_downColor, shift);
            const int up = Channel(m_upColor, shift);
            return PixelTrunc(down + i * ((up - down) / 100.0)) & 0xFF;
        };
        canvas.Brush().SetColor(RGBColor(shade(0), shade(8), shade(16)));
        canvas.FillRect(Rect(0, H - y1, W, H - y0));
    }

    // Left wall, bottom and right wall; open at the top.
    canvas.Pen().Assign(m_pen);
    const int p = m_pen.Width() / 2;
    canvas.MoveTo(p, p);
    canvas.LineTo(p, H - p);
    canvas.LineTo(W - p, H - p);
    canvas.LineTo(W - p, p);
}

bool TBarrel::SaveConfig()
{
    return WriteConfig(*this, [this](TIniFile &ini, const QString &section) {
        ini.WriteInteger(section, QStringLiteral("UpColor"), m_upColor);
        ini.WriteInteger(section, QStringLiteral("DownColor"), m_downColor);
        ini.WriteInteger(section, QStringLiteral("BackColor"), m_brush.Color());
        SavePenToIni(ini, section, QStringLiteral("Pen"), m_pen);
    });
}

bool TBarrel::LoadConfig(const QString &section)
{
    // A barrel reports no failure of reading.
    ReadConfig(*this, section, [this](const TIniFile &ini, const QString &name) {
        SetUpColor(ini.ReadInteger(name, QStringLiteral("UpColor"), m_upColor));
        SetDownColor(ini.ReadInteger(name, QStringLiteral("DownColor"), m_downColor));
        m_brush.SetColor(ini.ReadInteger(name, QStringLiteral("BackColor"), m_brush.Color()));
        LoadPenFromIni(ini, name, QStringLiteral("Pen"), m_pen);
    });
    return true;
}
