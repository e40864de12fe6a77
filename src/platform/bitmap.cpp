/*
 * Keeps a picture in m_image and a canvas that paints onto it. Every step that reads, resizes or
 * replaces the image calls Finish first, so the canvas's painter is never active on an image that
 * is being swapped out or read mid-drawing.
 */
#include "platform/bitmap.h"

#include <QPainter>

TBitmap::TBitmap()
    : m_canvas(std::make_unique<TCanvas>(&m_image))
{
}

TBitmap::TBitmap(int width, int height)
    : TBitmap()
{
    SetSize(width, height);
}

TBitmap::~TBitmap() = default;

// The old picture is painted at (0,0) onto a new white RGB32 image. For example, going from 10×10
// to 20×5 keeps rows 0–4, and columns 10–19 come out white.
void TBitmap::SetSize(int width, int height)
{
    if (width == Width() && height == Height())
        return;
    m_canvas->Finish();
    if (width <= 0 || height <= 0) {
        m_image = QImage();
        return;
    }
    QImage resized(width, height, QImage::Format_RGB32);
    resized.fill(Qt::white);
    if (!m_image.isNull()) {
        QPainter painter(&resized);
        painter.drawImage(0, 0, m_image);
    }
    m_image = resized;
}

const QImage &TBitmap::Image() const
{
    m_canvas->Finish();
    return m_image;
}

void TBitmap::Assign(const TBitmap &source)
{
    if (&source != this)
        Assign(source.Image());
}

void TBitmap::Assign(const QImage &image)
{
    m_canvas->Finish();
    m_image = image.convertToFormat(QImage::Format_RGB32);
}

bool TBitmap::LoadFromFile(const QString &path)
{
    QImage loaded;
    // Loading into a temporary leaves the current picture untouched when the load fails.
    if (!loaded.load(path, "BMP"))
        return false;
    Assign(loaded);
    return true;
}

bool TBitmap::SaveToFile(const QString &path) const
{
    const QImage &image = Image();
    return !image.isNull() && image.save(path, "BMP");
}

TColor TBitmap::Pixel(int x, int y) const
{
    return m_canvas->Pixel(x, y);
}

void TBitmap::SetPixel(int x, int y, TColor color)
{
    m_canvas->SetPixel(x, y, color);
}
