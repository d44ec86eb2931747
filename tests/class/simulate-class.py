#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A class of pairs filling the measurement table, simulated on its own.

The bench is written here again from its published laws, without the
program's code: the atmosphere drawn at each launch, the gain error drawn at
every arrival at the atmosphere, the four steps with their jitter, the floor
and ceiling of the tester, the five sensor laws with their fade bands, and
the two displays. It is a second, independent account of what a pair can
read, for testing the class checker.

Each pair works as the guide plans it, in two sessions, and some slip as
pairs do (a target written instead of the pressure shown, volts typed in
millivolts, an unlabelled return to the atmosphere, the atmosphere reached
by mistake before the last rising point); others tamper with their table.
The tables go to DIR/<pair>/mesures.csv, and DIR/manifest.json says what
each file holds.

Usage: simulate-class.py --template "tableau de mesures.csv" --out DIR [--seed N]
"""

import argparse
import json
import os
import random
from decimal import ROUND_HALF_EVEN, Decimal

DRAW_LOW, DRAW_HIGH = -100, 99
FLOOR = 190.0

# Sensor laws: segments (upper bound excluded, None for the last) of
# U = slope * P + offset, the error factor k and the fade band B (mbar).
LAWS = {
    1: ([(None, 0.005, -0.6)], 3, 200),
    2: ([(500, 0.0058, -0.8), (None, 0.005, -0.4)], 2, 50),
    3: ([(400, 0.00395, -0.37), (700, 0.0063, -1.31), (None, 1 / 280, 0.6)], 2, 50),
    4: ([(500, 17 / 3000, -0.733), (800, 11 / 3000, 0.267), (None, 0.005, -0.8)], 2, 50),
}


def nominal(sensor, p):
    if sensor == 5:
        return 6.25e-7 * p * p + p / 240 - 0.41
    for upper, slope, offset in LAWS[sensor][0]:
        if upper is None or p < upper:
            return slope * p + offset
    raise AssertionError


def reading(sensor, p, atmosphere, gain):
    u = nominal(sensor, p)
    if sensor == 5:
        return u
    _, k, band = LAWS[sensor]
    w = (atmosphere - p) / band if p > atmosphere - band else 1.0
    return (k * gain * w + 1) * u


def shown(value, decimals):
    """The display's text: rounded to `decimals`, decimal comma."""
    q = Decimal(value).quantize(Decimal(1).scaleb(-decimals), rounding=ROUND_HALF_EVEN)
    return str(q).replace(".", ",")


class Bench:
    """One launch of the program."""

    def __init__(self, rng, atmosphere_draw=None):
        self.rng = rng
        a = rng.randrange(DRAW_LOW, DRAW_HIGH + 1) if atmosphere_draw is None else atmosphere_draw
        self.atmosphere_draw = a
        self.atmosphere = (a / 5000 + 1) * 1010
        self.pressure = self.atmosphere
        self.gain = 0.0
        self.sensor = 0
        self.forced_gains = []

    def draw_gain(self):
        a = self.forced_gains.pop(0) if self.forced_gains else self.rng.randrange(DRAW_LOW, DRAW_HIGH + 1)
        self.gain = a / 10000

    def clamp(self):
        if self.pressure >= self.atmosphere:
            self.pressure = self.atmosphere
            self.draw_gain()
        if self.pressure < FLOOR:
            self.pressure = FLOOR

    def step(self, kind):
        a = self.rng.randrange(DRAW_LOW, DRAW_HIGH + 1)
        size, jitter = {"--": (-10, a / 100), "++": (10, a / 100), "-": (-0.1, a / 5000), "+": (0.1, a / 5000)}[kind]
        self.pressure = (self.pressure + size) + jitter
        self.clamp()

    def to_atmosphere(self):
        self.pressure = self.atmosphere
        self.clamp()

    def choose(self, sensor):
        self.sensor = sensor
        self.pressure = self.atmosphere
        self.clamp()

    def displays(self):
        return shown(self.pressure, 2), shown(reading(self.sensor, self.pressure, self.atmosphere, self.gain), 3)

    def move_to(self, target):
        """As a careful pair: coarse steps to about a dozen millibars, then fine ones."""
        while self.pressure - target > 12:
            self.step("--")
        while target - self.pressure > 12:
            self.step("++")
        while self.pressure - target > 0.12:
            self.step("-")
        while target - self.pressure > 0.12:
            self.step("+")


def read_template(path):
    with open(path, encoding="utf-8-sig") as f:
        rows = [line.rstrip("\r\n").split(";") for line in f if line.strip()]
    return rows


def is_start(label):
    return "P.at" in label


class Pair:
    """One pair's table and what was done to it."""

    def __init__(self, name, template):
        self.name = name
        self.rows = [list(r) for r in template]
        self.kinds = []  # what the manifest says
        self.lines = {}  # kind → [(sensor, line)]
        self.copies = []  # {"sensor", "series", "from": pair, ...}

    def note(self, kind, sensor=None, line=None):
        if kind not in self.kinds:
            self.kinds.append(kind)
        if sensor is not None:
            self.lines.setdefault(kind, []).append([sensor, line])

    def cell(self, row, sensor):
        return self.rows[row][1 + 2 * sensor], self.rows[row][2 + 2 * sensor]

    def put(self, row, sensor, pressure, voltage):
        self.rows[row][1 + 2 * sensor] = pressure
        self.rows[row][2 + 2 * sensor] = voltage


def series_rows(template):
    """Row indices of each series (start row first)."""
    series = []
    for i, row in enumerate(template[1:], start=1):
        if is_start(row[0]):
            series.append([])
        series[-1].append(i)
    return series


def gain_far_from(rng, draw, distance=50):
    while True:
        a = rng.randrange(DRAW_LOW, DRAW_HIGH + 1)
        if abs(a - draw) >= distance:
            return a


def high_bench(rng):
    """A launch whose atmosphere lets the pair reach 1000 mbar."""
    return Bench(rng, rng.randrange(0, DRAW_HIGH + 1))


def measure(pair, template, rng, two_sessions=True, mishap=None):
    """Fills the table in two sessions: part B (series 1) in the first launch,
    the repetitions in a second one. `mishap` = (kind, sensor, series, row)
    makes an honest accident happen there, on benches that reach 1000 mbar."""
    all_series = series_rows(template)
    first = high_bench(rng) if mishap else Bench(rng)
    second = (high_bench(rng) if mishap else Bench(rng)) if two_sessions else first
    if two_sessions:
        while second.atmosphere_draw == first.atmosphere_draw:
            second = Bench(rng)
    for session, bench, wanted in ((1, first, all_series[:1]), (2, second, all_series[1:])):
        for sensor in range(1, 6):
            for s_index, rows in enumerate(wanted):
                series = s_index if session == 1 else s_index + 1
                if s_index == 0:
                    bench.choose(sensor)
                else:
                    bench.to_atmosphere()
                for row in rows:
                    label = template[row][0]
                    if not is_start(label):
                        target = float(template[row][1])
                        if target > bench.atmosphere - 0.5:
                            continue
                        if mishap and mishap[0] == "overshoot" and (sensor, series, row) == mishap[1:]:
                            # Up to the atmosphere by mistake, then down to the target.
                            old = round(bench.gain * 10000)
                            bench.forced_gains.append(gain_far_from(rng, old))
                            while bench.pressure < bench.atmosphere:
                                bench.step("++")
                            bench.forced_gains.clear()
                        bench.move_to(target)
                    pair.put(row, sensor, *bench.displays())
                    if mishap and mishap[0] == "return" and (sensor, series, row) == mishap[1:]:
                        # "P.at" pressed by mistake after this reading.
                        bench.forced_gains.append(gain_far_from(rng, round(bench.gain * 10000)))
                        bench.to_atmosphere()
    if two_sessions:
        pair.note("two-launches")
    return first, second


def save(pair, path, excel):
    """As Calc saves it (CRLF, the texts as typed) or Excel (BOM, 4,4 for 4,400)."""
    out = []
    for i, row in enumerate(pair.rows):
        cells = list(row)
        if excel and i > 0:
            for c in range(3, len(cells)):
                text = cells[c]
                if "," in text and text.replace(",", "").replace("-", "").isdigit():
                    text = text.rstrip("0").rstrip(",")
                cells[c] = text
        out.append(";".join(cells))
    data = "\r\n".join(out) + "\r\n"
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8-sig" if excel else "utf-8", newline="") as f:
        f.write(data)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--template", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--seed", type=int, default=2026)
    args = parser.parse_args()
    template = read_template(args.template)
    rng = random.Random(args.seed)
    all_series = series_rows(template)
    descent = [r for r in all_series[0] if template[r][0].startswith("Descente")]
    rise = [r for r in all_series[0] if template[r][0].startswith("Mont")]
    pairs = []

    def new_pair(kind=None):
        pair = Pair("binome-%02d" % (len(pairs) + 1), template)
        pairs.append(pair)
        return pair

    # Honest pairs over two launches; one over a single session.
    for _ in range(4):
        measure(new_pair(), template, rng)
    measure(new_pair(), template, rng, two_sessions=False)

    # A "P.at" pressed by mistake after the first point of a repetition:
    # that reading alone on its side of the return.
    for sensor in (1, 3):
        pair = new_pair()
        row = all_series[1][1]
        measure(pair, template, rng, mishap=("return", sensor, 1, row))
        pair.note("return", sensor, row + 2)  # the first line read with the new gain
    # The atmosphere reached by mistake before the last rising point.
    for sensor in (2, 4):
        pair = new_pair()
        row = rise[-1]
        measure(pair, template, rng, mishap=("overshoot", sensor, 0, row))
        pair.note("return", sensor, row + 1)
    # Targets written instead of the pressures shown, for two sensors.
    pair = new_pair()
    measure(pair, template, rng)
    for sensor in (1, 4):
        for rows in all_series:
            for row in rows:
                p, u = pair.cell(row, sensor)
                if not is_start(template[row][0]) and p:
                    pair.put(row, sensor, template[row][1], u)
    pair.note("target")
    # Voltages typed in millivolts for one sensor.
    pair = new_pair()
    measure(pair, template, rng)
    for row in descent:
        p, u = pair.cell(row, 3)
        if u:
            pair.put(row, 3, p, str(int(u.replace(",", ""))))
            pair.note("millivolts", 3, row + 1)
    # Pressure and voltage swapped on one row.
    pair = new_pair()
    measure(pair, template, rng)
    row = descent[4]
    p, u = pair.cell(row, 2)
    pair.put(row, 2, u, p)
    pair.note("swapped", 2, row + 1)

    # Tampered tables. A voltage no bench shows at its pressure (60 mV
    # above the nominal at 300 mbar, where the gain moves it 19 mV at most).
    pair = new_pair()
    measure(pair, template, rng)
    row = descent[7]
    p, u = pair.cell(row, 2)
    pair.put(row, 2, p, shown(float(u.replace(",", ".")) + 0.060, 3))
    pair.note("impossible", 2, row + 1)
    # A pressure with a third decimal the tester never shows.
    pair = new_pair()
    measure(pair, template, rng)
    row = descent[3]
    p, u = pair.cell(row, 5)
    pair.put(row, 5, p + "7", u)
    pair.note("off-display", 5, row + 1)
    # A cell that is not a number.
    pair = new_pair()
    measure(pair, template, rng)
    row = descent[2]
    p, u = pair.cell(row, 1)
    pair.put(row, 1, p, u.replace("0", "O", 1) if "0" in u else u + "O")
    pair.note("malformed", 1, row + 1)

    sources = [pairs[0], pairs[1], pairs[2], pairs[3]]
    # A whole table copied.
    pair = new_pair()
    pair.rows = [list(r) for r in sources[0].rows]
    pair.note("copy-whole")
    pair.copies.append({"from": sources[0].name, "sensor": 0, "series": -1})
    # Series copied from another pair into a table of one's own:
    # shifted by 0,01 mbar, the descent only, and inside one's own table.
    pair = new_pair()
    measure(pair, template, rng)
    for row in all_series[2][1:]:
        p, u = sources[1].cell(row, 1)
        if p:
            pair.put(row, 1, shown(float(p.replace(",", ".")) + 0.01, 2), u)
    pair.note("copy-shifted")
    pair.copies.append({"from": sources[1].name, "sensor": 1, "series": 2})
    pair = new_pair()
    measure(pair, template, rng)
    for row in descent:
        pair.put(row, 3, *sources[2].cell(row, 3))
    pair.note("copy-partial")
    pair.copies.append({"from": sources[2].name, "sensor": 3, "series": 0})
    pair = new_pair()
    measure(pair, template, rng)
    for r2, r3 in zip(all_series[1][1:], all_series[2][1:]):
        pair.put(r3, 4, *pair.cell(r2, 4))
    pair.note("copy-inside")
    pair.copies.append({"from": pair.name, "sensor": 4, "series": 2})

    manifest = []
    for i, pair in enumerate(pairs):
        path = os.path.join(args.out, pair.name, "mesures.csv")
        save(pair, path, excel=i % 2 == 1)
        manifest.append({"path": os.path.join(pair.name, "mesures.csv"), "kinds": pair.kinds,
                         "lines": pair.lines, "copies": pair.copies})
    with open(os.path.join(args.out, "manifest.json"), "w", encoding="utf-8") as f:
        json.dump(manifest, f, indent=1, ensure_ascii=False)


if __name__ == "__main__":
    main()
