#include "equipment/skat.h"

#include "platform/canvas.h"
#include "platform/color.h"
#include "platform/errors.h"

#include <QPalette>
#include <QPolygon>

#include <algorithm>
#include <cmath>

TSkat::TSkat(QWidget *parent)
    : TPanelElement(parent)
{
    resize(100, 100);
    m_pen.SetColor(clRed);
    m_brush.SetColor(clYellow);
    Watch(m_pen);
    Watch(m_brush);
    // The chute lets its background be erased before each paint. In Qt that
    // is the palette's background, filled before every paint event of a
    // widget that is neither opaque nor without a system background; the
    // palette follows Color. Wherever nothing is drawn (no outline, an
    // abandoned paint) the chute shows its Color, not what lies beneath.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setAttribute(Qt::WA_NoSystemBackground, false);
    setAutoFillBackground(true);
    UpdateBackground();
    CalcXY();
}

void TSkat::SetDetLevel(int level)
{
    Change(m_detLevel, std::min(level, MaxDetLevel));
}

void TSkat::SetTopWidth(double width)
{
    Change(m_topWidth, width > MaxTopWidth ? MaxTopWidth : width);
}

void TSkat::StyleChanged()
{
    CalcXY();
    update();
}

void TSkat::PanelChanged()
{
    UpdateBackground();
    TPanelElement::PanelChanged();
}

void TSkat::UpdateBackground()
{
    QPalette palette = this->palette();
    palette.setColor(backgroundRole(), ColorToQColor(Color()));
    setPalette(palette);
}

void TSkat::CalcXY()
{
    m_points.clear();
    m_outlineFault = false;
    const double w = 100 - m_topWidth;
    if (m_detLevel <= 0 || w <= 0)
        return;
    QList<QPointF> points{{w, 100}, {100, 100}, {100, 0}, {0, 0}};
    // The parabola from the bottom-left corner up to the top at x = w.
    const double e = w / m_detLevel;
    for (int k = 1; k * e < w && points.size() < MaxPoints; ++k) {
        const double x = k * e;
        points.append({x, 100 * (x * x) / (w * w)});
    }
    // An infinite or undefined width, or one so large that its square
    // overflows, gives no outline.
    m_outlineFault = std::any_of(points.cbegin(), points.cend(), [](const QPointF &p) {
        return !std::isfinite(p.x()) || !std::isfinite(p.y());
    });
    if (!m_outlineFault)
        m_points = points;
}

void TSkat::Paint(TCanvas &screen)
{
    if (m_outlineFault)
        throw EPaintError(QStringLiteral("Chute outline beyond any real number"));
    if (m_points.size() <= 2)
        return;
    const int W = width();
    const int H = height();
    screen.Brush().SetColor(Color());
    screen.Pen().SetColor(Color());
    screen.Rectangle(0, 0, W, H);

    screen.Pen().Assign(m_pen);
    screen.Brush().Assign(m_brush);
    const int penWidth = m_pen.Width();
    QPolygon outline;
    outline.reserve(m_points.size());
    for (const QPointF &point : m_points) {
        int X = PixelTrunc(W * point.x() * 0.01);
        if (m_xFlip)
            X = W - X;
        int Y = PixelTrunc(H - H * point.y() * 0.01);
        // The right and bottom edges are moved inside, so that the outline
        // shows there.
        if (X >= W)
            X = W - penWidth;
        if (Y >= H)
            Y = H - penWidth;
        outline.append(QPoint(X, Y));
    }
    screen.Polygon(outline);
}
