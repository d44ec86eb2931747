// SPDX-License-Identifier: GPL-3.0-or-later
#include "CopySearch.h"

#include "BenchFit.h"
#include "SensorLaw.h"

#include <algorithm>
#include <array>
#include <map>
#include <tuple>
#include <unordered_map>

namespace barosim::verifier {
namespace {

// A reading as the search compares it: hundredths of mbar and millivolts.
struct Point {
    long long hundredths = 0;
    long long millivolts = 0;
    // Positive when both pressure and voltage parse; otherwise the negated line number, so any
    // window holding this point is skipped.
    int line = 0;
};

// Steps between the pressures, then the voltages.
using Key = std::array<long long, 2 * copyWindow - 1>;

struct KeyHash {
    // Each value is xored in and then multiplied, in key order, so the same steps in another order
    // hash apart; equality of the whole Key still decides a match.
    std::size_t operator()(const Key& key) const
    {
        std::size_t h = 1469598103934665603ULL;
        for (const long long v : key)
            h = (h ^ static_cast<std::size_t>(v)) * 1099511628211ULL;
        return h;
    }
};

// Where a window was seen first: its place and its start in that place.
struct FirstSeen {
    std::size_t place = 0;
    std::size_t start = 0;
};

// Two places on one alignment: the readings of the later one covered by
// windows matching the earlier one.
struct Alignment {
    std::size_t covered = 0;
    std::size_t coveredEnd = 0; // one past the last position covered
    std::size_t firstLater = 0, lastLater = 0;
    std::size_t firstEarlier = 0, lastEarlier = 0;
};

} // namespace

// Series are laid out as places of points, every readable window is looked up in one hash table,
// matches add up per alignment, and the best alignment of each pair of places becomes one
// CopiedSeries.
std::vector<CopiedSeries> findCopies(const std::vector<ClassFile>& files, const FitsOwnBench& fitsOwnBench)
{
    std::vector<SeriesPlace> places;
    std::vector<std::vector<Point>> points;
    for (std::size_t f = 0; f < files.size(); ++f)
        for (int k = 0; k < tableSensorCount; ++k)
            for (const Reading& r : files[f].readings[k]) {
                // Atmosphere rows belong to no series' window.
                if (r.atmosphereRow)
                    continue;
                // Consecutive readings sharing file, sensor and series form one place; the same
                // series number coming back after another series would open a second place.
                if (places.empty() || places.back().file != f || places.back().sensor != k + 1
                    || places.back().series != r.series) {
                    places.push_back({f, k + 1, r.series});
                    points.emplace_back();
                }
                const auto p = inUnits(r.pressure, pressureFormat.digits);
                const auto u = inUnits(r.voltage, voltageFormat.digits);
                // A cell off both displays is never part of a window.
                points.back().push_back({p.value_or(0), u.value_or(0), (p && u) ? r.line : -r.line});
            }

    std::unordered_map<Key, FirstSeen, KeyHash> seen;
    // (earlier place, later place, later start − earlier start, shift)
    std::map<std::tuple<std::size_t, std::size_t, long long, long long>, Alignment> alignments;
    for (std::size_t place = 0; place < places.size(); ++place) {
        const std::vector<Point>& pts = points[place];
        for (std::size_t start = 0; start + copyWindow <= pts.size(); ++start) {
            // With copyWindow 3 the key holds two pressure steps, then three voltages: pressures
            // 1013.25, 1000.50 and 990.10 mbar give steps -1275 and -1040 hundredths.
            Key key{};
            int jittered = 0;
            bool readable = true;
            for (std::size_t j = 0; j < copyWindow; ++j) {
                const Point& p = pts[start + j];
                readable = readable && p.line > 0;
                // Counts pressures off a whole millibar; with 1000.00, 990.00 and 985.37 the count
                // is 1, and the window is skipped.
                jittered += p.hundredths % 100 != 0;
                if (j > 0)
                    key[j - 1] = p.hundredths - pts[start + j - 1].hundredths;
                key[copyWindow - 1 + j] = p.millivolts;
            }
            if (!readable || jittered < 2)
                continue;
            // Only the first place to show a window keeps it, so a later place is matched against
            // that one alone; a repeat within the same place is ignored.
            const auto [it, first] = seen.try_emplace(key, FirstSeen{place, start});
            if (first || it->second.place == place)
                continue;
            const FirstSeen& earlier = it->second;
            // Matching windows of one copy share this start offset and the pressure shift, so
            // together they pick one alignment.
            const long long diagonal = static_cast<long long>(start) - static_cast<long long>(earlier.start);
            const long long shift = pts[start].hundredths - points[earlier.place][earlier.start].hundredths;
            Alignment& a = alignments[{earlier.place, place, diagonal, shift}];
            // Overlapping windows add only readings not yet covered: starts 0 then 1 add 3, then 3
            // − max(1, 3) + 1 = 1, for 4 readings; this relies on starts arriving in increasing
            // order.
            const std::size_t from = std::max(start, a.coveredEnd);
            if (a.covered == 0) {
                a.firstLater = start;
                a.firstEarlier = earlier.start;
            }
            a.covered += start + copyWindow - from;
            a.coveredEnd = start + copyWindow;
            a.lastLater = start + copyWindow - 1;
            a.lastEarlier = earlier.start + copyWindow - 1;
        }
    }

    // The best alignment of each pair of places.
    std::map<std::pair<std::size_t, std::size_t>, std::pair<const Alignment*, long long>> best;
    // A sensor with a zero gain factor needs the longer stretch; a pair must reach the larger
    // minimum of its two places.
    const auto minimum = [&](std::size_t place) {
        return sensorError(places[place].sensor).factor == 0 ? minimumCopiedReadingsWithoutGain : minimumCopiedReadings;
    };
    for (const auto& [where, a] : alignments) {
        if (a.covered < std::max(minimum(std::get<0>(where)), minimum(std::get<1>(where))))
            continue;
        auto& b = best[{std::get<0>(where), std::get<1>(where)}];
        // On a tie the first alignment in map order stays, the one with the smallest offset, then
        // the smallest shift.
        if (!b.first || a.covered > b.first->covered)
            b = {&a, std::get<3>(where)};
    }
    std::vector<CopiedSeries> copies;
    for (const auto& [pair, found] : best) {
        const auto [earlier, later] = pair;
        const Alignment& a = *found.first;
        CopiedSeries c;
        c.source = places[earlier];
        c.copy = places[later];
        c.readings = a.covered;
        c.pressureShift = found.second;
        c.copyFirstLine = points[later][a.firstLater].line;
        c.copyLastLine = points[later][a.lastLater].line;
        c.sourceFirstLine = points[earlier][a.firstEarlier].line;
        c.sourceLastLine = points[earlier][a.lastEarlier].line;
        // For a repeat within one file fitsOwnBench is not called, and the earlier place is the
        // source.
        if (c.source.file == c.copy.file) {
            c.order = CopyOrder::SameFile;
        } else {
            c.sourceFitsOwnBench = fitsOwnBench(c.source);
            c.copyFitsOwnBench = fitsOwnBench(c.copy);
            // Only when exactly one series fits its own bench is the copier told; the one that
            // does not fit becomes the copy, and the shift changes sign with the swap. Otherwise
            // the order stays Unknown.
            if (c.sourceFitsOwnBench != c.copyFitsOwnBench) {
                c.order = CopyOrder::Told;
                if (!c.sourceFitsOwnBench) {
                    std::swap(c.source, c.copy);
                    std::swap(c.sourceFirstLine, c.copyFirstLine);
                    std::swap(c.sourceLastLine, c.copyLastLine);
                    std::swap(c.sourceFitsOwnBench, c.copyFitsOwnBench);
                    c.pressureShift = -c.pressureShift;
                }
            }
        }
        copies.push_back(c);
    }
    // Grouped by the copy's place, then by the source's file.
    std::sort(copies.begin(), copies.end(), [](const CopiedSeries& x, const CopiedSeries& y) {
        return std::tie(x.copy.file, x.copy.sensor, x.copy.series, x.source.file)
            < std::tie(y.copy.file, y.copy.sensor, y.copy.series, y.source.file);
    });
    return copies;
}

// Of a told or same-file copy, the file holding the copy is the copier and any other file the
// source.
CopyStanding standingOf(const CopiedSeries& copy, std::size_t file)
{
    if (copy.order == CopyOrder::Unknown)
        return CopyStanding::Undetermined;
    return copy.copy.file == file ? CopyStanding::Copier : CopyStanding::Source;
}

} // namespace barosim::verifier
