// SPDX-License-Identifier: GPL-3.0-or-later
// The bench for the web page: the update cycles of the model, with the texts
// the page shows. The page writes what it gets and decides no number.
//
//   const bench = new core.WebBench(",");
//   bench.chooseSensor(2)  →  [["sensor", "capteur n°2"], ["pressure", "1002,37"],
//                              ["voltage", "4,612"]]
//
// The ideal voltage and the gain error are diagnostic values that the desktop
// keeps in hidden boxes: they never leave the model here, so they cannot end
// up in the page.

#include "BenchCycles.h"
#include "SensorLaw.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>

namespace {

using barosim::Display;
using emscripten::val;

// The decimal sign of the browser's language; one that is not a single ASCII
// character gives a point, as on the desktop.
char separatorFrom(const std::string& sign) { return sign.size() == 1 ? sign[0] : '.'; }

// The page's name of each display it shows; none for the hidden ones.
const char* shownName(Display display)
{
    switch (display) {
    case Display::SensorName: return "sensor";
    case Display::Pressure: return "pressure";
    case Display::Voltage: return "voltage";
    case Display::IdealVoltage:
    case Display::GainError: return nullptr;
    }
    return nullptr;
}

class WebBench {
public:
    explicit WebBench(const std::string& decimalSign) : cycles_(separatorFrom(decimalSign)) {}

    val start() const { return shown(cycles_.start()); }
    void startHold() { cycles_.startHold(); }
    val step(barosim::StepKind kind) { return shown(cycles_.step(kind)); }
    val returnToAtmosphere() { return shown(cycles_.returnToAtmosphere()); }
    // Numbers outside 1 … sensorCount change nothing.
    val chooseSensor(int n)
    {
        if (n < 1 || n > barosim::sensorCount)
            return val::array();
        return shown(cycles_.chooseSensor(n));
    }

private:
    static val shown(const barosim::DisplayTexts& texts)
    {
        val out = val::array();
        for (const auto& [display, text] : texts) {
            const char* name = shownName(display);
            if (!name)
                continue;
            val pair = val::array();
            pair.call<void>("push", val(name), val(text));
            out.call<void>("push", pair);
        }
        return out;
    }

    barosim::BenchCycles cycles_;
};

} // namespace

EMSCRIPTEN_BINDINGS(barosim)
{
    emscripten::enum_<barosim::StepKind>("StepKind")
        .value("FastDown", barosim::StepKind::FastDown)
        .value("FastUp", barosim::StepKind::FastUp)
        .value("FineDown", barosim::StepKind::FineDown)
        .value("FineUp", barosim::StepKind::FineUp);
    emscripten::class_<WebBench>("WebBench")
        .constructor<std::string>()
        .function("start", &WebBench::start)
        .function("startHold", &WebBench::startHold)
        .function("step", &WebBench::step)
        .function("returnToAtmosphere", &WebBench::returnToAtmosphere)
        .function("chooseSensor", &WebBench::chooseSensor);
}
