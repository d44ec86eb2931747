// SPDX-License-Identifier: GPL-3.0-or-later
// Cadence of a held step button and memory over a long hold, measured in the
// real main window on a real display (run it under Xvfb).
//
//   hold_cadence [--seconds N] [--memory]
//
// Presses "-" (fine down: a whole minute of it stays far above the floor),
// releases it after N seconds (10 by default) and prints the number of steps
// and steps per second, from the press to the last step (the one after the
// release). Each step draws exactly once from the generator and a fine step
// down never draws a gain error, so counting the draws counts the steps even
// when two steps show the same text. With --memory it also prints the
// resident memory before and after the hold, in KiB.

#include "ProcStatus.h"

#include "BenchWindow.h"
#include "Random.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// The program's clock-seeded generator, which counts the draws and notes the
// time of the last one on `timer`.
class CountingRandom final : public barosim::RandomSource {
public:
    explicit CountingRandom(const QElapsedTimer& timer) : timer(timer) {}

    void randomize() override { clock_.randomize(); }
    int randomRange(int from, int to) override
    {
        ++draws;
        lastDrawNs = timer.nsecsElapsed();
        return clock_.randomRange(from, to);
    }

    const QElapsedTimer& timer;
    long long draws = 0;
    qint64 lastDrawNs = 0;

private:
    barosim::ClockRandom clock_;
};

int usage()
{
    std::fprintf(stderr, "usage: hold_cadence [--seconds N] [--memory]\n");
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    double seconds = 10;
    bool memory = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc)
            seconds = std::atof(argv[++i]);
        else if (std::strcmp(argv[i], "--memory") == 0)
            memory = true;
        else
            return usage();
    }
    if (seconds <= 0)
        return usage();

    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    QElapsedTimer clock;
    clock.start();
    const auto random = std::make_shared<CountingRandom>(clock);
    BenchWindowServices services;
    services.random = random;
    BenchWindow form(services);
    form.show();
    form.activateWindow();
    if (!QTest::qWaitForWindowExposed(&form) || !QTest::qWaitForWindowActive(&form)) {
        std::fprintf(stderr, "the main window did not appear\n");
        return 1;
    }
    QTest::qWait(500); // let the first paints and the activation settle

    auto* button = form.findChild<QWidget*>("fineDownButton");
    auto* edit = form.findChild<QLineEdit*>("pressureReadout");
    if (!button || !edit) {
        std::fprintf(stderr, "fineDownButton or pressureReadout not found\n");
        return 1;
    }
    long long textChanges = 0;
    long long pressureChanges = 0;
    const auto shown = [edit] { return QString(edit->text()).replace(',', '.').toDouble(); };
    double lastPressure = shown();
    QObject::connect(edit, &QLineEdit::textChanged, [&] {
        ++textChanges;
        if (shown() != lastPressure) {
            ++pressureChanges;
            lastPressure = shown();
        }
    });

    const long rssBefore = procStatusField("/proc/self/status", "VmRSS");
    const long long drawsBefore = random->draws;
    const double pressureBefore = shown();
    QTimer::singleShot(static_cast<int>(seconds * 1000), Qt::PreciseTimer, &form,
                       [button] { QTest::mouseRelease(button, Qt::LeftButton); });
    const qint64 pressNs = clock.nsecsElapsed();
    QTest::mousePress(button, Qt::LeftButton);
    // The step after the release comes at most one hold period later.
    QTest::qWait(static_cast<int>(seconds * 1000) + 1000);
    const double elapsed = (random->lastDrawNs - pressNs) / 1e9;
    const long long steps = random->draws - drawsBefore;
    const long rssAfter = procStatusField("/proc/self/status", "VmRSS");

    std::printf("steps=%lld\n", steps);
    std::printf("text_changes=%lld\n", textChanges);
    std::printf("pressure_changes=%lld\n", pressureChanges);
    std::printf("pressure_drop_mbar=%.2f\n", pressureBefore - shown());
    std::printf("hold_seconds=%.3f\n", elapsed);
    std::printf("steps_per_second=%.3f\n", steps / elapsed);
    if (memory) {
        std::printf("rss_before_kib=%ld\n", rssBefore);
        std::printf("rss_after_kib=%ld\n", rssAfter);
        std::printf("rss_growth_kib=%ld\n", rssAfter - rssBefore);
    }
    return 0;
}
