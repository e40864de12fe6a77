// One animation step of a bladed wheel as a diagram's 100 ms timer would run
// it: the drum turned by a degree, then painted (the picture drawn afresh and
// copied), in either mode.
#include "equipment/bladewheel.h"

#include <QImage>

#include <benchmark/benchmark.h>

namespace {

void BM_BladeWheelStep(benchmark::State &state)
{
    TBladeWheel wheel;
    wheel.resize(60, 100);
    wheel.SetCircleMode(state.range(0) != 0);
    wheel.BladePen()->SetWidth(2);
    QImage frame(wheel.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        wheel.SetAlpha((wheel.Alpha() + 1) % 360);
        wheel.render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_BladeWheelStep)->ArgName("circle")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

} // namespace
