#pragma once

#include "platform/brush.h"
#include "platform/pen.h"

#include <QWidget>

// A plain geometric shape filled with its brush and outlined with its pen,
// repainted whenever either changes (the link lamp is one).
class TShape : public QWidget
{
    Q_OBJECT

public:
    enum TShapeType
    {
        stRectangle,
        stCircle
    };

    explicit TShape(TShapeType shape, QWidget *parent = nullptr);

    TPen &Pen() { return m_pen; }
    TBrush &Brush() { return m_brush; }
    TShapeType Shape() const { return m_shape; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TShapeType m_shape;
    TPen m_pen;
    TBrush m_brush;
};
