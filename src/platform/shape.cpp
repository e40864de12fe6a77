/*
 * Paints a rectangle or a circle with the shape's own pen and brush, which are copied onto a fresh
 * canvas at every paint. A Changed signal from either of them schedules a repaint.
 */
#include "platform/shape.h"

#include "platform/canvas.h"

TShape::TShape(TShapeType shape, QWidget *parent)
    : QWidget(parent)
    , m_shape(shape)
{
    connect(&m_pen, &TPen::Changed, this, qOverload<>(&QWidget::update));
    connect(&m_brush, &TBrush::Changed, this, qOverload<>(&QWidget::update));
}

void TShape::paintEvent(QPaintEvent *)
{
    TCanvas canvas(this);
    canvas.Pen().Assign(m_pen);
    canvas.Brush().Assign(m_brush);
    // The circle is the largest that fits, centred.
    const int side = qMin(width(), height());
    // For a 100 by 60 widget: side 60, x 20, y 0; the rectangle ignores these and fills the whole
    // widget.
    const int x = (width() - side) / 2;
    const int y = (height() - side) / 2;
    if (m_shape == stCircle)
        canvas.Ellipse(x, y, x + side, y + side);
    else
        canvas.Rectangle(0, 0, width(), height());
}
