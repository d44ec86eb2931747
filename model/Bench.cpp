// SPDX-License-Identifier: GPL-3.0-or-later
#include "Bench.h"

#include "Random.h"

namespace barosim {
namespace {

long double draw() { return RandomRange(-100, 100); }

} // namespace

TBench::TBench()
{
    Randomize();
    PAtm = (draw() / 5000 + 1) * 1010; // 989.8 … 1029.998 mbar
    Pressure = PAtm;
}

void TBench::StartHold() { Randomize(); }

void TBench::StepPressure(StepKind kind)
{
    // The step first, then the jitter of a / 100 or a / 5000 mbar.
    const long double a = draw();
    switch (kind) {
    case StepKind::FastDown: Pressure = (Pressure - 10) + a / 100; break;
    case StepKind::FastUp:   Pressure = (Pressure + 10) + a / 100; break;
    case StepKind::FineDown: Pressure = (Pressure - 0.1L) + a / 5000; break;
    case StepKind::FineUp:   Pressure = (Pressure + 0.1L) + a / 5000; break;
    }
}

bool TBench::ClampPressure()
{
    bool drawn = false;
    if (!(Pressure < PAtm)) {
        Pressure = PAtm;
        DrawGainError();
        drawn = true;
    }
    if (Pressure < MinPressure)
        Pressure = MinPressure;
    return drawn;
}

void TBench::DrawGainError()
{
    Randomize();
    GainError = draw() / 10000; // −0.0100 … +0.0099
}

void TBench::ResetToAtmosphere() { Pressure = PAtm; }

void TBench::SelectSensor(std::int32_t n)
{
    SensorNo = n;
    Pressure = PAtm;
}

} // namespace barosim
