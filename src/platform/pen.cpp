/*
 * Holds a classic pen's colour, width and style, emits Changed only when a value really changes,
 * and turns them into a QPen. Widths below 1 draw as 1, and dash patterns exist only for 1-pixel
 * pens.
 */
#include "platform/pen.h"

#include <QColor>
#include <algorithm>

TPen::TPen(QObject *parent)
    : QObject(parent)
{
}

void TPen::SetColor(TColor color)
{
    if (m_color == color)
        return;
    m_color = color;
    Q_EMIT Changed();
}

void TPen::SetWidth(int width)
{
    if (m_width == width)
        return;
    m_width = width;
    Q_EMIT Changed();
}

void TPen::SetStyle(TPenStyle style)
{
    if (m_style == style)
        return;
    m_style = style;
    Q_EMIT Changed();
}

void TPen::SetStyleOrdinal(int style)
{
    // The bounds are the enum's first and last members, so this check depends on the declared
    // order.
    if (style >= psSolid && style <= psInsideFrame)
        SetStyle(TPenStyle(style));
}

void TPen::Assign(const TPen &source)
{
    if (SameAs(source))
        return;
    m_color = source.m_color;
    m_width = source.m_width;
    m_style = source.m_style;
    // All three fields change before the single signal, so a listener never sees a half-copied
    // pen.
    Q_EMIT Changed();
}

bool TPen::SameAs(const TPen &other) const
{
    return m_color == other.m_color && m_width == other.m_width && m_style == other.m_style;
}

int TPen::DrawnWidth() const
{
    return std::max(1, m_width);
}

QList<int> TPen::DashPattern() const
{
    // Width 0 or 1 gives DrawnWidth 1 and reaches the switch; width 2 or more returns here with no
    // dashes.
    if (DrawnWidth() > 1)
        return {};
    // The classic pixel patterns of a 1-pixel styled line.
    switch (m_style) {
    case psDash:
        return {18, 6};
    case psDot:
        return {3, 3};
    case psDashDot:
        return {9, 6, 3, 6};
    case psDashDotDot:
        return {9, 3, 3, 3, 3, 3};
    case psSolid:
    case psClear:
    case psInsideFrame:
        break;
    }
    return {};
}

QPen TPen::ToQPen() const
{
    if (m_style == psClear)
        return QPen(Qt::NoPen);
    QPen pen(ColorToQColor(m_color));
    pen.setWidth(DrawnWidth());
    // A thick pen returns before any dash pattern is set, which keeps it solid whatever its style.
    if (DrawnWidth() > 1) {
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        return pen;
    }
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    const QList<int> dashes = DashPattern();
    if (!dashes.isEmpty())
        pen.setDashPattern(QList<qreal>(dashes.begin(), dashes.end()));
    return pen;
}
