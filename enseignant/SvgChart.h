// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An XY chart written as inline SVG for the answer key: a grid, graduated
// axes with French numbers, the curves and a legend. The curves' look comes
// from the page's style sheet, through each curve's CSS class.

#include <string>
#include <utility>
#include <vector>

namespace barosim {

// A curve of a chart: its legend, its CSS class and its points (x, y).
struct ChartSeries {
    std::string legend;
    std::string cssClass;
    std::vector<std::pair<long double, long double>> points;
    bool markers = false;
};

struct ChartAxis {
    long double from, to, step;
    int decimals;
    std::string title;
};

// `title` and `desc` are the chart's accessible name and description.
std::string svgChart(const std::string& title, const std::string& desc, const ChartAxis& x, const ChartAxis& y,
                     const std::vector<ChartSeries>& series);

} // namespace barosim
