// One tick of the diagram's animation as its 100 ms timer runs it: the
// conveyor moved on, both separator drums turned by a degree, the mixer's
// balls stepped, and all four painted.
#include "equipment/anitrans.h"
#include "equipment/columnmixer.h"
#include "equipment/ebm.h"

#include "platform/random.h"

#include <QImage>

#include <benchmark/benchmark.h>

namespace {

void BM_AnimationTick(benchmark::State &state)
{
    QWidget diagram;
    diagram.resize(600, 400);
    auto *conveyor = new TAniTrans(&diagram);
    conveyor->setGeometry(0, 0, 150, 50);
    conveyor->SetShowCoal(true);
    TEBM *separators[2] = {new TEBM(&diagram), new TEBM(&diagram)};
    for (int i = 0; i < 2; ++i) {
        separators[i]->setGeometry(160 + i * 120, 0, 110, 125);
        separators[i]->SetBladeCount(8);
        separators[i]->StyleChanged();
    }
    auto *mixer = new TColumnMixer(&diagram);
    mixer->setGeometry(400, 0, 125, 185);
    mixer->SetWaterLevel(80);
    mixer->SetSpeedK(0.25);
    QImage frame(diagram.size(), QImage::Format_RGB32);
    RandomSeed(7);
    for (auto _ : state) {
        // Keep about thirty balls in the column, fed as the diagram feeds it.
        while (mixer->Balls().Count() < int(state.range(0))) {
            const TRockBall ball = TColumnBalls::NewBall();
            mixer->AddBall(&ball);
        }
        conveyor->SetPosition(std::fmod(conveyor->Position() + 0.5, 100));
        for (TEBM *separator : separators)
            separator->SetBladeAngle((separator->BladeAngle() + 1) % 360);
        mixer->NextStep();
        mixer->RepaintBalls();
        diagram.render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_AnimationTick)->Arg(30)->Unit(benchmark::kMicrosecond);

} // namespace
