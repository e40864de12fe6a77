#include "elements/arrow.h"

#include "platform/canvas.h"
#include "platform/errors.h"
#include "platform/formatfloat.h"
#include "platform/inifile.h"

#include <QPolygon>
#include <QScopeGuard>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;

// The drawing's round(): add 0.5 and truncate toward zero.
int Round(double value)
{
    return PixelTrunc(value + 0.5);
}

bool IsWhole(double value)
{
    return std::isfinite(value) && value == std::trunc(value);
}

} // namespace

TArrow::TArrow(QWidget *parent)
    : TGraphicElement(parent)
{
    SetConfigName(QStringLiteral(".\\Colors.INI"));
    resize(50, 50);
}

void TArrow::Paint(TCanvas &canvas)
{
    // The run spans the circle of radius R about the centre: the tail lies
    // opposite the flow, the tip of the head on the circle.
    m_radius = std::max(width(), height()) * 0.5 - 1;
    const int cx = width() / 2;
    const int cy = height() / 2;
    const double a = m_angle * Pi / 180;
    const QPoint tail(Round(cx + m_radius * std::cos(a + Pi)),
                      Round(cy - m_radius * std::sin(a + Pi)));
    if (m_edgeLength < 0)
        m_edgeLength = 0;
    const double toBase = m_radius - m_edgeLength;
    const QPoint base(Round(cx + toBase * std::cos(a)), Round(cy - toBase * std::sin(a)));

    TPen &pen = canvas.Pen();
    pen.SetColor(m_color);
    pen.SetWidth(m_arrowWidth);
    canvas.MoveTo(tail.x(), tail.y());
    canvas.LineTo(base.x(), base.y());
    PaintBubbles(canvas, tail, base);

    if (m_edgeLength < 1)
        return;
    // A head opens between 0 and 180 degrees. At 180 its sides run parallel
    // (the tangent explodes); outside that range the tangent would quietly
    // give a flat, folded back or mirrored head instead of an error.
    if (m_edgeAngle <= 0 || m_edgeAngle >= 180)
        throw EPaintError(QStringLiteral("Arrow head opening of %1 degrees").arg(m_edgeAngle));
    const double halfBase = std::tan(m_edgeAngle * Pi / 360) * m_edgeLength;
    const double across = a - Pi / 2;
    const double dx = halfBase * std::cos(across);
    const double dy = halfBase * std::sin(across);
    const QPolygon head(
        {QPoint(Round(cx + m_radius * std::cos(a)), Round(cy - m_radius * std::sin(a))),
         QPoint(Round(base.x() + dx), Round(base.y() - dy)),
         QPoint(Round(base.x() - dx), Round(base.y() + dy))});
    pen.SetColor(m_color);
    pen.SetWidth(1);
    canvas.Brush().SetColor(m_color);
    canvas.Polygon(head);
}

void TArrow::PaintBubbles(TCanvas &canvas, QPoint tail, QPoint headBase)
{
    const double dx = headBase.x() - tail.x();
    const double dy = headBase.y() - tail.y();
    const double length = std::hypot(dx, dy);
    if (length == 0)
        return;
    const double ux = dx / length;
    const double uy = dy / length;
    canvas.Pen().SetColor(m_bubbleColor);
    canvas.Pen().SetWidth(m_arrowWidth);
    for (const QString &line : m_bubbles.Lines()) {
        double from = 0;
        // A line that is no position is no bubble.
        if (!TryStrToFloat(line, from))
            continue;
        const double to = from + m_bubbleLen;
        canvas.MoveTo(PixelTrunc(tail.x() + from * ux), PixelTrunc(tail.y() + from * uy));
        canvas.LineTo(PixelTrunc(tail.x() + to * ux), PixelTrunc(tail.y() + to * uy));
    }
}

void TArrow::BubbleStep(bool chained)
{
    // A chain that leads back here has been stepped once round.
    if (m_stepping)
        return;
    m_stepping = true;
    const auto done = qScopeGuard([this] { m_stepping = false; });

    // Only the bubbles already here move in this step. Those that a chain
    // looping back here hands over while it is stepped below wait for the
    // next step, like every bubble handed to an arrow.
    const int waiting = m_bubbles.Count();
    TArrow *next = m_nextArrow;
    if (next) {
        next->SetBubbleLen(m_bubbleLen);
        next->SetBubbleSpeed(m_bubbleSpeed);
        next->SetBubbleInterval(m_bubbleInterval);
        next->SetBubbleColor(m_bubbleColor);
        next->BubbleStep(true);
    }

    if (m_bubbles.Count() == 0) {
        // The first bubble starts one pixel into the arrow; 64 bits, so that
        // no bubble length can overflow here.
        if (m_bubbleSource && !chained)
            m_bubbles.Add(QString::number(1 - qint64(m_bubbleLen)));
        return;
    }

    const double length = 2 * m_radius;
    const double limit = length - m_bubbleLen;
    QStringList lines = m_bubbles.Lines();
    QStringList handedOver;
    for (int i = 0; i < waiting; ++i) {
        double position = 0;
        // A line that is no position stays as it is and goes below.
        if (!TryStrToFloat(lines[i], position))
            continue;
        position += m_bubbleSpeed;
        if (next && position > limit && IsWhole(position)) {
            handedOver.append(FloatToStr(position - length));
            // The fraction marks the bubble as handed over, so that it is not
            // handed over again while it leaves this arrow.
            position += 0.1;
        }
        lines[i] = FloatToStr(position);
    }
    m_bubbles.Assign(lines);
    if (next) {
        for (const QString &bubble : handedOver)
            next->m_bubbles.Add(bubble);
    }

    // Bubbles beyond the end have left; lines that are no position go too.
    QStringList kept;
    for (const QString &line : m_bubbles.Lines()) {
        double position = 0;
        if (TryStrToFloat(line, position) && !(position > length))
            kept.append(line);
    }
    m_bubbles.Assign(kept);

    double newest = 0;
    if (m_bubbleSource && !chained && !kept.isEmpty() && TryStrToFloat(kept.last(), newest) &&
        newest > m_bubbleInterval)
        m_bubbles.Add(QString::number(-qint64(m_bubbleLen)));
    update();
}

bool TArrow::SaveConfig()
{
    return WriteConfig(*this, [this](TIniFile &ini, const QString &section) {
        ini.WriteInteger(section, QStringLiteral("ArrowWidth"), m_arrowWidth);
        ini.WriteInteger(section, QStringLiteral("Color"), m_color);
        ini.WriteInteger(section, QStringLiteral("EdgeLength"), m_edgeLength);
        ini.WriteInteger(section, QStringLiteral("EdgeAngle"), m_edgeAngle);
    });
}

bool TArrow::LoadConfig(const QString &section)
{
    // Only the width and the colour come back; the head stays as laid out.
    return ReadConfig(*this, section, [this](const TIniFile &ini, const QString &name) {
        SetArrowWidth(ini.ReadInteger(name, QStringLiteral("ArrowWidth"), m_arrowWidth));
        SetColor(ini.ReadInteger(name, QStringLiteral("Color"), m_color));
    });
}
