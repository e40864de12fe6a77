// One animation step of a separator bath full of particles and its paint:
// every particle moved (and checked against every other for a collision),
// the picture drawn afresh and copied onto the screen.
#include "equipment/separator.h"

#include "platform/random.h"

#include <QImage>

#include <benchmark/benchmark.h>

namespace {

void BM_SeparatorStep(benchmark::State &state)
{
    TSeparator bath;
    bath.resize(400, 150);
    bath.SetWaterLevel(8);
    QImage frame(bath.size(), QImage::Format_RGB32);
    RandomSeed(7);
    const int count = int(state.range(0));
    for (auto _ : state) {
        // Those that left are fed again, so that every step moves `count`.
        while (bath.BallCount() < count) {
            const TRockBall ball = TSeparatorBalls::NewBall();
            bath.AddBall(&ball);
        }
        bath.NextStep();
        bath.render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_SeparatorStep)->Arg(200)->Unit(benchmark::kMicrosecond);

} // namespace
