// SPDX-License-Identifier: GPL-3.0-or-later
#include "SensorLaw.h"

#include <stdexcept>
#include <string>

namespace barosim {

void requireSensor(int n)
{
    if (!isSensor(n))
        throw std::out_of_range("no sensor n°" + std::to_string(n));
}

namespace {

// After a switch over the sensors: a number that is no sensor, or one whose
// law this file lacks.
[[noreturn]] void refuse(int sensor)
{
    requireSensor(sensor);
    throw std::logic_error("sensor n°" + std::to_string(sensor) + " has no law");
}

// U(P) in volts, P in mbar.
Real nominalVoltage(int sensor, Real p)
{
    switch (sensor) {
    case 1: return 0.005L * p - 0.6L; // 0.400 V at 200 mbar … 4.650 V at 1050
    case 2:
        if (p < 500)
            return 0.0058L * p - 0.8L;
        return 0.005L * p - 0.4L;
    case 3:
        if (p < 400)
            return 0.00395L * p - 0.37L;
        if (p < 700)
            return 0.0063L * p - 1.31L;
        return p / 280 + 0.6L;
    case 4:
        if (p < 500)
            return (17.0L / 3000) * p - 0.733L;
        if (p < 800)
            return (11.0L / 3000) * p + 0.267L;
        return 0.005L * p - 0.8L;
    case 5: // a parabola
        return 6.25e-7L * p * p + p / 240 - 0.41L;
    }
    refuse(sensor);
}

} // namespace

SensorError sensorError(int sensor)
{
    switch (sensor) {
    case 1: return {3, 200};
    case 2:
    case 3:
    case 4: return {2, 50};
    case 5: return {0, 0};
    }
    refuse(sensor);
}

SensorReading readSensor(int sensor, Real p, Real atmosphere, Real g)
{
    const Real u = nominalVoltage(sensor, p);
    const auto [k, band] = sensorError(sensor);
    if (band > 0 && p > atmosphere - band)
        // w = (PAtm − P) / B, evaluated from the left: k·g, ·(PAtm − P), /B, +1, ·U
        return {(k * g * (atmosphere - p) / band + 1) * u, u};
    return {(k * g + 1) * u, u};
}

} // namespace barosim
