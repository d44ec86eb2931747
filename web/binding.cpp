// SPDX-License-Identifier: GPL-3.0-or-later
// The bench for the web page: the update cycles of the model, with the texts
// the page shows, behind a few C functions that web/core-loader.js calls. The
// page writes what it gets and decides no number.
//
// Texts the page hands in (a locale's name, a decimal sign) are written into
// barosim_input() first, NUL-terminated UTF-8. Each cycle returns its texts
// as lines "display<TAB>text", in the order the displays are written:
//   barosim_choose_sensor(bench, 2)  →  "sensor\tcapteur n°2\npressure\t1002,37\nvoltage\t4,612"
// The string lives in the bench until its next cycle.
//
// A C interface rather than embind: embind's JavaScript runtime, some 50 KB
// run at every start, about doubled the time the page took to start its
// model; the loader is a few dozen lines.
//
// The ideal voltage and the gain error are diagnostic values that the desktop
// keeps in hidden boxes: they never leave the model here, so they cannot end
// up in the page.

#include "BenchCycles.h"
#include "DecimalSign.h"
#include "HoldPeriod.h"
#include "Random.h"
#include "SensorLaw.h"

#include <emscripten/emscripten.h>

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace {

using barosim::Display;
using barosim::StepKind;

// The steps as the page's buttons name them.
constexpr std::array steps{
    std::pair{"FastDown", StepKind::FastDown},
    std::pair{"FastUp", StepKind::FastUp},
    std::pair{"FineDown", StepKind::FineDown},
    std::pair{"FineUp", StepKind::FineUp},
};

// Room for a text from the page, its last byte kept for the NUL.
std::array<char, 64> input{};

std::string_view inputText() { return {input.data(), std::char_traits<char>::length(input.data())}; }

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

} // namespace

struct WebBench {
    explicit WebBench(char separator) : cycles(random, separator) {}

    barosim::ClockRandom random; // before the bench, which draws from it
    barosim::BenchCycles cycles;
    std::string shown;

    const char* show(const barosim::DisplayTexts& texts)
    {
        shown.clear();
        for (const auto& [display, text] : texts) {
            const char* name = shownName(display);
            if (!name)
                continue;
            if (!shown.empty())
                shown += '\n';
            shown.append(name).append(1, '\t').append(text);
        }
        return shown.c_str();
    }
};

extern "C" {

EMSCRIPTEN_KEEPALIVE char* barosim_input() { return input.data(); }

EMSCRIPTEN_KEEPALIVE int barosim_input_size() { return static_cast<int>(input.size()); }

EMSCRIPTEN_KEEPALIVE int barosim_hold_period_ms() { return static_cast<int>(barosim::holdPeriod.count()); }

// The decimal sign the language of the locale in the input decides, as a
// character code; 0 when the locale's number rules decide.
EMSCRIPTEN_KEEPALIVE int barosim_language_decimal_sign()
{
    return barosim::languageDecimalSign(inputText()).value_or(0);
}

// A bench whose readouts use the decimal sign of the number rules in the
// input, when the readouts can write it.
EMSCRIPTEN_KEEPALIVE WebBench* barosim_create()
{
    return new WebBench(barosim::writableDecimalSign(inputText()));
}

EMSCRIPTEN_KEEPALIVE void barosim_destroy(WebBench* bench) { delete bench; }

EMSCRIPTEN_KEEPALIVE const char* barosim_start(WebBench* bench) { return bench->show(bench->cycles.start()); }

EMSCRIPTEN_KEEPALIVE void barosim_start_hold(WebBench* bench) { bench->cycles.startHold(); }

// The name of step `index`, from 0; null past the last one.
EMSCRIPTEN_KEEPALIVE const char* barosim_step_name(int index)
{
    return index >= 0 && index < static_cast<int>(steps.size()) ? steps[index].first : nullptr;
}

// An index outside the steps changes nothing.
EMSCRIPTEN_KEEPALIVE const char* barosim_step(WebBench* bench, int index)
{
    if (!barosim_step_name(index))
        return bench->show({});
    return bench->show(bench->cycles.step(steps[index].second));
}

EMSCRIPTEN_KEEPALIVE const char* barosim_return_to_atmosphere(WebBench* bench)
{
    return bench->show(bench->cycles.returnToAtmosphere());
}

// Numbers outside 1 … sensorCount change nothing.
EMSCRIPTEN_KEEPALIVE const char* barosim_choose_sensor(WebBench* bench, int n)
{
    if (!barosim::isSensor(n))
        return bench->show({});
    return bench->show(bench->cycles.chooseSensor(n));
}

} // extern "C"
