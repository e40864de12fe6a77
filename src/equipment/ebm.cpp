#include "equipment/ebm.h"

#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/formatfloat.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double DegreesToRadians = 0.017453292519943295;

} // namespace

TEBM::TEBM(QWidget *parent)
    : TPanelElement(parent)
{
    m_rotorPen.SetColor(clMaroon);
    m_rotorBrush.SetColor(clYellow);
    m_statorPen.SetColor(clRed);
    m_statorBrush.SetColor(clBlue);
    m_statorPoints.Assign(
        QStringList{QStringLiteral("10; 25"), QStringLiteral("10; 80"), QStringLiteral("20; 80"),
                    QStringLiteral("20; 60"), QStringLiteral("40; 99"), QStringLiteral("70; 99"),
                    QStringLiteral("90; 60"), QStringLiteral("99; 60"), QStringLiteral("99; 20"),
                    QStringLiteral("90; 20"), QStringLiteral("90; 40"), QStringLiteral("20; 40"),
                    QStringLiteral("20; 25")});
    // Listening starts after the defaults, and the default outline is not
    // parsed here: the tank appears at the first StyleChanged.
    Watch(m_rotorPen);
    Watch(m_rotorBrush);
    Watch(m_statorPen);
    Watch(m_statorBrush);
    Watch(m_statorPoints);
}

void TEBM::SetStatorPoints(const TStringList &points)
{
    if (&points == &m_statorPoints)
        return;
    // A different text announces itself and so comes to StyleChanged; the
    // same text does not, yet the setter still reads it again.
    if (points.Lines() == m_statorPoints.Lines())
        StyleChanged();
    else
        m_statorPoints.Assign(points);
}

void TEBM::SetXFlip(bool flip)
{
    if (flip == m_xFlip)
        return;
    m_xFlip = flip;
    StyleChanged();
}

void TEBM::StyleChanged()
{
    RefrshPointList();
    MarkStale();
}

void TEBM::RefrshPointList()
{
    m_points.Parse(m_statorPoints.Lines(), m_xFlip);
}

QPolygon TEBM::StatorCorners() const
{
    return m_points.Corners(size());
}

double TEBM::CalcVal(double percent) const
{
    return percent * std::min(width(), height()) * 0.01;
}

void TEBM::SetBladeAngle(int angle)
{
    if (angle == m_bladeAngle)
        return;
    m_bladeAngle = angle;
    // Only the pixels the spokes left or reached are painted.
    RepaintChanged([this](TBitmap &picture) { TurnSpokes(picture); });
}

QPointF TEBM::DrumCentre() const
{
    // The percent times the side is an integer product, formed in 64 bits so
    // that no value of the properties overflows it.
    const int W = width();
    const double xc = double(qint64(m_rotorXC) * W) * 0.01;
    return {m_xFlip ? W - xc : xc, double(qint64(m_rotorYC) * height()) * 0.01};
}

void TEBM::Paint(TCanvas &screen)
{
    // After a paint error the picture stays stale: the half-drawn one is
    // never shown.
    PaintKept(screen, [this](TBitmap &picture) { DrawPicture(picture); });
}

void TEBM::DrawPicture(TBitmap &picture)
{
    DrawGround();
    picture.Assign(m_ground);
    // Without a drum, the spokes keep whatever pen the ground was left with.
    picture.Canvas()->Pen().Assign(m_ground.Canvas()->Pen());
    DrawSpokes(*picture.Canvas());
}

void TEBM::TurnSpokes(TBitmap &picture)
{
    if (m_spokeRect.isEmpty())
        return;
    picture.Canvas()->CopyRect(m_spokeRect, m_ground.Image(), m_spokeRect);
    picture.Canvas()->Pen().Assign(m_ground.Canvas()->Pen());
    DrawSpokes(*picture.Canvas());
}

void TEBM::DrawGround()
{
    const int W = width();
    const int H = height();
    m_ground.SetSize(W, H);
    TCanvas &canvas = *m_ground.Canvas();
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(m_backColor);
    canvas.FillRect(Rect(0, 0, W, H));

    const QPolygon corners = StatorCorners();
    if (!corners.isEmpty()) {
        canvas.Pen().Assign(m_statorPen);
        canvas.Brush().Assign(m_statorBrush);
        canvas.Polygon(corners);
    }

    const QPointF c = DrumCentre();
    const double rr = CalcVal(m_rotorR);
    if (rr > 0) {
        canvas.Pen().Assign(m_rotorPen);
        canvas.Brush().Assign(m_rotorBrush);
        canvas.Ellipse(PixelTrunc(c.x() - rr), PixelTrunc(c.y() - rr), PixelTrunc(c.x() + rr),
                       PixelTrunc(c.y() + rr));
    }
    // Without a drum, the hub keeps whatever pen and brush the canvas holds.
    const double ri = CalcVal(m_intR);
    if (m_intR > 0)
        canvas.Ellipse(PixelTrunc(c.x() - ri), PixelTrunc(c.y() - ri), PixelTrunc(c.x() + ri),
                       PixelTrunc(c.y() + ri));

    // A spoke runs between the hub's and the drum's radius, either of which
    // may be negative; its pen reaches beyond its ends.
    m_spokeRect = QRect();
    if (m_bladeCount <= 0)
        return;
    const qint64 reach =
        qint64(PixelTrunc(std::max(std::abs(rr), std::abs(ri)))) + canvas.Pen().DrawnWidth() + 2;
    const qint64 x = PixelTrunc(c.x());
    const qint64 y = PixelTrunc(c.y());
    const qint64 left = std::max<qint64>(x - reach, 0);
    const qint64 top = std::max<qint64>(y - reach, 0);
    const qint64 right = std::min<qint64>(x + reach, W - 1);
    const qint64 bottom = std::min<qint64>(y + reach, H - 1);
    if (left <= right && top <= bottom)
        m_spokeRect = QRect(QPoint(int(left), int(top)), QPoint(int(right), int(bottom)));
}

void TEBM::DrawSpokes(TCanvas &canvas) const
{
    if (m_bladeCount <= 0)
        return;
    if (m_bladeCount > MaxBladeCount)
        throw EPaintError(QStringLiteral("More spokes than a drum can show"));
    const QPointF c = DrumCentre();
    const double rr = CalcVal(m_rotorR);
    const double ri = CalcVal(m_intR);
    // Each spoke's angle is taken afresh and brought into one turn, so that
    // angles a whole turn apart, or a spoke's pitch apart, give exactly the
    // same lines.
    const double pitch = 360.0 / m_bladeCount;
    for (int k = 0; k < m_bladeCount; ++k) {
        double degrees = std::fmod(m_bladeAngle + k * pitch, 360.0);
        if (degrees < 0)
            degrees += 360.0;
        const double a = degrees * DegreesToRadians;
        canvas.MoveTo(PixelTrunc(c.x() + std::cos(a) * ri), PixelTrunc(c.y() + std::sin(a) * ri));
        canvas.LineTo(PixelTrunc(c.x() + std::cos(a) * rr), PixelTrunc(c.y() + std::sin(a) * rr));
    }
}
