#pragma once

#include "platform/color.h"

#include <QList>
#include <QObject>
#include <QPen>

// Ordinals are stored in INI files: keep their order.
enum TPenStyle
{
    psSolid,
    psDash,
    psDot,
    psDashDot,
    psDashDotDot,
    psClear,
    psInsideFrame
};

// A pen owned by an element or a canvas. Changed() is emitted once for every
// real change; setting an equal value or assigning an equal pen emits nothing.
// A new pen is black, solid, 1 pixel wide.
class TPen : public QObject
{
    Q_OBJECT
    // Published for layout data and editors; Style as its ordinal.
    Q_PROPERTY(TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    Q_PROPERTY(int Style READ Style WRITE SetStyleOrdinal)

public:
    explicit TPen(QObject *parent = nullptr);

    TColor Color() const { return m_color; }
    void SetColor(TColor color);
    // Stored as given; a width below 1 draws as 1.
    int Width() const { return m_width; }
    void SetWidth(int width);
    TPenStyle Style() const { return m_style; }
    void SetStyle(TPenStyle style);
    // An ordinal outside the styles is ignored.
    void SetStyleOrdinal(int style);

    void Assign(const TPen &source);
    bool SameAs(const TPen &other) const;

    // The width actually drawn (at least 1).
    int DrawnWidth() const;
    // The on/off lengths in pixels of the dashes of a 1-pixel pen, starting
    // with a dash; empty for a solid line. A wider pen is always solid.
    QList<int> DashPattern() const;
    // Width below 1 as 1; psClear is Qt::NoPen; a 1-pixel pen has flat caps
    // and the dash pattern above; a wider pen is solid with round caps and
    // joins.
    QPen ToQPen() const;

Q_SIGNALS:
    void Changed();

private:
    TColor m_color = clBlack;
    int m_width = 1;
    TPenStyle m_style = psSolid;
};
