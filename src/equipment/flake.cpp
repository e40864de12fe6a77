#include "equipment/flake.h"

#include "platform/canvas.h"
#include "platform/errors.h"
#include "platform/inifile.h"
#include "platform/sound.h"

#include <QPolygon>

TFlake::TFlake(QWidget *parent)
    : TPanelElement(parent)
{
    m_pen.SetColor(clRed);
    m_waterBrush.SetColor(clYellow);
    m_backBrush.SetColor(clBlack);
    Watch(m_pen);
    Watch(m_waterBrush);
    Watch(m_backBrush);
}

void TFlake::SetTransparent(bool transparent)
{
    // Without a background of its own the control lets Qt paint the parent
    // beneath it first, so nothing of an earlier picture (a higher level, a
    // vessel drawn before a failed paint) stays on the screen.
    if (Change(m_transparent, transparent))
        SetOpaque(!transparent);
}

QPoint TFlake::Pixel(double x, double y) const
{
    return VesselPixel(size(), m_pen.Width(), m_xFlip, x, y);
}

void TFlake::LoadWaterPattern()
{
    if (m_waterBrushFile == m_loadedFile)
        return;
    // Remembered even when the file cannot be read, so that a bad path beeps
    // once rather than on every paint.
    m_loadedFile = m_waterBrushFile;
    if (m_loadedFile.isEmpty())
        return;
    if (m_pattern.LoadFromFile(NativeIniPath(m_loadedFile)))
        m_waterBrush.SetBitmap(m_pattern.Image());
    else
        Beep();
}

void TFlake::Paint(TCanvas &screen)
{
    // Every corner is found before anything is drawn, so that a paint
    // abandoned on a bad value leaves no half-drawn vessel on the control.
    const QPolygon body{Pixel(0, 0),      Pixel(0, 100),     Pixel(100, 100),
                        Pixel(100, m_y2), Pixel(m_x2, m_y2), Pixel(m_bottomWidth, 0)};
    LoadWaterPattern();
    const double level = m_waterLevel;
    QPolygon liquid;
    if (level > m_y2) {
        // Over the ledge: the whole width, following the ledge and the slope
        // below.
        liquid = {Pixel(0, 0),      Pixel(0, level),   Pixel(100, level),
                  Pixel(100, m_y2), Pixel(m_x2, m_y2), Pixel(m_bottomWidth, 0)};
    } else {
        if (m_y2 == 0)
            throw EPaintError(QStringLiteral("Collector ledge at height 0"));
        // Where the surface meets the sloping bottom.
        const double f = (m_x2 - m_bottomWidth) * level / m_y2 + m_bottomWidth;
        liquid = {Pixel(0, 0), Pixel(0, level), Pixel(f, level), Pixel(m_bottomWidth, 0)};
    }

    // The picture's canvas still holds the liquid's brush of the last paint,
    // pattern and all: the background takes a plain brush of its own.
    TCanvas &canvas = m_transparent ? screen : ClearedPicture(Color());
    canvas.Brush().Assign(m_backBrush);
    canvas.Pen().Assign(m_pen);
    canvas.Polygon(body);
    canvas.Brush().Assign(m_waterBrush);
    canvas.Pen().Assign(m_pen);
    canvas.Polygon(liquid);
    if (!m_transparent)
        screen.Draw(0, 0, Picture());
}
