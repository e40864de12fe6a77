/*
 * Paints a pump symbol scaled from thirds of the control's width and height, in one of two
 * mirrored layouts, and saves or reads its pen and brush colour in an INI section.
 */
#include "elements/pump.h"

#include "elements/kestalutil.h"
#include "platform/canvas.h"
#include "platform/inifile.h"


TPump::TPump(QWidget *parent)
    : TGraphicElement(parent)
{
    resize(50, 50);
    SetConfigName(QStringLiteral(".\\Colors.INI"));
    m_brush.SetColor(clYellow);
    m_pen.SetColor(clRed);
    Watch(m_brush);
    Watch(m_pen);
}

void TPump::Paint(TCanvas &canvas)
{
    canvas.Pen().Assign(m_pen);
    canvas.Brush().Assign(m_brush);
    const int W = width();
    const int H = height();
    const double w3 = W / 3.0;
    const double h3 = H / 3.0;
    const double hw = w3 / 2;
    const double hh = h3 / 2;
    // The inlet pipe runs across the middle third of the height, shifted
    // down by half a third.
    const int inletTop = PixelTrunc(h3 + hh);
    // Example: at 50 by 50 the thirds are 16.67, so the inlet runs from y 25 to y 41 and its end
    // sits at x 25.
    const int inletBottom = PixelTrunc(h3 + hh + h3);

    if (!m_vertFlip) {
        // The outlet goes first so that the body drawn next covers its lower end.
        canvas.Rectangle(PixelTrunc(W - w3), 0, W, PixelTrunc(H - h3));
        canvas.Ellipse(PixelTrunc(w3), PixelTrunc(h3), W, H);
        // The pipe's round end inside the body: the right half of a circle.
        const int end = PixelTrunc(w3 + hw);
        canvas.Arc(PixelTrunc(w3), inletTop, PixelTrunc(w3 + w3), inletBottom, end, inletBottom,
                   end, inletTop);
        // The channel covers the body's outline where the pipe enters.
        canvas.FillRect(Rect(0, inletTop, end, inletBottom));
        // Three sides only: the pipe's end is left to the arc.
        canvas.MoveTo(end, inletBottom);
        canvas.LineTo(0, inletBottom);
        canvas.LineTo(0, inletTop);
        canvas.LineTo(end, inletTop);
    } else {
        canvas.Rectangle(0, 0, PixelTrunc(w3), PixelTrunc(H - h3));
        canvas.Ellipse(0, PixelTrunc(h3), PixelTrunc(W - w3), H);
        const int end = PixelTrunc(W - w3 - hw);
        canvas.Arc(PixelTrunc(w3), inletTop, PixelTrunc(W - w3), inletBottom, end, inletTop, end,
                   inletBottom);
        canvas.FillRect(Rect(end, inletTop, W, inletBottom));
        canvas.MoveTo(end, inletBottom);
        // W - 1 is the control's last pixel column; the unflipped pipe uses column 0.
        canvas.LineTo(W - 1, inletBottom);
        canvas.LineTo(W - 1, inletTop);
        canvas.LineTo(end, inletTop);
    }
}

bool TPump::SaveConfig()
{
    return WriteConfig(*this, [this](TIniFile &ini, const QString &section) {
        SavePenToIni(ini, section, QStringLiteral("Pen"), m_pen);
        ini.WriteInteger(section, QStringLiteral("BrushColor"), m_brush.Color());
    });
}

bool TPump::LoadConfig(const QString &section)
{
    return ReadConfig(*this, section, [this](const TIniFile &ini, const QString &name) {
        LoadPenFromIni(ini, name, QStringLiteral("Pen"), m_pen);
        // A key missing from the section keeps the brush colour it has.
        m_brush.SetColor(ini.ReadInteger(name, QStringLiteral("BrushColor"), m_brush.Color()));
    });
}
