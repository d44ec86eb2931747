// SPDX-License-Identifier: GPL-3.0-or-later
#include "Bench.h"

#include "SensorLaw.h"

namespace barosim {

Bench::Bench(RandomSource& random) : random_(random)
{
    random_.randomize();
    atmosphere_ = population::atmosphere(draw());
    pressure_ = atmosphere_;
}

// randomRange excludes its upper bound, so drawHigh + 1 makes a range over −100 … 99, the 200
// values of the population.
int Bench::draw() { return random_.randomRange(population::drawLow, population::drawHigh + 1); }

void Bench::startHold() { random_.randomize(); }

void Bench::stepPressure(StepKind kind) { pressure_ = population::stepped(kind, pressure_, draw()); }

bool Bench::clampPressure()
{
    bool drawn = false;
    // Equal counts too: after resetToAtmosphere or selectSensor the pressure sits exactly at the
    // atmosphere, so each such cycle draws a new gain error, as does any step that reaches or
    // passes it.
    if (!(pressure_ < atmosphere_)) {
        pressure_ = atmosphere_;
        drawGainError();
        drawn = true;
    }
    // The floor clamp draws no gain error.
    if (pressure_ < population::floorPressure)
        pressure_ = population::floorPressure;
    return drawn;
}

void Bench::drawGainError()
{
    random_.randomize();
    gainError_ = population::gainError(draw());
}

void Bench::resetToAtmosphere() { pressure_ = atmosphere_; }

void Bench::selectSensor(int n)
{
    requireSensor(n);
    sensor_ = n;
    pressure_ = atmosphere_;
}

void Bench::computeVoltage()
{
    // Before any sensor is chosen the voltages keep their initial 0.
    if (sensor_ == 0)
        return;
    const SensorReading reading = readSensor(sensor_, pressure_, atmosphere_, gainError_);
    voltage_ = reading.voltage;
    idealVoltage_ = reading.idealVoltage;
}

} // namespace barosim
