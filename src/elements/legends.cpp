/*
 * Draws a chart's legend components into a printed or saved picture, shrinking caption fonts to
 * fit their places. DrawLegends picks the chart's own legend children, moves each by the picture's
 * extra width, and sends captions through FitLegendFont on the picture's canvas font, so the
 * labels' own fonts are left untouched.
 */
#include "elements/legends.h"

#include "elements/arrow.h"

#include "platform/bitmap.h"
#include "platform/font.h"
#include "platform/label.h"

#include <QFontInfo>
#include <QFontMetrics>

namespace {

constexpr int LeastFontPixels = 6;

} // namespace

void FitLegendFont(TFont &font, const QString &text, QSize room)
{
    const auto fits = [&](const QFont &face) {
        const QFontMetrics metrics(face);
        return metrics.horizontalAdvance(text) <= room.width() && metrics.height() <= room.height();
    };
    QFont face = font.ToQFont();
    if (fits(face))
        return;
    // A font given in points has no pixel size set (pixelSize is -1), so the size actually chosen
    // is asked of QFontInfo.
    int pixels = face.pixelSize() > 0 ? face.pixelSize() : QFontInfo(face).pixelSize();
    // Example: a 12-pixel face tries 11, 10 and so on, stopping at the first that fits; one that
    // never fits ends at 6.
    while (pixels > LeastFontPixels) {
        face.setPixelSize(--pixels);
        if (fits(face))
            break;
    }
    // Written even when 6 pixels still does not fit.
    font.SetHeight(-pixels);
}

void DrawLegends(const QWidget *chart, const QList<QWidget *> &ownerComponents, TBitmap &picture)
{
    if (!chart || chart->width() <= 0 || chart->height() <= 0)
        return;
    // Example: a picture 800 wide and a chart 600 wide give dx 200, so a legend at x 500 lands at
    // 700.
    const int dx = picture.Width() - chart->width();
    TCanvas &canvas = *picture.Canvas();
    for (const QWidget *component : ownerComponents) {
        if (!component->objectName().contains(QLatin1String("Legend")) ||
            component->parentWidget() != chart)
            continue;
        const QRect place = component->geometry().translated(dx, 0);
        const QString className = QString::fromLatin1(component->metaObject()->className());
        if (className == u"TLabel") {
            const auto *label = static_cast<const TLabel *>(component);
            const QString text = label->ShownText();
            canvas.Font().Assign(*label->Font());
            FitLegendFont(canvas.Font(), text, place.size());
            const QSize extent = canvas.TextExtent(text);
            int x = place.left();
            if (label->Alignment() == taCenter)
                x += (place.width() - extent.width()) / 2;
            else if (label->Alignment() == taRightJustify)
                x += place.width() - extent.width() - 2;
            int y = place.top();
            if (label->Layout() == tlCenter)
                y += (place.height() - extent.height()) / 2;
            canvas.TextOut(x, y, text);
        } else if (className == u"TArrow") {
            const auto *arrow = static_cast<const TArrow *>(component);
            canvas.Pen().SetColor(arrow->Color());
            canvas.Pen().SetWidth(arrow->ArrowWidth());
            const int y = PixelTrunc(place.top() + place.height() * 0.5);
            canvas.MoveTo(place.left(), y);
            canvas.LineTo(place.left() + place.width(), y);
        }
    }
}
