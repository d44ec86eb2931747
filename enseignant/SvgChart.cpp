// SPDX-License-Identifier: GPL-3.0-or-later
#include "SvgChart.h"

#include "FrenchWriting.h"

#include <cmath>
#include <cstdio>

namespace barosim {
namespace {

// Rounds to one decimal, which is enough for pixel positions, and keeps the SVG short.
std::string coordinate(long double v) // SVG coordinates
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1Lf", v);
    return text;
}

} // namespace

// An XY chart with a grid, graduated axes, the curves and a legend. Curves
// differ by dash pattern as well as by colour, so that they stay apart when
// printed in greyscale.
std::string svgChart(const std::string& title, const std::string& desc, const ChartAxis& x, const ChartAxis& y,
                     const std::vector<ChartSeries>& series)
{
    // The plot area in pixels of the 800×460 canvas. The strip right of 600 holds the legend,
    // whose lines and text start at x 615 and 656.
    constexpr long double left = 70, right = 600, top = 30, bottom = 400;
    // Linear maps from data to pixels. With x from 0 to 1000, the value 500 maps to 70 + 0.5 × 530
    // = 335. The y map is inverted because SVG y grows downward: y.from maps to 400 and y.to maps
    // to 30.
    const auto px = [&](long double v) { return left + (v - x.from) / (x.to - x.from) * (right - left); };
    const auto py = [&](long double v) { return bottom - (v - y.from) / (y.to - y.from) * (bottom - top); };

    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"800\" height=\"460\" viewBox=\"0 0 800 460\" "
                      "role=\"img\">\n";
    svg += "<title>" + title + "</title>\n<desc>" + desc + "</desc>\n";
    // The 1e-9 slack keeps the last graduation at x.to, even when repeated addition of step lands
    // a little above it.
    for (long double v = x.from; v <= x.to + 1e-9L; v += x.step) {
        svg += "<line x1=\"" + coordinate(px(v)) + "\" y1=\"" + coordinate(top) + "\" x2=\"" + coordinate(px(v))
            + "\" y2=\"" + coordinate(bottom) + "\" class=\"grille\" />\n";
        svg += "<text x=\"" + coordinate(px(v)) + "\" y=\"" + coordinate(bottom + 18) + "\" text-anchor=\"middle\">"
            + frenchNumber(v, x.decimals) + "</text>\n";
    }
    for (long double v = y.from; v <= y.to + 1e-9L; v += y.step) {
        svg += "<line x1=\"" + coordinate(left) + "\" y1=\"" + coordinate(py(v)) + "\" x2=\"" + coordinate(right)
            + "\" y2=\"" + coordinate(py(v)) + "\" class=\"" + (std::fabs(v) < 1e-9L ? "axe" : "grille") + "\" />\n";
        svg += "<text x=\"" + coordinate(left - 6) + "\" y=\"" + coordinate(py(v) + 4) + "\" text-anchor=\"end\">"
            + frenchNumber(v, y.decimals) + "</text>\n";
    }
    // The frame is drawn after the grid, so it sits over the grid's edge lines.
    svg += "<rect x=\"" + coordinate(left) + "\" y=\"" + coordinate(top) + "\" width=\"" + coordinate(right - left)
        + "\" height=\"" + coordinate(bottom - top) + "\" class=\"cadre\" />\n";
    svg += "<text x=\"" + coordinate(right) + "\" y=\"" + coordinate(bottom + 40)
        + "\" text-anchor=\"end\" class=\"titre-axe\">" + x.title + "</text>\n";
    svg += "<text x=\"" + coordinate(left) + "\" y=\"" + coordinate(top - 10) + "\" class=\"titre-axe\">" + y.title
        + "</text>\n";

    // Legend entries stack down from y 40 in steps of 22: the first is at 40, the second at 62,
    // and so on.
    long double legendY = top + 10;
    for (const ChartSeries& s : series) {
        std::string points;
        for (const auto& [vx, vy] : s.points) {
            if (!points.empty())
                points += ' ';
            points += coordinate(px(vx)) + "," + coordinate(py(vy));
        }
        // Points are joined in the order given; they are not sorted by x.
        svg += "<polyline points=\"" + points + "\" class=\"" + s.cssClass + "\" />\n";
        // Markers are optional per curve. Each one is a circle of radius 3 at a point, styled by
        // the class "point".
        if (s.markers) {
            for (const auto& [vx, vy] : s.points)
                svg += "<circle cx=\"" + coordinate(px(vx)) + "\" cy=\"" + coordinate(py(vy))
                    + "\" r=\"3\" class=\"point\" />\n";
        }
        svg += "<line x1=\"615\" y1=\"" + coordinate(legendY) + "\" x2=\"650\" y2=\"" + coordinate(legendY)
            + "\" class=\"" + s.cssClass + "\" />\n";
        svg += "<text x=\"656\" y=\"" + coordinate(legendY + 4) + "\">" + s.legend + "</text>\n";
        legendY += 22;
    }
    return svg + "</svg>\n";
}

} // namespace barosim
