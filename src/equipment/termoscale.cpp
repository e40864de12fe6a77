/*
 * Draws a vertical labelled scale on every paint, and saves or loads its pens, brushes and font
 * through the shared config helpers. Paint first turns the labels and the percent settings into
 * pixel positions. It then fills the background unless the scale is transparent, and draws the
 * centre line, the full-width label lines and the short lines between them. The label boxes and
 * their text come last, so they sit on top of the lines. SaveConfig and LoadConfig use the same
 * key names, so a saved section loads back into the same members.
 */
#include "equipment/termoscale.h"

#include "elements/kestalutil.h"
#include "platform/canvas.h"
#include "platform/inifile.h"

#include <QList>
#include <QPoint>
#include <QSize>

TTermoScale::TTermoScale(QWidget *parent)
    : TPanelElement(parent)
{
    resize(50, 100);
    SetConfigName(QStringLiteral(".\\Colors.INI"));
    Watch(m_lines);
    Watch(m_textPen);
    Watch(m_brush);
    Watch(m_textBrush);
    Watch(m_sPen);
    Watch(m_vPen);
    Watch(m_wPen);
}

void TTermoScale::SetTransparent(bool transparent)
{
    // Without a background of its own the control lets Qt paint the parent
    // beneath it first.
    if (Change(m_transparent, transparent))
        SetOpaque(!transparent);
}

bool TTermoScale::SaveConfig()
{
    return WriteConfig(*this, [this](TIniFile &ini, const QString &section) {
        SavePenToIni(ini, section, QStringLiteral("TextPen"), m_textPen);
        SavePenToIni(ini, section, QStringLiteral("SPen"), m_sPen);
        SavePenToIni(ini, section, QStringLiteral("VPen"), m_vPen);
        SavePenToIni(ini, section, QStringLiteral("WPen"), m_wPen);
        ini.WriteInteger(section, QStringLiteral("BrushColor"), m_brush.Color());
        ini.WriteInteger(section, QStringLiteral("TextBrushColor"), m_textBrush.Color());
        SaveFontToIni(ini, section, QStringLiteral("Font"), *Font());
    });
}

bool TTermoScale::LoadConfig(const QString &section)
{
    // Each read falls back to the member's current value, so a key missing from the section leaves
    // that setting unchanged.
    return ReadConfig(*this, section, [this](const TIniFile &ini, const QString &name) {
        LoadPenFromIni(ini, name, QStringLiteral("TextPen"), m_textPen);
        LoadPenFromIni(ini, name, QStringLiteral("SPen"), m_sPen);
        LoadPenFromIni(ini, name, QStringLiteral("VPen"), m_vPen);
        LoadPenFromIni(ini, name, QStringLiteral("WPen"), m_wPen);
        m_brush.SetColor(ini.ReadInteger(name, QStringLiteral("BrushColor"), m_brush.Color()));
        m_textBrush.SetColor(
            ini.ReadInteger(name, QStringLiteral("TextBrushColor"), m_textBrush.Color()));
        LoadFontFromIni(ini, name, QStringLiteral("Font"), *Font());
    });
}

void TTermoScale::Paint(TCanvas &screen)
{
    const int W = width();
    const int H = height();
    const QStringList &labels = m_lines.Lines();
    const qsizetype n = labels.size();

    // Every pixel is found before anything is drawn, so that a paint
    // abandoned on a bad percent leaves no half-drawn scale over the parent
    // of a transparent one.
    struct TLabel
    {
        int LineY;
        int BoxTop;
        int BoxBottom;
        QPoint Text;
    };
    QList<TLabel> marks;
    QList<int> shortY;
    int boxLeft = 0;
    int boxRight = 0;
    int shortLeft = 0;
    int shortRight = 0;
    const int cx = W / 2;
    screen.Font().Assign(*Font());
    // At least two labels are needed because the step divides by n - 1; with fewer, marks stays
    // empty and only the background is drawn.
    if (n >= 2) {
        const double tw = W * m_textWPercent / 100;
        const double th = H * m_textHPercent / 100;
        const double y0 = th / 2;
        // The boxes are spread so that the first starts at the top edge and the last ends at the
        // bottom. With H = 100, TextHPercent 10 and three labels, th is 10 and step is 45, so the
        // label lines fall at y 5, 50 and 95 (the box centres) and the short lines at 27.5 and
        // 72.5, before PixelTrunc.
        const double step = (H - th) / double(n - 1);
        boxLeft = PixelTrunc(cx - tw / 2);
        boxRight = PixelTrunc(cx + tw / 2);
        const double sw = W * m_sLineXPercent / 100;
        shortLeft = PixelTrunc(cx - sw / 2);
        shortRight = PixelTrunc(cx + sw / 2);
        for (qsizetype i = 0; i < n; ++i) {
            // The last line of the list in the top box.
            const QSize text = screen.TextExtent(labels[n - 1 - i]);
            const double top = double(i) * step;
            // The text is centred on cx horizontally and placed vertically by half the height its
            // box has to spare.
            marks.append(
                {PixelTrunc(y0 + top), PixelTrunc(top), PixelTrunc(top + th),
                 QPoint(cx - text.width() / 2, PixelTrunc(top + (th - text.height()) / 2))});
            if (i + 1 < n)
                shortY.append(PixelTrunc(y0 + step / 2 + top));
        }
    }

    // The panel's Color goes down first, so that where m_brush leaves gaps, Color shows through.
    if (!m_transparent) {
        screen.Brush().SetColor(Color());
        screen.FillRect(rect());
        screen.Brush().Assign(m_brush);
        screen.FillRect(rect());
    }
    if (marks.isEmpty())
        return;
    screen.Pen().Assign(m_vPen);
    screen.MoveTo(cx, 0);
    screen.LineTo(cx, H);
    screen.Pen().Assign(m_wPen);
    for (const TLabel &mark : marks) {
        screen.MoveTo(0, mark.LineY);
        screen.LineTo(W, mark.LineY);
    }
    screen.Pen().Assign(m_sPen);
    for (const int y : shortY) {
        screen.MoveTo(shortLeft, y);
        screen.LineTo(shortRight, y);
    }
    // The boxes and text are drawn last so they cover the lines passing through them; marks holds
    // one entry per label, so marks[i] pairs with labels[n - 1 - i].
    screen.Pen().Assign(m_textPen);
    screen.Brush().Assign(m_textBrush);
    for (qsizetype i = 0; i < n; ++i) {
        screen.Rectangle(boxLeft, marks[i].BoxTop, boxRight, marks[i].BoxBottom);
        screen.TextOut(marks[i].Text.x(), marks[i].Text.y(), labels[n - 1 - i]);
    }
}
