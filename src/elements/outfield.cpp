#include "elements/outfield.h"

#include "elements/kestalutil.h"

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/formatfloat.h"
#include "platform/inifile.h"

#include <QFontMetrics>
#include <QPainter>

#include <cmath>
#include <numbers>

namespace {

// Truncates toward zero, taking a value within rounding noise of a whole
// number as that number: the trigonometry below gives 6.9999999999999991
// where the geometry of an upright or quarter-turned text means 7, and a
// plain truncation would move the text by a pixel.
int TruncatePixel(double value)
{
    const double whole = std::round(value);
    return PixelTrunc(std::abs(value - whole) < 1e-9 ? whole : value);
}

} // namespace

QPoint OutFieldTextOrigin(QSize field, QSize text, int alpha, int vAlign)
{
    const double hw = text.width() * 0.5;
    const double hh = text.height() * 0.5;
    const double r = std::sqrt(hw * hw + hh * hh);
    const double cx = field.width() * 0.5;
    double cy = field.height() * 0.5;
    if (vAlign == nd_VAlignTop)
        cy = text.height() + 1;
    else if (vAlign == nd_VAlignBottom)
        cy = field.height() - text.height();
    // The direction from the text's centre to its top-left corner, turned
    // with the text.
    const double t = std::atan2(hh, -hw) + alpha * 0.1 * std::numbers::pi / 180;
    return QPoint(TruncatePixel(cx + r * std::cos(t)), TruncatePixel(cy - r * std::sin(t)));
}

TOutField::TOutField(QWidget *parent)
    : TPanelElement(parent)
{
    m_font.SetName(QStringLiteral("Times New Roman"));
    m_font.SetSize(10);
    Watch(m_brush);
    Watch(m_pen);
    Watch(m_font);
}

void TOutField::SetOutFormat(const QString &format)
{
    Change(m_outFormat, format);
}

void TOutField::SetOutValue(double value)
{
    if (m_outValueSet &&
        (value == m_outValue || (!std::isfinite(value) && !std::isfinite(m_outValue))))
        return;
    m_outValueSet = true;
    m_outValue = value;
    // The caption repaints the field when the shown text changes.
    SetCaption(std::isfinite(value) ? FormatFloat(m_outFormat, value) : QString());
}

void TOutField::SetAlpha(int alpha)
{
    Change(m_alpha, alpha);
}

void TOutField::SetHandWriting(bool handWriting)
{
    Change(m_handWriting, handWriting);
}

void TOutField::SetTransparent(bool transparent)
{
    if (Change(m_transparent, transparent))
        SetOpaque(!transparent);
}

void TOutField::SetVAlign(int vAlign)
{
    if (vAlign >= nd_VAlignCenter && vAlign <= nd_VAlignBottom)
        Change(m_vAlign, vAlign);
}

bool TOutField::SaveConfig()
{
    // A field tells no one of a failed write.
    WriteConfig(*this, [this](TIniFile &ini, const QString &section) {
        SavePenToIni(ini, section, QStringLiteral("Pen"), m_pen);
        SaveFontToIni(ini, section, QStringLiteral("Font"), m_font);
        ini.WriteString(section, QStringLiteral("OutFormat"), m_outFormat);
        ini.WriteInteger(section, QStringLiteral("BrushColor"), m_brush.Color());
    });
    return true;
}

bool TOutField::LoadConfig(const QString &section)
{
    // The picture is not read back: it belongs to the layout.
    ReadConfig(*this, section, [this](const TIniFile &ini, const QString &name) {
        LoadPenFromIni(ini, name, QStringLiteral("Pen"), m_pen);
        LoadFontFromIni(ini, name, QStringLiteral("Font"), m_font);
        m_brush.SetColor(ini.ReadInteger(name, QStringLiteral("BrushColor"), m_brush.Color()));
    });
    return true;
}

void TOutField::StyleChanged()
{
    m_changed = true;
    update();
}

QFont TOutField::TextFont() const
{
    QFont font = m_font.ToQFont();
    font.setWeight(m_font.Style().testFlag(fsBold) ? QFont::DemiBold : QFont::Normal);
    if (m_handWriting)
        font.setStyleHint(QFont::Cursive);
    return font;
}

void TOutField::DrawText(TCanvas &canvas) const
{
    const QFont font = TextFont();
    const QFontMetrics metrics(font);
    const QString &text = Caption();
    const QSize extent(metrics.horizontalAdvance(text), metrics.height());
    const QPoint origin = OutFieldTextOrigin(size(), extent, m_alpha, m_vAlign);
    QPainter *painter = canvas.Painter();
    if (!painter)
        return;
    // As TCanvas::TextOut turns text about the cell's top-left corner, with
    // the weight and the family hint that a TFont cannot carry.
    painter->save();
    painter->setFont(font);
    painter->setPen(ColorToQColor(m_font.Color()));
    painter->translate(origin);
    painter->rotate(-m_alpha / 10.0);
    painter->drawText(0, metrics.ascent(), text);
    painter->restore();
}

void TOutField::Paint(TCanvas &screen)
{
    if (m_transparent) {
        // Nothing is kept off-screen: the text goes onto what lies below,
        // which every paint draws afresh.
        DrawText(screen);
        return;
    }
    TBitmap &picture = Picture();
    if (picture.Width() != width() || picture.Height() != height()) {
        picture.SetSize(width(), height());
        m_changed = true;
    }
    if (m_changed) {
        TCanvas &canvas = *picture.Canvas();
        canvas.Brush().Assign(m_brush);
        canvas.Pen().Assign(m_pen);
        canvas.Rectangle(0, 0, width(), height());
        DrawText(canvas);
        m_changed = false;
    }
    screen.Draw(0, 0, picture);
}
