#pragma once

#include "platform/color.h"

#include <QBrush>
#include <QImage>
#include <QObject>

// Ordinals as the classic library numbers them.
enum TBrushStyle
{
    bsSolid,
    bsClear,
    bsHorizontal,
    bsVertical,
    bsFDiagonal, // lines going down from left to right
    bsBDiagonal, // lines going up from left to right
    bsCross,
    bsDiagCross
};

// A brush owned by an element or a canvas: solid white when new. A bitmap
// pattern, when set, overrides the style and the colour. Changed() is emitted
// once for every real change.
class TBrush : public QObject
{
    Q_OBJECT
    // Published for layout data and editors; Style as its ordinal.
    Q_PROPERTY(TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(int Style READ Style WRITE SetStyleOrdinal)

public:
    explicit TBrush(QObject *parent = nullptr);

    TColor Color() const { return m_color; }
    void SetColor(TColor color);
    TBrushStyle Style() const { return m_style; }
    void SetStyle(TBrushStyle style);
    // An ordinal outside the styles is ignored.
    void SetStyleOrdinal(int style);
    const QImage &Bitmap() const { return m_bitmap; }
    // A null image removes the pattern.
    void SetBitmap(const QImage &bitmap);

    void Assign(const TBrush &source);
    bool SameAs(const TBrush &other) const;

    // bsClear is Qt::NoBrush; hatches leave the background between their
    // lines; a bitmap pattern is tiled from the device origin.
    QBrush ToQBrush() const;

Q_SIGNALS:
    void Changed();

private:
    TColor m_color = clWhite;
    TBrushStyle m_style = bsSolid;
    QImage m_bitmap;
};
