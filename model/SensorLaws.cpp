// SPDX-License-Identifier: GPL-3.0-or-later
// The five sensor laws and the reading of the unit on the bench.
//
// Each sensor has a nominal law U(P) made of segments (lower bound included,
// upper bound excluded), an error factor k and a fade band B: the gain error
// weighs k × GainError in full below PAtm − B and fades linearly to nothing
// at PAtm.

#include "Bench.h"

namespace barosim {
namespace {

struct Law {
    long double U;  // nominal voltage (V)
    long double k;  // error factor
    long double B;  // fade band (mbar); 0 for a sensor without error
};

Law lawAt(std::int32_t sensor, long double P)
{
    switch (sensor) {
    case 1:
        return {0.005L * P - 0.6L, 3, 200}; // 0.400 V at 200 mbar … 4.650 V at 1050
    case 2:
        if (P < 500) return {0.0058L * P - 0.8L, 2, 50};
        return {0.005L * P - 0.4L, 2, 50};
    case 3:
        if (P < 400) return {0.00395L * P - 0.37L, 2, 50};
        if (P < 700) return {0.0063L * P - 1.31L, 2, 50};
        return {P / 280 + 0.6L, 2, 50};
    case 4:
        if (P < 500) return {(17.0L / 3000) * P - 0.733L, 2, 50};
        if (P < 800) return {(11.0L / 3000) * P + 0.267L, 2, 50};
        return {0.005L * P - 0.8L, 2, 50};
    default: // sensor 5: a parabola, no error
        return {6.25e-7L * P * P + P / 240 - 0.41L, 0, 0};
    }
}

} // namespace

void TBench::ComputeVoltage()
{
    if (SensorNo == 0)
        return;
    const Law law = lawAt(SensorNo, Pressure);
    if (law.B > 0 && Pressure > PAtm - law.B)
        // w = (PAtm − P) / B, evaluated from the left: k·g, ·(PAtm − P), /B, +1, ·U
        Voltage = (law.k * GainError * (PAtm - Pressure) / law.B + 1) * law.U;
    else
        Voltage = (law.k * GainError + 1) * law.U;
    IdealVoltage = law.U;
}

} // namespace barosim
