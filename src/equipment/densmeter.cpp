/*
 * Paints a density meter's face and keeps its settings in an INI section. TCellColors turns the
 * StrCellColors lines into cell colours, committing them only when every line parses; the
 * constructor and StyleChanged feed it. Paint rebuilds the whole face into the off-screen picture
 * on each call, with DrawBar filling the cells, then copies it to the screen. SaveConfig and
 * LoadConfig walk the same key tables, so the keys written are the keys read back.
 */
#include "equipment/densmeter.h"

#include "elements/kestalutil.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/formatfloat.h"
#include "platform/inifile.h"

#include <QSize>

#include <algorithm>
#include <cmath>

void TCellColors::Read(const QStringList &lines)
{
    // Lines beyond Size are ignored, so an edit there neither changes a colour nor triggers
    // another report.
    const QStringList used = lines.mid(0, Size);
    // Into a copy first: a faulty line must not leave a mix of old and new
    // colours behind.
    std::array<TColor, Size> colors = m_colors;
    for (qsizetype i = 0; i < used.size(); ++i) {
        if (StringToColor(used[i], colors[i]))
            continue;
        if (used != m_faultyLines) {
            // Remembered before the modal box runs its event loop, where the
            // next change may read the same text again.
            m_faultyLines = used;
            ShowError(
                QStringLiteral("Цвет ячейки %1 указан неверно: \"%2\".").arg(i + 1).arg(used[i]));
        }
        return;
    }
    m_colors = colors;
    // Forgetting the faulty text after a good read means the same faulty text, entered again
    // later, is reported again.
    m_faultyLines.clear();
}

TDensMeter::TDensMeter(QWidget *parent)
    : TPanelElement(parent)
{
    SetConfigName(QStringLiteral(".\\Colors.INI"));
    m_outBrush.SetColor(clWhite);
    // Starts with MaxCells identical lines and reads them at once, so every cell has a colour
    // before the first paint or load.
    m_strCellColors.Assign(QStringList(MaxCells, QStringLiteral("0x000000FF")));
    m_cellColors.Read(m_strCellColors.Lines());
    Watch(m_outFont);
    Watch(m_termoPen);
    Watch(m_pen);
    Watch(m_strCellColors);
    Watch(m_outBrush);
    Watch(m_outPen);
}

void TDensMeter::StyleChanged()
{
    m_cellColors.Read(m_strCellColors.Lines());
    update();
}

// TermoBackColor goes through the integer table, so its colour is stored as an integer.
std::array<std::pair<QString, int *>, 9> TDensMeter::IntegerKeys()
{
    return {{{QStringLiteral("TermoTop"), &m_termoTop},
             {QStringLiteral("TermoHeight"), &m_termoHeight},
             {QStringLiteral("TermoXSpace"), &m_termoXSpace},
             {QStringLiteral("OutTop"), &m_outTop},
             {QStringLiteral("TermoCellCount"), &m_termoCellCount},
             {QStringLiteral("CellCount"), &m_cellCount},
             {QStringLiteral("TermoBackColor"), &m_termoBackColor},
             {QStringLiteral("OutXSpace"), &m_outXSpace},
             {QStringLiteral("OutHeight"), &m_outHeight}}};
}

std::array<std::pair<QString, double *>, 3> TDensMeter::RealKeys()
{
    return {{{QStringLiteral("OutMin"), &m_outMin},
             {QStringLiteral("OutMax"), &m_outMax},
             {QStringLiteral("OutValue"), &m_outValue}}};
}

bool TDensMeter::SaveConfig()
{
    return WriteConfig(*this, [this](TIniFile &ini, const QString &section) {
        for (const auto &[key, field] : IntegerKeys())
            ini.WriteInteger(section, key, *field);
        for (const auto &[key, field] : RealKeys())
            ini.WriteFloat(section, key, *field);
        ini.WriteString(section, QStringLiteral("OutFormat"), m_outFormat);
        SavePenToIni(ini, section, QStringLiteral("TermoPen"), m_termoPen);
        SavePenToIni(ini, section, QStringLiteral("Pen"), m_pen);
        SaveFontToIni(ini, section, QStringLiteral("OutFont"), m_outFont);
        SaveStringsToIni(ini, section, QStringLiteral("StrCellColors"), m_strCellColors);
    });
}

bool TDensMeter::LoadConfig(const QString &section)
{
    return ReadConfig(*this, section, [this](const TIniFile &ini, const QString &name) {
        // The current value is each key's default, so a key missing from the section leaves its
        // member as it was. Members are written through the table pointers, bypassing the setters
        // and their repaint, hence the update() at the end.
        for (const auto &[key, field] : IntegerKeys())
            *field = ini.ReadInteger(name, key, *field);
        for (const auto &[key, field] : RealKeys())
            *field = ini.ReadFloat(name, key, *field);
        m_outFormat = ini.ReadString(name, QStringLiteral("OutFormat"), m_outFormat);
        LoadPenFromIni(ini, name, QStringLiteral("TermoPen"), m_termoPen);
        LoadPenFromIni(ini, name, QStringLiteral("Pen"), m_pen);
        LoadFontFromIni(ini, name, QStringLiteral("OutFont"), m_outFont);
        LoadStringsFromIni(ini, name, QStringLiteral("StrCellColors"), m_strCellColors);
        update();
    });
}

void TDensMeter::Paint(TCanvas &screen)
{
    const int W = width();
    const int H = height();
    TCanvas &canvas = ClearedPicture(Color());
    canvas.Pen().Assign(m_pen);
    canvas.Rectangle(0, 0, W, H);
    canvas.Font().Assign(*Font());
    canvas.TextOut(W / 2 - canvas.TextWidth(Caption()) / 2, 4, Caption());

    DrawBar(canvas);

    // The margins and heights are anything a layout or a file gave: every
    // sum is formed in double and checked on its way to a pixel.
    canvas.Pen().Assign(m_outPen);
    canvas.Brush().Assign(m_outBrush);
    canvas.Rectangle(PixelTrunc(m_outXSpace), PixelTrunc(m_outTop),
                     PixelTrunc(double(W) - m_outXSpace),
                     PixelTrunc(double(m_outTop) + m_outHeight));
    canvas.Font().Assign(m_outFont);
    const QString text = FormatFloat(m_outFormat, m_outValue);
    const QSize extent = canvas.TextExtent(text);
    // Centres the formatted value in the box both ways, adding half the box height in double for
    // the same reason as the rectangle above.
    canvas.TextOut(W / 2 - extent.width() / 2,
                   PixelTrunc(double(m_outTop) + m_outHeight / 2 - extent.height() / 2), text);
    screen.Draw(0, 0, Picture());
}

void TDensMeter::DrawBar(TCanvas &canvas) const
{
    // CellCount divides the bar's width below, so fewer than one cell stops the paint instead of
    // dividing by zero.
    if (m_cellCount < 1)
        throw EPaintError(QStringLiteral("A density meter without cells"));
    if (!std::isfinite(m_outValue) || !std::isfinite(m_outMin) || !std::isfinite(m_outMax))
        throw EPaintError(QStringLiteral("Density meter value or range not finite"));
    const double x0 = m_termoXSpace;
    const double x1 = double(width()) - m_termoXSpace;
    const int y0 = PixelTrunc(m_termoTop);
    const int y1 = PixelTrunc(double(m_termoTop) + m_termoHeight);
    const double range = m_outMax - m_outMin;
    // Beyond either end the position may be infinite, which fills all cells
    // or none; only a NaN (an infinite span over an infinite range) has no
    // place at all.
    const double xv = range > 0 ? x0 + (m_outValue - m_outMin) * (x1 - x0) / range : x0;
    if (std::isnan(xv))
        throw EPaintError(QStringLiteral("Density value beyond the range's precision"));

    canvas.Pen().Assign(m_termoPen);
    canvas.Brush().SetColor(m_termoBackColor);
    canvas.Rectangle(PixelTrunc(x0), y0, PixelTrunc(x1), y1);
    // The count is capped at MaxCells so At never reads past the colour table.
    const int count = std::min(m_cellCount, MaxCells);
    const double cw = (x1 - x0) / count;
    for (int i = 0; i < count; ++i) {
        const int l = PixelTrunc(i * cw + x0);
        const int r = PixelTrunc(l + cw);
        canvas.Brush().SetColor(m_cellColors.At(i));
        // A cell is filled whole when its right edge lies left of the value, filled up to the
        // value when only its left edge does, and left empty otherwise. With x0 = 10, x1 = 210,
        // four cells of 50, range 0 .. 200 and OutValue 75, xv = 85: cell 0 (10 .. 60) is full,
        // cell 1 is filled 60 .. 85, and cells 2 and 3 stay empty.
        if (r < xv)
            canvas.Rectangle(l, y0, r, y1);
        else if (l < xv)
            canvas.Rectangle(l, y0, PixelTrunc(xv), y1);
        // Each cell's borders run 4 pixels below the bar as tick marks, drawn in TermoPen whether
        // or not the cell is filled.
        canvas.MoveTo(l, y0);
        canvas.LineTo(l, y1 + 4);
        canvas.MoveTo(r, y0);
        canvas.LineTo(r, y1 + 4);
    }
}
