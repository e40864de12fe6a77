// Cost of the live updates of the diagram's elements: a value field set to
// the value it already shows, set to a new value and repainted, and a
// frame of a diagram-size panel holding 111 pipes.
#include "elements/arrow.h"
#include "elements/outfield.h"

#include <QImage>

#include <benchmark/benchmark.h>

namespace {

// The unchanged path: a comparison and nothing else.
void BM_OutValueUnchanged(benchmark::State &state)
{
    TOutField field;
    field.resize(90, 24);
    field.SetOutFormat(QStringLiteral("###0 кг/м3"));
    field.SetOutValue(1452);
    for (auto _ : state)
        field.SetOutValue(1452);
}
BENCHMARK(BM_OutValueUnchanged);

// A new value: formatting, the picture redrawn, the field painted.
void BM_OutValueChangedAndPainted(benchmark::State &state)
{
    TOutField field;
    field.resize(90, 24);
    field.SetOutFormat(QStringLiteral("###0 кг/м3"));
    QImage screen(field.size(), QImage::Format_RGB32);
    double value = 1400;
    for (auto _ : state) {
        value = value == 1400 ? 1401 : 1400;
        field.SetOutValue(value);
        field.render(&screen);
        benchmark::DoNotOptimize(screen.constBits());
    }
}
BENCHMARK(BM_OutValueChangedAndPainted);

// A whole frame: 111 pipes of various lengths, angles and widths.
void BM_ArrowScene(benchmark::State &state)
{
    QWidget diagram;
    diagram.resize(1278, 994);
    for (int i = 0; i < 111; ++i) {
        auto *arrow = new TArrow(&diagram);
        const bool vertical = i % 2 == 0;
        const int length = 40 + (i * 37) % 200;
        arrow->setGeometry((i * 97) % 1200, (i * 53) % 900, vertical ? 12 : length,
                           vertical ? length : 12);
        arrow->SetAngle(vertical ? (i % 4 == 0 ? 90 : -90) : (i % 3 == 0 ? 180 : 0));
        arrow->SetArrowWidth(3 + i % 4);
        arrow->SetColor(i % 5 == 0 ? clAqua : clBlue);
    }
    QImage frame(diagram.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        diagram.render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
    state.SetItemsProcessed(state.iterations() * 111);
}
BENCHMARK(BM_ArrowScene)->Unit(benchmark::kMillisecond);

} // namespace
