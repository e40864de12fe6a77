#pragma once

#include "platform/canvas.h"
#include "platform/color.h"

#include <QImage>
#include <QString>

#include <memory>

// An off-screen picture (QImage::Format_RGB32) with its own canvas. New
// pixels are white. Reading, saving or resizing the bitmap first finishes
// whatever its canvas is drawing, so the canvas may be used at any time.
class TBitmap
{
public:
    TBitmap();
    TBitmap(int width, int height);
    ~TBitmap();
    TBitmap(const TBitmap &) = delete;
    TBitmap &operator=(const TBitmap &) = delete;

    int Width() const { return m_image.width(); }
    int Height() const { return m_image.height(); }
    // A new size keeps the old picture at the top left; pixels outside it
    // are white. A size of 0 (or below) in either direction empties the
    // bitmap.
    void SetSize(int width, int height);
    void SetWidth(int width) { SetSize(width, Height()); }
    void SetHeight(int height) { SetSize(Width(), height); }

    // The canvas keeps its pen, brush and font across resizing and loading.
    TCanvas *Canvas() { return m_canvas.get(); }
    const QImage &Image() const;
    // The picture (converted to Format_RGB32); the canvas's tools stay.
    void Assign(const TBitmap &source);
    void Assign(const QImage &image);

    // BMP files. False when the file cannot be read or written (the bitmap
    // then keeps its picture); nothing is thrown.
    bool LoadFromFile(const QString &path);
    bool SaveToFile(const QString &path) const;

    // clNone outside; SetPixel outside does nothing.
    TColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, TColor color);

private:
    QImage m_image; // before m_canvas: the canvas paints on it
    std::unique_ptr<TCanvas> m_canvas;
};
