/*
 * Holds a colour, a style and an optional bitmap pattern. Each setter compares first and emits
 * Changed only when the value differs. ToQBrush turns the state into a QBrush, with the bitmap
 * winning over both style and colour.
 */
#include "platform/brush.h"
#include <QColor>

TBrush::TBrush(QObject *parent)
    : QObject(parent)
{
}

void TBrush::SetColor(TColor color)
{
    if (m_color == color)
        return;
    m_color = color;
    Q_EMIT Changed();
}

void TBrush::SetStyleOrdinal(int style)
{
    // Only ordinals 0 to 7 are accepted; a value such as 8 or -1 is dropped with no signal.
    if (style >= bsSolid && style <= bsDiagCross)
        SetStyle(TBrushStyle(style));
}

void TBrush::SetStyle(TBrushStyle style)
{
    if (m_style == style)
        return;
    m_style = style;
    Q_EMIT Changed();
}

void TBrush::SetBitmap(const QImage &bitmap)
{
    if (m_bitmap == bitmap)
        return;
    m_bitmap = bitmap;
    Q_EMIT Changed();
}

void TBrush::Assign(const TBrush &source)
{
    if (SameAs(source))
        return;
    // The fields are copied directly, so Changed fires once instead of once per setter.
    m_color = source.m_color;
    m_style = source.m_style;
    m_bitmap = source.m_bitmap;
    Q_EMIT Changed();
}

bool TBrush::SameAs(const TBrush &other) const
{
    return m_color == other.m_color && m_style == other.m_style && m_bitmap == other.m_bitmap;
}

QBrush TBrush::ToQBrush() const
{
    // A non-null pattern ignores m_style, even bsClear.
    if (!m_bitmap.isNull())
        return QBrush(m_bitmap);
    const QColor color = ColorToQColor(m_color);
    switch (m_style) {
    case bsSolid:
        return QBrush(color, Qt::SolidPattern);
    case bsClear:
        return QBrush(Qt::NoBrush);
    case bsHorizontal:
        return QBrush(color, Qt::HorPattern);
    case bsVertical:
        return QBrush(color, Qt::VerPattern);
    case bsFDiagonal:
        return QBrush(color, Qt::FDiagPattern);
    case bsBDiagonal:
        return QBrush(color, Qt::BDiagPattern);
    case bsCross:
        return QBrush(color, Qt::CrossPattern);
    case bsDiagCross:
        return QBrush(color, Qt::DiagCrossPattern);
    }
    // This is reached only for a value outside the enumerators, which falls back to solid.
    return QBrush(color, Qt::SolidPattern);
}
