#pragma once

#include "platform/brush.h"
#include "platform/color.h"
#include "platform/font.h"
#include "platform/pen.h"

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QSize>
#include <QString>

class TBitmap;

// Element code computes in double and truncates or rounds to pixels through
// these. A NaN, an infinity or a magnitude above 1e7 raises EPaintError, so
// that no such value is ever cast to int. PixelRound rounds half away from
// zero; "add 0.5 and truncate" is PixelTrunc(v + 0.5).
int PixelTrunc(double value);
int PixelRound(double value);

// The classic rectangle with corners (left, top) and (right, bottom), right
// and bottom excluded, as the QRect of the same pixels. Every QRect taken by
// TCanvas means exactly its pixels: left() .. right(), top() .. bottom().
QRect Rect(int left, int top, int right, int bottom);

// The classic canvas over a QPainter on any paint device: a widget while it
// handles its paint event, a QImage, a TBitmap, a printer.
//
// The canvas owns a pen, a brush and a font that persist between calls; each
// operation draws with what they hold at that moment. Geometry is aliased
// (exact pixels); text keeps Qt's text antialiasing. The painter is begun by
// the first operation and ended by Finish() or the destructor; a canvas kept
// by a widget must be finished at the end of each paint event. When the
// device cannot be painted (an empty image, another painter active on it)
// the operations draw nothing.
//
// Shapes given by two corners (Rectangle, Ellipse, Arc, Pie) occupy
// x1 .. x2-1 and y1 .. y2-1; corners may come in any order. A 1-pixel pen
// draws the outermost pixels of that box and the brush fills inside; with a
// clear pen only the brush is drawn and the shape is one pixel smaller
// (x1 .. x2-2), as the classic canvas does. A wider pen is centred on the
// outermost pixels, or stays inside the box with psInsideFrame.
class TCanvas
{
public:
    explicit TCanvas(QPaintDevice *device);
    ~TCanvas();
    TCanvas(const TCanvas &) = delete;
    TCanvas &operator=(const TCanvas &) = delete;

    QPaintDevice *Device() const { return m_device; }

    TPen &Pen() { return m_pen; }
    const TPen &Pen() const { return m_pen; }
    TBrush &Brush() { return m_brush; }
    const TBrush &Brush() const { return m_brush; }
    TFont &Font() { return m_font; }
    const TFont &Font() const { return m_font; }

    QPoint PenPos() const { return m_penPos; }
    void MoveTo(int x, int y);
    // From the pen position to (x, y), which becomes the pen position. A
    // 1-pixel line leaves out its end pixel, and its dashes run on from the
    // previous LineTo until the next MoveTo. A wider line is solid with
    // round caps and covers both ends.
    void LineTo(int x, int y);

    void Rectangle(int x1, int y1, int x2, int y2);
    void Rectangle(const QRect &rect);
    void Ellipse(int x1, int y1, int x2, int y2);
    void Ellipse(const QRect &rect);
    // The rectangle's pixels with the brush, no outline.
    void FillRect(const QRect &rect);
    // A 1-pixel frame on the rectangle's outermost pixels, with the brush.
    void FrameRect(const QRect &rect);
    // Lines through the points, each 1-pixel segment as LineTo (the last
    // point is left out); the pen position is not used or changed.
    void Polyline(const QPolygon &points);
    // Closed, filled with the brush by the alternate (even-odd) rule and
    // outlined with the pen through every vertex.
    void Polygon(const QPolygon &points);
    // An elliptic arc of the box's ellipse, counter-clockwise from where the
    // ray from the centre through (x3, y3) meets it to where the ray through
    // (x4, y4) does; the same ray twice gives the whole ellipse.
    void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    // The same arc closed by the two radii, filled with the brush.
    void Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);

    // The text cell's top-left corner at (x, y); only the glyphs are drawn,
    // in the font's colour. A font with an Orientation is turned about that
    // corner, counter-clockwise. The pen position moves to the end of the
    // text: (x + TextWidth(text), y).
    void TextOut(int x, int y, const QString &text);
    QSize TextExtent(const QString &text) const;
    int TextWidth(const QString &text) const;
    int TextHeight(const QString &text) const;

    void Draw(int x, int y, const QImage &image);
    void Draw(int x, int y, const TBitmap &bitmap);
    // Scaled to the rectangle, nearest pixel.
    void StretchDraw(const QRect &rect, const QImage &image);
    void StretchDraw(const QRect &rect, const TBitmap &bitmap);
    // The source rectangle scaled into the destination. The source canvas
    // must draw on an image (else EPaintError); it may be this canvas.
    void CopyRect(const QRect &dest, TCanvas &source, const QRect &sourceRect);
    void CopyRect(const QRect &dest, const QImage &source, const QRect &sourceRect);

    // On an image device only: outside it, or on another device, Pixel gives
    // clNone and SetPixel does nothing.
    TColor Pixel(int x, int y);
    void SetPixel(int x, int y, TColor color);

    // The active painter for what the facade lacks (clipping, transforms);
    // nullptr when the device cannot be painted. Its pen, brush and font are
    // set again by every operation.
    QPainter *Painter();
    // Ends the painter, so that the device (an image) can be read.
    void Finish();

private:
    QImage *DeviceImage() const;
    QPainter *BeginShape();
    void ThinLine(QPainter &painter, QPoint from, QPoint to);
    // The image the painter draws on when a solid opaque 1-pixel line may
    // be written straight into its pixels: an unshared 32-bit image, no
    // clip, no transform, plain drawing; else nullptr.
    QImage *DirectImage(const QPainter &painter) const;
    static bool DirectThinLine(QImage &image, QRgb ink, QPoint from, QPoint to);
    void ArcShape(bool pie, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);

    QPaintDevice *m_device;
    QPainter m_painter;
    TPen m_pen;
    TBrush m_brush;
    TFont m_font;
    QPoint m_penPos;
    int m_dashPhase = 0;
};
