/*
 * Builds solid RGB32 images, paints a widget over one so untouched pixels keep the background, and
 * lists the differing pixels for failure messages.
 */
#include "picture.h"
#include <QColor>

QRgb Rgb(TColor color)
{
    return ColorToQColor(color).rgb();
}

QImage FilledImage(QSize size, QRgb color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

QImage RenderOver(QWidget &widget, QRgb background, QWidget::RenderFlags flags)
{
    QImage image = FilledImage(widget.size(), background);
    widget.render(&image, QPoint(), QRegion(), flags);
    return image;
}

QByteArray PixelDifferences(const QImage &actual, const QImage &expected)
{
    QByteArray text;
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            // Walks the actual image's size only, so expected must be at least as large; each
            // differing pixel adds "x,y " to the text.
            if (actual.pixel(x, y) != expected.pixel(x, y))
                text += QByteArray::number(x) + ',' + QByteArray::number(y) + ' ';
        }
    }
    return text;
}
