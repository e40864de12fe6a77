#include "equipment/anitrans.h"

#include "platform/canvas.h"
#include "platform/errors.h"

#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;

// Rounds to the nearest pixel, a tie going to the even one.
int RoundEven(double value)
{
    return PixelTrunc(std::nearbyint(value));
}

void CheckFinite(std::initializer_list<double> values, const char *what)
{
    for (const double value : values) {
        if (!std::isfinite(value))
            throw EPaintError(QLatin1String(what));
    }
}

void SetSolid(TBrush &brush, TColor color)
{
    brush.SetBitmap(QImage());
    brush.SetStyle(bsSolid);
    brush.SetColor(color);
}

// Turns a point of a scoop's own frame about its origin.
QPointF Rotate(const QPointF &point, double angle)
{
    if (angle == 0)
        return point;
    const double rho = std::sqrt(point.x() * point.x() + point.y() * point.y());
    const double direction = angle + std::atan2(point.y(), point.x());
    return QPointF(rho * std::cos(direction), rho * std::sin(direction));
}

} // namespace

TAniTrans::TAniTrans(QWidget *parent)
    : TPanelElement(parent)
{
    resize(100, 100);
    m_brush.SetColor(clYellow);
    m_pen.SetColor(clRed);
    m_intPen.SetColor(clBlue);
    m_intBrush.SetColor(clCream);
    m_scoopPen.SetColor(clSilver);
    m_bladePen.SetColor(clSilver);
    Watch(m_brush);
    Watch(m_pen);
    Watch(m_intPen);
    Watch(m_intBrush);
    Watch(m_scoopPen);
    Watch(m_bladePen);
}

void TAniTrans::SetCoalBitmap(const TBitmap &bitmap)
{
    m_coalBitmap.Assign(bitmap);
    StyleChanged();
}

void TAniTrans::SetPosition(double value)
{
    if (SameValue(m_position, value))
        return;
    m_position = value;
    // The pulleys stay: only the spokes, the belt and the scoops are drawn.
    RepaintChanged([this](TBitmap &picture) { Draw(picture, false); });
}

void TAniTrans::Paint(TCanvas &screen)
{
    // Hidden on purpose; a control that is merely not shown yet still
    // paints when asked to (into an image).
    if (isHidden() && testAttribute(Qt::WA_WState_ExplicitShowHide))
        return;
    PaintKept(screen, [this](TBitmap &picture) { DrawPicture(picture); });
}

void TAniTrans::DrawPicture(TBitmap &picture)
{
    Draw(picture, true);
}

void TAniTrans::Draw(TBitmap &picture, bool ground)
{
    const int W = width();
    const int H = height();
    if (m_scoopCount > MaxScoopCount)
        throw EPaintError(QStringLiteral("More scoops than a belt can show"));
    if (m_bladeCount > MaxBladeCount)
        throw EPaintError(QStringLiteral("More spokes than a pulley can show"));

    // An area without width or height has no scale at all; one turned
    // inside out, or a control too small to show anything, has scale 0 and
    // keeps the belt it last had.
    const double scaleX = (W + 1) / m_virtW;
    const double scaleY = (H + 1) / m_virtH;
    CheckFinite({m_virtW, m_virtH, scaleX, scaleY}, "The conveyor's virtual area has no scale");
    m_scale = std::min(scaleX, scaleY);
    if (m_virtH <= 0 || m_virtW <= 0 || W < 10 || H < 10)
        m_scale = 0;
    else
        m_belt = ComputeBelt();

    if (ground) {
        m_ground.SetSize(W, H);
        TCanvas &canvas = *m_ground.Canvas();
        SetSolid(canvas.Brush(), m_backColor);
        canvas.FillRect(Rect(0, 0, W, H));
        DrawPulleys(canvas);
    }
    TCanvas &canvas = *picture.Canvas();
    canvas.CopyRect(Rect(0, 0, W, H), m_ground.Image(), Rect(0, 0, W, H));
    // The tools the pulleys were left with, as if drawn in one go.
    canvas.Pen().Assign(m_intPen);
    canvas.Brush().Assign(m_intBrush);
    DrawBody(canvas);
    if (m_belt.D > 0) {
        for (int i = 0; i < m_scoopCount; ++i) {
            double a = i * m_belt.D + m_belt.S;
            CheckFinite({a}, "The conveyor's position is beyond reach");
            if (a >= m_belt.P)
                a = std::fmod(a, m_belt.P);
            DrawScoop(canvas, a);
        }
    }
}

TAniTrans::TBelt TAniTrans::ComputeBelt() const
{
    TBelt belt;
    belt.C1 = QPointF(m_x1, m_y1);
    belt.C2 = QPointF(m_x2, m_y2);
    const QPointF d = belt.C2 - belt.C1;
    const double L = std::sqrt(d.x() * d.x() + d.y() * d.y());
    // Coinciding pulleys give the belt no direction.
    if (!(L > 0) || !std::isfinite(L))
        throw EPaintError(QStringLiteral("The conveyor's pulleys coincide"));
    belt.u = d / L;
    belt.t = std::atan2(d.y(), d.x());
    const QPointF nPlus(std::cos(belt.t + Pi / 2), std::sin(belt.t + Pi / 2));
    const QPointF nMinus(std::cos(belt.t - Pi / 2), std::sin(belt.t - Pi / 2));
    belt.T1 = belt.C1 + m_r * nPlus;
    belt.T2 = belt.C2 + m_r * nPlus;
    belt.T3 = belt.C2 + m_r * nMinus;
    belt.T4 = belt.C1 + m_r * nMinus;
    const double halfTurn = Pi * m_r;
    belt.P = 2 * (L + halfTurn);
    belt.b1 = L;
    belt.b2 = L + halfTurn;
    belt.b3 = belt.P - halfTurn;
    belt.S = m_position * 0.01 * belt.P;
    belt.D = m_scoopCount > 0 ? belt.P / m_scoopCount : 0;
    CheckFinite({belt.T1.x(), belt.T1.y(), belt.T2.x(), belt.T2.y(), belt.T3.x(), belt.T3.y(),
                 belt.T4.x(), belt.T4.y(), belt.P, belt.b2, belt.b3, belt.S, belt.D},
                "The conveyor's belt is beyond reach");
    return belt;
}

QPoint TAniTrans::Map(const QPointF &point) const
{
    const int x = RoundEven(point.x() * m_scale);
    return QPoint(m_xFlip ? width() - x : x, RoundEven(height() - point.y() * m_scale));
}

void TAniTrans::Disc(TCanvas &canvas, const QPointF &centre, double radius) const
{
    const QPoint topLeft = Map(centre + QPointF(-radius, radius));
    const QPoint bottomRight = Map(centre + QPointF(radius, -radius));
    canvas.Ellipse(topLeft.x(), topLeft.y(), bottomRight.x(), bottomRight.y());
}

void TAniTrans::Line(TCanvas &canvas, const QPointF &from, const QPointF &to) const
{
    const QPoint start = Map(from);
    const QPoint end = Map(to);
    canvas.MoveTo(start.x(), start.y());
    canvas.LineTo(end.x(), end.y());
}

void TAniTrans::DrawPulleys(TCanvas &canvas) const
{
    const TBelt &belt = m_belt;
    canvas.Pen().Assign(m_pen);
    canvas.Brush().Assign(m_brush);
    Disc(canvas, belt.C1, m_r);
    Disc(canvas, belt.C2, m_r);
    canvas.Pen().Assign(m_intPen);
    canvas.Brush().Assign(m_intBrush);
    Disc(canvas, belt.C1, m_intR);
    Disc(canvas, belt.C2, m_intR);
}

void TAniTrans::DrawBody(TCanvas &canvas) const
{
    const TBelt &belt = m_belt;

    if (m_bladeCount > 0) {
        // The spokes turn with the belt: clockwise, one radian for every R
        // of travel.
        if (m_r == 0)
            throw EPaintError(QStringLiteral("Spokes on pulleys without a radius"));
        const double start = -belt.S / m_r;
        const double step = 2 * Pi / m_bladeCount;
        canvas.Pen().Assign(m_bladePen);
        for (int i = 0; i < m_bladeCount; ++i) {
            const double w = start + i * step;
            const QPointF ray(std::cos(w), std::sin(w));
            Line(canvas, belt.C1 + m_intR * ray, belt.C1 + m_r * ray);
            Line(canvas, belt.C2 + m_intR * ray, belt.C2 + m_r * ray);
        }
    }

    canvas.Pen().Assign(m_pen);
    Line(canvas, belt.T1, belt.T2);
    Line(canvas, belt.T3, belt.T4);
}

void TAniTrans::DrawScoop(TCanvas &canvas, double a) const
{
    const TBelt &belt = m_belt;
    // The belt point and the scoop's absolute rotation, which assumes run 1
    // on top going right: upright on run 1, tipping over around pulley 2,
    // hanging on run 2 and righting itself around pulley 1.
    // A scoop behind the start of the belt (a negative Position) is not
    // drawn.
    if (a < 0)
        return;
    QPointF B;
    double r = 0;
    if (a <= belt.b1) {
        B = belt.T1 + a * belt.u;
        r = Pi;
    } else if (a <= belt.b2) {
        const double f = belt.t + Pi / 2 - (a - belt.b1) * Pi / (belt.b2 - belt.b1);
        B = belt.C2 + m_r * QPointF(std::cos(f), std::sin(f));
        r = Pi - (a - belt.b1) * (3 * Pi / 2) / (belt.b2 - belt.b1);
    } else if (a <= belt.b3) {
        B = belt.T3 - (a - belt.b2) * belt.u;
        r = -Pi / 2;
    } else {
        const double f = belt.t - Pi / 2 - (a - belt.b3) * Pi / (belt.P - belt.b3);
        B = belt.C1 + m_r * QPointF(std::cos(f), std::sin(f));
        r = -Pi / 2 - (a - belt.b3) * (Pi / 2) / (belt.P - belt.b3);
    }

    const QPoint b = Map(B);
    // A point of the scoop's own frame: origin on the belt, leg along +x.
    const auto place = [&](double x, double y) { return Map(B + Rotate(QPointF(x, y), r)); };
    const double h = m_scoopLH;
    const double k = m_rk;

    // The mark takes whatever brush the canvas holds: the hubs' for the
    // first scoop, the coal's once a heap has been drawn.
    if (m_showScoops || !m_showCoal) {
        canvas.Pen().Assign(m_scoopPen);
        canvas.Ellipse(b.x() - 3, b.y() - 3, b.x() + 3, b.y() + 3);
    }
    if (!m_showScoops && !m_showCoal)
        return;

    if (m_showScoops) {
        // The leg, then the open cup from rim to rim.
        canvas.MoveTo(b.x(), b.y());
        for (const QPoint &point :
             {place(h, 0), place(h + k / 3, 2 * k / 3), place(h + 2 * k / 3, k),
              place(h + 4 * k / 3, k), place(h + 5 * k / 3, 2 * k / 3), place(h + 2 * k, 0)})
            canvas.LineTo(point.x(), point.y());
    }

    // Coal rides only where the scoop is upright or just tipping.
    if (!m_showCoal || r < Pi / 2)
        return;
    if (m_coalBitmap.Width() >= 2 && m_coalBitmap.Height() >= 2)
        canvas.Brush().SetBitmap(m_coalBitmap.Image());
    else
        SetSolid(canvas.Brush(), m_coalColor);
    canvas.Pen().SetColor(clBlack);
    canvas.Pen().SetWidth(1);
    QPolygon heap;
    if (m_showScoops) {
        // The cup's inside heaped above the rim.
        heap << place(h + k / 3, 2 * k / 3) << place(h + 2 * k / 3, k) << place(h + 4 * k / 3, k)
             << place(h + 5 * k / 3, 2 * k / 3) << place(h + k, -k / 3);
    } else {
        // A heap standing on the belt point, k pixels to either side.
        const int kp = RoundEven(m_rk * m_scale);
        const auto pixel = [](double x, double y) { return QPoint(PixelTrunc(x), PixelTrunc(y)); };
        heap << pixel(b.x() - kp, b.y() - 1) << pixel(b.x() - kp / 2.0, b.y() - 0.66 * kp)
             << pixel(b.x(), b.y() - 1.2 * kp) << pixel(b.x() + kp / 2.0, b.y() - 0.66 * kp)
             << pixel(b.x() + kp, b.y() - 1);
    }
    canvas.Polygon(heap);
}
