#include "elements/legends.h"

#include "elements/arrow.h"

#include "platform/bitmap.h"
#include "platform/label.h"

void DrawLegends(const QWidget *chart, const QList<QWidget *> &ownerComponents,
                 TBitmap &picture)
{
    if (!chart || chart->width() <= 0 || chart->height() <= 0)
        return;
    const double kx = double(picture.Width()) / chart->width();
    const double ky = double(picture.Height()) / chart->height();
    TCanvas &canvas = *picture.Canvas();
    for (const QWidget *component : ownerComponents) {
        if (!component->objectName().contains(QLatin1String("Legend")) ||
            component->parentWidget() != chart)
            continue;
        const QString className = QString::fromLatin1(component->metaObject()->className());
        if (className == u"TLabel") {
            const auto *label = static_cast<const TLabel *>(component);
            canvas.Font().Assign(*label->Font());
            const QString text = label->ShownText();
            const QSize extent = canvas.TextExtent(text);
            double x = label->x() * kx;
            if (label->Alignment() == taCenter)
                x += (label->width() * kx - extent.width()) / 2;
            else if (label->Alignment() == taRightJustify)
                x += label->width() * kx - extent.width() - 2;
            double y = label->y() * ky;
            if (label->Layout() == tlCenter)
                y += (label->height() * ky - extent.height()) / 2;
            canvas.TextOut(PixelTrunc(x), PixelTrunc(y), text);
        } else if (className == u"TArrow") {
            const auto *arrow = static_cast<const TArrow *>(component);
            canvas.Pen().SetColor(arrow->Color());
            canvas.Pen().SetWidth(arrow->ArrowWidth());
            const int y = PixelTrunc((arrow->y() + arrow->height() * 0.5) * ky);
            canvas.MoveTo(PixelTrunc(arrow->x() * kx), y);
            canvas.LineTo(PixelTrunc(arrow->x() * kx + arrow->width() * kx), y);
        }
    }
}
