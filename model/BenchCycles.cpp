// SPDX-License-Identifier: GPL-3.0-or-later
#include "BenchCycles.h"

#include "FloatFormat.h"

namespace barosim {

BenchCycles::BenchCycles(RandomSource& random, char decimalSeparator) : separator_(decimalSeparator), bench_(random) {}

std::string BenchCycles::readout(Real value, ReadoutFormat format) const
{
    // The cast is needed where Real is a class, whose conversion to long double is explicit.
    return formatFixed(static_cast<long double>(value), format.precision, format.digits, separator_);
}

DisplayText BenchCycles::pressureText() const
{
    return {Display::Pressure, readout(bench_.pressure(), pressureFormat)};
}

DisplayTexts BenchCycles::start() const { return {{Display::SensorName, "capteur non choisi"}, pressureText()}; }

void BenchCycles::startHold() { bench_.startHold(); }

void BenchCycles::clampAndCompute(DisplayTexts& out, PressureShown when)
{
    // The "P.at" cycle shows the pressure before the clamp; the reset has already set it to the
    // atmosphere, which the clamp keeps, so only the text's place in the list differs.
    if (when == PressureShown::BeforeClamp)
        out.push_back(pressureText());
    if (bench_.clampPressure())
        out.push_back({Display::GainError, readout(bench_.gainError() * 100, gainErrorFormat)});
    if (when == PressureShown::AfterClamp)
        out.push_back(pressureText());
    // The voltages are computed after the clamp, so they follow the clamped pressure and any newly
    // drawn gain error.
    bench_.computeVoltage();
    out.push_back({Display::Voltage, readout(bench_.voltage(), voltageFormat)});
    out.push_back({Display::IdealVoltage, readout(bench_.idealVoltage(), voltageFormat)});
}

DisplayTexts BenchCycles::step(StepKind kind)
{
    DisplayTexts out;
    bench_.stepPressure(kind);
    clampAndCompute(out, PressureShown::AfterClamp);
    return out;
}

DisplayTexts BenchCycles::returnToAtmosphere()
{
    DisplayTexts out;
    bench_.resetToAtmosphere();
    clampAndCompute(out, PressureShown::BeforeClamp);
    return out;
}

DisplayTexts BenchCycles::chooseSensor(int n)
{
    DisplayTexts out;
    // An invalid n throws here, before anything is pushed or changed.
    bench_.selectSensor(n);
    out.push_back({Display::SensorName, "capteur n°" + std::to_string(n)});
    clampAndCompute(out, PressureShown::AfterClamp);
    return out;
}

} // namespace barosim
