// SPDX-License-Identifier: GPL-3.0-or-later
#include "Bench.h"

#include "Random.h"
#include "SensorLaw.h"

namespace barosim {
namespace {

int draw() { return randomRange(population::drawLow, population::drawHigh + 1); }

} // namespace

Bench::Bench()
{
    randomize();
    atmosphere = population::atmosphere(draw());
    pressure = atmosphere;
}

void Bench::startHold() { randomize(); }

void Bench::stepPressure(StepKind kind) { pressure = population::stepped(kind, pressure, draw()); }

bool Bench::clampPressure()
{
    bool drawn = false;
    if (!(pressure < atmosphere)) {
        pressure = atmosphere;
        drawGainError();
        drawn = true;
    }
    if (pressure < population::floorPressure)
        pressure = population::floorPressure;
    return drawn;
}

void Bench::drawGainError()
{
    randomize();
    gainError = population::gainError(draw());
}

void Bench::resetToAtmosphere() { pressure = atmosphere; }

void Bench::selectSensor(int n)
{
    sensor = n;
    pressure = atmosphere;
}

void Bench::computeVoltage()
{
    if (sensor == 0)
        return;
    const SensorReading reading = readSensor(sensor, pressure, atmosphere, gainError);
    voltage = reading.voltage;
    idealVoltage = reading.idealVoltage;
}

} // namespace barosim
