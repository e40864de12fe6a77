// Cost of the classic canvas operations that a diagram frame is made of,
// drawn into an image of the diagram's design size.
#include "platform/canvas.h"

#include <QImage>

#include <benchmark/benchmark.h>

namespace {

QImage DiagramImage()
{
    QImage image(1278, 994, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

// A pipe run as the diagram draws it: a wide line and a filled head.
void BM_PipeRuns(benchmark::State &state)
{
    QImage image = DiagramImage();
    const int pipes = int(state.range(0));
    for (auto _ : state) {
        TCanvas canvas(&image);
        canvas.Pen().SetColor(clAqua);
        canvas.Pen().SetWidth(int(state.range(1)));
        canvas.Brush().SetColor(clAqua);
        for (int i = 0; i < pipes; ++i) {
            const int x = (i * 37) % 1200;
            const int y = (i * 53) % 940;
            canvas.MoveTo(x, y);
            canvas.LineTo(x + 60, y + (i % 2) * 30);
            canvas.Polygon(
                QPolygon({QPoint(x + 60, y - 6), QPoint(x + 72, y), QPoint(x + 60, y + 6)}));
        }
        canvas.Finish();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * pipes);
}
BENCHMARK(BM_PipeRuns)->Args({111, 1})->Args({111, 8});

// Vessel bodies: outlined filled polygons, rectangles and ellipses.
void BM_Shapes(benchmark::State &state)
{
    QImage image = DiagramImage();
    for (auto _ : state) {
        TCanvas canvas(&image);
        canvas.Pen().SetWidth(2);
        canvas.Pen().SetColor(clSilver);
        canvas.Brush().SetColor(clNavy);
        for (int i = 0; i < 50; ++i) {
            const int x = (i * 97) % 1150;
            const int y = (i * 71) % 860;
            canvas.Rectangle(x, y, x + 120, y + 130);
            canvas.Ellipse(x + 10, y + 10, x + 60, y + 60);
            canvas.Polygon(QPolygon({QPoint(x, y), QPoint(x + 100, y), QPoint(x + 50, y + 120)}));
        }
        canvas.Finish();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * 150);
}
BENCHMARK(BM_Shapes);

// Text of the value fields.
void BM_TextOut(benchmark::State &state)
{
    QImage image = DiagramImage();
    for (auto _ : state) {
        TCanvas canvas(&image);
        canvas.Font().SetName(QStringLiteral("MS Sans Serif"));
        canvas.Font().SetHeight(-16);
        canvas.Font().SetColor(clLime);
        canvas.Font().SetOrientation(int(state.range(0)));
        for (int i = 0; i < 40; ++i)
            canvas.TextOut((i * 131) % 1100, (i * 89) % 900, QStringLiteral("1952 кг/м3"));
        canvas.Finish();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * 40);
}
BENCHMARK(BM_TextOut)->Arg(0)->Arg(900);

} // namespace
