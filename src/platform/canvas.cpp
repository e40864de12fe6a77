#include "platform/canvas.h"

#include "platform/bitmap.h"
#include "platform/errors.h"

#include <QColor>
#include <QFontMetrics>
#include <QPaintEngine>
#include <QPolygonF>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace {

constexpr double MaxPixelCoordinate = 1e7;
// Keeps the products of ThinLine within 64 bits.
constexpr qint64 MaxThinLineSteps = qint64(1) << 30;

// The minor coordinate of step i of a thin line: the nearest, a tie going
// away from the start.
qint64 NearestMinor(qint64 minorStart, qint64 minor, qint64 steps, qint64 i)
{
    const qint64 twice = 2 * i * std::abs(minor) + steps;
    return minorStart + (minor < 0 ? -1 : 1) * (twice / (2 * steps));
}

void CheckPixelCoordinate(double value)
{
    if (!std::isfinite(value) || std::fabs(value) > MaxPixelCoordinate)
        throw EPaintError(QStringLiteral("Invalid pixel coordinate %1").arg(value));
}

// The box of a shape given by two corners in any order (right and bottom
// excluded).
QRect Box(int x1, int y1, int x2, int y2)
{
    return QRect(QPoint(std::min(x1, x2), std::min(y1, y2)),
                 QSize(std::abs(x2 - x1), std::abs(y2 - y1)));
}

// The path that Qt strokes for a shape in the box. Qt's aliased raster
// engine draws a 1-pixel outline of the path (x, y, w, h) on the pixels x ..
// x+w; a wider pen is centred on the path, so it goes through the centres
// of the outermost pixels, or lies inside by half the width for
// psInsideFrame, where a pen wider than half the box is narrowed to fit (the
// painter's pen is changed). A brush alone fills the pixels whose centres
// lie inside the path.
QRectF FitShape(QPainter &painter, const QRect &box, const TPen &pen)
{
    const int width = pen.DrawnWidth();
    if (pen.Style() == psClear || width == 1)
        return QRectF(box.x(), box.y(), box.width() - 1, box.height() - 1);
    if (pen.Style() == psInsideFrame) {
        const double fitted = std::min(double(width), std::min(box.width(), box.height()) / 2.0);
        QPen narrowed = painter.pen();
        narrowed.setWidthF(fitted);
        painter.setPen(narrowed);
        return QRectF(box).adjusted(fitted / 2, fitted / 2, -fitted / 2, -fitted / 2);
    }
    return QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5);
}

bool IsWide(const TPen &pen)
{
    return pen.Style() != psClear && pen.DrawnWidth() > 1;
}

// The angle in degrees that QPainter's arcs take (the parameter of the
// ellipse, not the geometric angle) for the point where the ray from the
// box's centre through the pixel (x, y) meets the box's ellipse.
double ArcAngle(const QRect &box, int x, int y)
{
    const double rx = box.width() / 2.0;
    const double ry = box.height() / 2.0;
    const double dx = x + 0.5 - (box.x() + rx);
    const double dy = y + 0.5 - (box.y() + ry);
    return std::atan2(-dy * rx, dx * ry) * 180.0 / std::numbers::pi;
}

} // namespace

int PixelTrunc(double value)
{
    CheckPixelCoordinate(value);
    return int(std::trunc(value));
}

int PixelRound(double value)
{
    CheckPixelCoordinate(value);
    return int(std::round(value));
}

QRect Rect(int left, int top, int right, int bottom)
{
    return QRect(left, top, right - left, bottom - top);
}

TCanvas::TCanvas(QPaintDevice *device)
    : m_device(device)
{
}

TCanvas::~TCanvas()
{
    Finish();
}

QImage *TCanvas::DeviceImage() const
{
    if (m_device && m_device->devType() == QInternal::Image)
        return static_cast<QImage *>(m_device);
    return nullptr;
}

QPainter *TCanvas::Painter()
{
    if (m_painter.isActive())
        return &m_painter;
    if (!m_device || m_device->paintingActive())
        return nullptr;
    if (const QImage *image = DeviceImage(); image && image->isNull())
        return nullptr;
    if (!m_painter.begin(m_device))
        return nullptr;
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    return &m_painter;
}

void TCanvas::Finish()
{
    if (m_painter.isActive())
        m_painter.end();
}

QPainter *TCanvas::BeginShape()
{
    QPainter *painter = Painter();
    if (painter) {
        painter->setPen(m_pen.ToQPen());
        painter->setBrush(m_brush.ToQBrush());
    }
    return painter;
}

void TCanvas::MoveTo(int x, int y)
{
    m_penPos = QPoint(x, y);
    m_dashPhase = 0;
}

void TCanvas::LineTo(int x, int y)
{
    const QPoint from = m_penPos;
    m_penPos = QPoint(x, y);
    QPainter *painter = BeginShape();
    if (!painter || m_pen.Style() == psClear)
        return;
    if (IsWide(m_pen))
        painter->drawLine(QPointF(from) + QPointF(0.5, 0.5), QPointF(x + 0.5, y + 0.5));
    else
        ThinLine(*painter, from, m_penPos);
}

// Qt's own 1-pixel lines leave out the right or lower end whichever way
// they run, so the pixels of a 1-pixel line are computed here: one pixel a
// step along the major axis from `from`, the minor coordinate rounded to the
// nearest, `to` itself left out. Only the steps inside the painter's window
// are visited, so a far-reaching line costs no more than the window's size.
// The pixels of ThinLine written straight into a 32-bit image; the image's
// edges clip. False, with nothing drawn, for a line too long for the
// arithmetic.
bool TCanvas::DirectThinLine(QImage &image, QRgb ink, QPoint from, QPoint to)
{
    const qint64 dx = qint64(to.x()) - from.x();
    const qint64 dy = qint64(to.y()) - from.y();
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const qint64 major = xMajor ? dx : dy;
    const qint64 minor = xMajor ? dy : dx;
    const qint64 steps = std::abs(major);
    if (steps > MaxThinLineSteps)
        return false;
    if (steps == 0)
        return true;
    const qint64 majorSign = major > 0 ? 1 : -1;
    const qint64 majorStart = xMajor ? from.x() : from.y();
    const qint64 minorStart = xMajor ? from.y() : from.x();
    const qint64 high = (xMajor ? image.width() : image.height()) - 1;
    const qint64 minorHigh = (xMajor ? image.height() : image.width()) - 1;
    qint64 first = majorSign > 0 ? -majorStart : majorStart - high;
    qint64 last = majorSign > 0 ? high - majorStart : majorStart;
    first = std::max<qint64>(first, 0);
    last = std::min(last, steps - 1);
    const qsizetype stride = image.bytesPerLine() / qsizetype(sizeof(QRgb));
    auto *pixels = reinterpret_cast<QRgb *>(image.bits());
    if (minor == 0) {
        if (minorStart < 0 || minorStart > minorHigh)
            return true;
        for (qint64 i = first; i <= last; ++i) {
            const qint64 a = majorStart + i * majorSign;
            pixels[xMajor ? minorStart * stride + a : a * stride + minorStart] = ink;
        }
        return true;
    }
    for (qint64 i = first; i <= last; ++i) {
        const qint64 b = NearestMinor(minorStart, minor, steps, i);
        if (b < 0 || b > minorHigh)
            continue;
        const qint64 a = majorStart + i * majorSign;
        pixels[xMajor ? b * stride + a : a * stride + b] = ink;
    }
    return true;
}

QImage *TCanvas::DirectImage(const QPainter &painter) const
{
    QImage *image = DeviceImage();
    if (!image || !image->isDetached() || m_pen.Style() != psSolid)
        return nullptr;
    const QImage::Format format = image->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied)
        return nullptr;
    if (painter.hasClipping() || !painter.worldTransform().isIdentity() ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver ||
        painter.pen().color().alpha() != 255 || painter.window() != image->rect())
        return nullptr;
    return image;
}

void TCanvas::ThinLine(QPainter &painter, QPoint from, QPoint to)
{
    const qint64 dx = qint64(to.x()) - from.x();
    const qint64 dy = qint64(to.y()) - from.y();
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const qint64 major = xMajor ? dx : dy;
    const qint64 minor = xMajor ? dy : dx;
    const qint64 steps = std::abs(major);
    if (steps == 0)
        return;
    if (steps > MaxThinLineSteps) {
        // Far beyond any window: Qt's own line is near enough.
        painter.drawLine(from, to);
        return;
    }
    const qint64 majorSign = major > 0 ? 1 : -1;
    const qint64 majorStart = xMajor ? from.x() : from.y();
    const qint64 minorStart = xMajor ? from.y() : from.x();
    if (QImage *image = DirectImage(painter)) {
        DirectThinLine(*image, painter.pen().color().rgba(), from, to);
        return;
    }

    const QRect window = painter.worldTransform().inverted().mapRect(painter.window());
    const qint64 low = xMajor ? window.left() : window.top();
    const qint64 high = xMajor ? window.right() : window.bottom();
    // Steps i with low <= majorStart + i * majorSign <= high.
    qint64 first = majorSign > 0 ? low - majorStart : majorStart - high;
    qint64 last = majorSign > 0 ? high - majorStart : majorStart - low;
    first = std::max<qint64>(first, 0);
    last = std::min(last, steps - 1);

    const QList<int> dashes = m_pen.DashPattern();
    const int period = std::accumulate(dashes.begin(), dashes.end(), 0);
    const auto dashOn = [&](qint64 step) {
        int offset = int((m_dashPhase + step) % period);
        for (int i = 0; i < dashes.size(); ++i) {
            if (offset < dashes[i])
                return i % 2 == 0;
            offset -= dashes[i];
        }
        return false;
    };

    // Pixels that follow each other on one row (or column) are filled as one
    // rectangle; single pixels go to the painter together at the end.
    QPen pen = painter.pen();
    pen.setStyle(Qt::SolidLine);
    painter.setPen(pen);
    const QBrush ink = pen.brush();
    QPolygon singles;
    qint64 runFirst = -1;
    qint64 runLast = -1;
    qint64 runMinor = 0;
    const auto endRun = [&] {
        if (runFirst < 0)
            return;
        const qint64 a = majorStart + (majorSign > 0 ? runFirst : runLast) * majorSign;
        const int length = int(runLast - runFirst + 1);
        if (length == 1)
            singles.append(xMajor ? QPoint(int(a), int(runMinor)) : QPoint(int(runMinor), int(a)));
        else if (xMajor)
            painter.fillRect(QRect(int(a), int(runMinor), length, 1), ink);
        else
            painter.fillRect(QRect(int(runMinor), int(a), 1, length), ink);
        runFirst = -1;
    };
    for (qint64 i = first; i <= last; ++i) {
        if (period > 0 && !dashOn(i)) {
            endRun();
            continue;
        }
        const qint64 b = NearestMinor(minorStart, minor, steps, i);
        if (runFirst >= 0 && b == runMinor) {
            runLast = i;
            continue;
        }
        endRun();
        runFirst = runLast = i;
        runMinor = b;
    }
    endRun();
    if (period > 0)
        m_dashPhase = int((m_dashPhase + steps) % period);
    if (!singles.isEmpty())
        painter.drawPoints(singles);
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    const QRect box = Box(x1, y1, x2, y2);
    QPainter *painter = BeginShape();
    if (painter && !box.isEmpty())
        painter->drawRect(FitShape(*painter, box, m_pen));
}

void TCanvas::Rectangle(const QRect &rect)
{
    Rectangle(rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height());
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    const QRect box = Box(x1, y1, x2, y2);
    QPainter *painter = BeginShape();
    if (!painter || box.isEmpty())
        return;
    const QRectF path = FitShape(*painter, box, m_pen);
    // Qt strokes a flat ellipse as a line without its last pixel; it covers
    // its box as a rectangle would.
    if (path.width() <= 0 || path.height() <= 0)
        painter->drawRect(path);
    else
        painter->drawEllipse(path);
}

void TCanvas::Ellipse(const QRect &rect)
{
    Ellipse(rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height());
}

void TCanvas::FillRect(const QRect &rect)
{
    QPainter *painter = Painter();
    if (painter && !rect.isEmpty())
        painter->fillRect(rect, m_brush.ToQBrush());
}

void TCanvas::FrameRect(const QRect &rect)
{
    QPainter *painter = Painter();
    if (!painter || rect.isEmpty())
        return;
    const QBrush brush = m_brush.ToQBrush();
    painter->fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), brush);
    painter->fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), brush);
    painter->fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), brush);
    painter->fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), brush);
}

void TCanvas::Polyline(const QPolygon &points)
{
    QPainter *painter = BeginShape();
    if (!painter || points.size() < 2 || m_pen.Style() == psClear)
        return;
    if (IsWide(m_pen)) {
        painter->drawPolyline(QPolygonF(points).translated(0.5, 0.5));
        return;
    }
    if (QImage *image = DirectImage(*painter)) {
        const QRgb ink = painter->pen().color().rgba();
        for (qsizetype i = 1; i < points.size(); ++i) {
            if (!DirectThinLine(*image, ink, points[i - 1], points[i]))
                ThinLine(*painter, points[i - 1], points[i]);
        }
        return;
    }
    const int savedPhase = m_dashPhase;
    m_dashPhase = 0;
    for (qsizetype i = 1; i < points.size(); ++i)
        ThinLine(*painter, points[i - 1], points[i]);
    m_dashPhase = savedPhase;
}

void TCanvas::Polygon(const QPolygon &points)
{
    QPainter *painter = BeginShape();
    if (!painter || points.size() < 2)
        return;
    if (IsWide(m_pen)) {
        painter->drawPolygon(QPolygonF(points).translated(0.5, 0.5), Qt::OddEvenFill);
        return;
    }
    // A 1-pixel outline runs through every vertex with the pixels of LineTo,
    // each edge starting where the previous one ended, dashes running on.
    const QPen pen = painter->pen();
    painter->setPen(Qt::NoPen);
    painter->drawPolygon(points, Qt::OddEvenFill);
    painter->setPen(pen);
    if (m_pen.Style() == psClear)
        return;
    const int phase = m_dashPhase;
    m_dashPhase = 0;
    for (qsizetype i = 0; i < points.size(); ++i)
        ThinLine(*painter, points.at(i), points.at((i + 1) % points.size()));
    m_dashPhase = phase;
}

void TCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    ArcShape(false, x1, y1, x2, y2, x3, y3, x4, y4);
}

void TCanvas::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    ArcShape(true, x1, y1, x2, y2, x3, y3, x4, y4);
}

void TCanvas::ArcShape(bool pie, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    const QRect box = Box(x1, y1, x2, y2);
    QPainter *painter = BeginShape();
    if (!painter || box.isEmpty())
        return;
    const double start = ArcAngle(box, x3, y3);
    double span = std::fmod(ArcAngle(box, x4, y4) - start + 360.0, 360.0);
    if (span <= 0)
        span = 360;
    const QRectF path = FitShape(*painter, box, m_pen);
    const int start16 = int(std::lround(start * 16));
    const int span16 = int(std::lround(span * 16));
    if (pie)
        painter->drawPie(path, start16, span16);
    else
        painter->drawArc(path, start16, span16);
}

void TCanvas::TextOut(int x, int y, const QString &text)
{
    m_penPos = QPoint(x + TextWidth(text), y);
    QPainter *painter = Painter();
    if (!painter)
        return;
    const QFont font = m_font.ToQFont();
    const int ascent = QFontMetrics(font).ascent();
    painter->setFont(font);
    painter->setPen(ColorToQColor(m_font.Color()));
    if (m_font.Orientation() == 0) {
        painter->drawText(x, y + ascent, text);
        return;
    }
    painter->save();
    painter->translate(x, y);
    painter->rotate(-m_font.Orientation() / 10.0);
    painter->drawText(0, ascent, text);
    painter->restore();
}

QSize TCanvas::TextExtent(const QString &text) const
{
    const QFontMetrics metrics(m_font.ToQFont());
    return QSize(metrics.horizontalAdvance(text), metrics.height());
}

int TCanvas::TextWidth(const QString &text) const
{
    return TextExtent(text).width();
}

int TCanvas::TextHeight(const QString &text) const
{
    return TextExtent(text).height();
}

void TCanvas::Draw(int x, int y, const QImage &image)
{
    QPainter *painter = Painter();
    if (!painter)
        return;
    // Qt's raster engine copies an image straight into a clip of one
    // rectangle, but into a clip of several (a widget partly covered, or
    // repainting several rectangles) it blends line by line and hands an
    // image of a hundred lines or more to its thread pool: thread wake-ups on
    // every frame of an animation. One rectangle at a time keeps the copy.
    QRegion clip;
    if (image.height() >= 96 && !painter->hasClipping() && painter->paintEngine())
        clip = painter->deviceTransform().inverted().map(painter->paintEngine()->systemClip());
    if (clip.rectCount() < 2) {
        painter->drawImage(QPoint(x, y), image);
        return;
    }
    const QRect bounds(QPoint(x, y), image.size());
    for (const QRect &rect : clip) {
        const QRect part = rect & bounds;
        if (part.isEmpty())
            continue;
        painter->setClipRect(part);
        painter->drawImage(part.topLeft(), image, part.translated(-x, -y));
    }
    painter->setClipping(false);
}

void TCanvas::Draw(int x, int y, const TBitmap &bitmap)
{
    Draw(x, y, bitmap.Image());
}

void TCanvas::StretchDraw(const QRect &rect, const QImage &image)
{
    QPainter *painter = Painter();
    if (painter && !rect.isEmpty())
        painter->drawImage(rect, image);
}

void TCanvas::StretchDraw(const QRect &rect, const TBitmap &bitmap)
{
    StretchDraw(rect, bitmap.Image());
}

void TCanvas::CopyRect(const QRect &dest, TCanvas &source, const QRect &sourceRect)
{
    const QImage *image = source.DeviceImage();
    if (!image)
        throw EPaintError(QStringLiteral("The source of CopyRect is not an image"));
    source.Finish();
    // A copy, as the source may be this canvas's own image.
    StretchDraw(dest, image->copy(sourceRect));
}

void TCanvas::CopyRect(const QRect &dest, const QImage &source, const QRect &sourceRect)
{
    StretchDraw(dest, source.copy(sourceRect));
}

TColor TCanvas::Pixel(int x, int y)
{
    QImage *image = DeviceImage();
    if (!image || !image->valid(x, y))
        return clNone;
    Finish();
    return QColorToColor(image->pixelColor(x, y));
}

void TCanvas::SetPixel(int x, int y, TColor color)
{
    QImage *image = DeviceImage();
    if (!image || !image->valid(x, y))
        return;
    Finish();
    image->setPixelColor(x, y, ColorToQColor(color));
}
