/*
 * Stores a font as name, signed pixel height, colour, style and orientation, converting point
 * sizes to heights at a fixed 96 dpi through ScaleRounded. Each setter emits Changed only when its
 * stored value really changes, and ToQFont turns the stored height into a QFont pixel size.
 */
#include "platform/font.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace {

constexpr int DesignDpi = 96;
constexpr int PointsPerInch = 72;
constexpr double MaxHeight = 32767;
constexpr int NewFontSize = 8;

// value * numerator / denominator rounded half away from zero, limited to
// the heights a font may have.
int ScaleRounded(int value, int numerator, int denominator)
{
    const double scaled = double(value) * numerator / denominator;
    // Clamped before rounding, so the int conversion cannot overflow; e.g. 8 points give 8*96/72 =
    // 10.67, rounded to 11.
    return int(std::round(std::clamp(scaled, -MaxHeight, MaxHeight)));
}

int SizeToHeight(int size)
{
    return -ScaleRounded(size, DesignDpi, PointsPerInch);
}

} // namespace

TFont::TFont(QObject *parent)
    : QObject(parent)
    , m_name(QStringLiteral("MS Sans Serif"))
    , m_height(SizeToHeight(NewFontSize))
{
}

void TFont::SetName(const QString &name)
{
    if (m_name == name)
        return;
    m_name = name;
    Q_EMIT Changed();
}

int TFont::Size() const
{
    // e.g. height -14 gives -round(-14*72/96) = -round(-10.5) = 11 points.
    return -ScaleRounded(m_height, PointsPerInch, DesignDpi);
}

void TFont::SetSize(int size)
{
    // A height between two whole points (14 pixels are 10.5 points) would
    // move if its own size were converted back.
    if (size == Size())
        return;
    // e.g. SetSize(12) on a font of height -14 (size 11) gives -round(12*96/72) = -16.
    SetHeight(SizeToHeight(size));
}

void TFont::SetHeight(int height)
{
    // Scaling by one only clamps and rounds, keeping any height within the allowed range.
    height = ScaleRounded(height, 1, 1);
    if (m_height == height)
        return;
    m_height = height;
    Q_EMIT Changed();
}

void TFont::SetFace(const QString &name, int pixels, TColor color, TFontStyles style)
{
    // Each setter may emit Changed on its own, so this call can emit up to four times.
    SetName(name);
    SetHeight(-pixels);
    SetStyle(style);
    SetColor(color);
}

void TFont::SetColor(TColor color)
{
    if (m_color == color)
        return;
    m_color = color;
    Q_EMIT Changed();
}

void TFont::SetStyle(TFontStyles style)
{
    if (m_style == style)
        return;
    m_style = style;
    Q_EMIT Changed();
}

void TFont::SetOrientation(int orientation)
{
    if (m_orientation == orientation)
        return;
    m_orientation = orientation;
    Q_EMIT Changed();
}

void TFont::Assign(const TFont &source)
{
    // An identical source emits nothing; otherwise every field is copied and Changed is emitted
    // once.
    if (SameAs(source))
        return;
    m_name = source.m_name;
    m_height = source.m_height;
    m_color = source.m_color;
    m_style = source.m_style;
    m_orientation = source.m_orientation;
    Q_EMIT Changed();
}

bool TFont::SameAs(const TFont &other) const
{
    return m_name == other.m_name && m_height == other.m_height && m_color == other.m_color &&
           m_style == other.m_style && m_orientation == other.m_orientation;
}

QFont TFont::ToQFont() const
{
    QFont font(m_name);
    // Height 0 uses the pixel size of a new 8-point font, 11.
    int pixels = -SizeToHeight(NewFontSize);
    if (m_height < 0) {
        pixels = -m_height;
    } else if (m_height > 0) {
        // Scale from a probe size, as ascent plus descent grow with the size.
        constexpr int probe = 100;
        font.setPixelSize(probe);
        const QFontMetricsF metrics(font);
        const double cell = metrics.ascent() + metrics.descent();
        // e.g. a face whose cell is 117 at probe 100, with height 20, gives round(2000/117) = 17
        // pixels; a face reporting no cell falls back to the height itself.
        pixels = cell > 0 ? int(std::lround(m_height * probe / cell)) : m_height;
    }
    // At least one pixel, as QFont refuses a pixel size below one.
    font.setPixelSize(std::max(1, pixels));
    font.setBold(m_style.testFlag(fsBold));
    font.setItalic(m_style.testFlag(fsItalic));
    font.setUnderline(m_style.testFlag(fsUnderline));
    font.setStrikeOut(m_style.testFlag(fsStrikeOut));
    return font;
}
