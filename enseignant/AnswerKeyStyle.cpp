// SPDX-License-Identifier: GPL-3.0-or-later
#include "AnswerKeyStyle.h"

namespace barosim {

// The CSS is one raw string literal, so any edit must never contain the two characters )" in
// sequence, because they end the literal. Number cells written by the tables use class n, which
// right-aligns them and keeps them on one line. Curve classes c1 to c5 differ in dash pattern as
// well as colour, so the charts stay readable when printed in black and white. For print, coloured
// headings and backgrounds become black and white, and headings stay with what follows. Tables,
// figures and boxes are not split, and each section.capteur starts a new A4 page.
const char* const answerKeyStyle
    = R"(body { font-family: "DejaVu Sans", "Segoe UI", Arial, Helvetica, sans-serif; font-size: 15px; line-height: 1.5; color: #1e1e1e; background: #fff; max-width: 56em; margin: 0 auto; padding: 1em 1.5em 3em; }
.bandeau { border-bottom: 3px solid #1f4e9c; margin-bottom: 1em; padding-bottom: .2em; color: #1f4e9c; font-size: .85em; letter-spacing: .03em; }
h1 { font-size: 1.7em; line-height: 1.25; margin: .3em 0 .2em; }
h2 { font-size: 1.25em; margin: 1.7em 0 .5em; border-bottom: 1px solid #ccc; padding-bottom: .15em; }
h3 { font-size: 1.05em; margin: 1.3em 0 .4em; }
table { border-collapse: collapse; margin: .8em 0 1em; }
th, td { border: 1px solid #888; padding: .2em .5em; vertical-align: middle; }
th { background: #e8eef8; text-align: center; }
td.n { text-align: right; white-space: nowrap; }
caption { caption-side: top; font-style: italic; text-align: left; padding-bottom: .3em; }
.encadre { border: 1px solid #b7c6e0; border-left: 5px solid #1f4e9c; background: #eef3fb; padding: .4em 1em; margin: 1em 0; }
.reserve { border-color: #e0b4b4; border-left-color: #b22222; background: #fbefef; }
.reponse { margin: .5em 0 .8em; }
.reponse > strong:first-child { color: #1f4e9c; }
code { font-family: "DejaVu Sans Mono", Consolas, monospace; font-size: .92em; }
figure { margin: 1em 0; text-align: center; }
figcaption { font-size: .9em; font-style: italic; color: #444; }
svg { max-width: 100%; height: auto; }
svg text { font-family: "DejaVu Sans", Arial, sans-serif; font-size: 12px; fill: #222; }
svg .titre-axe { font-weight: bold; }
svg .grille { stroke: #bbb; stroke-width: .6; }
svg .axe { stroke: #222; stroke-width: 1.2; }
svg .cadre { fill: none; stroke: #222; stroke-width: 1.2; }
svg .point { fill: #222; }
svg .nominale { fill: none; stroke: #000; stroke-width: 1.5; stroke-dasharray: 2 3; }
svg .c1 { fill: none; stroke: #1f4e9c; stroke-width: 2.2; }
svg .c2 { fill: none; stroke: #b03a2e; stroke-width: 2.2; stroke-dasharray: 10 4; }
svg .c3 { fill: none; stroke: #2e7d32; stroke-width: 2.2; stroke-dasharray: 3 3; }
svg .c4 { fill: none; stroke: #8e44ad; stroke-width: 2.2; stroke-dasharray: 12 3 3 3; }
svg .c5 { fill: none; stroke: #b8860b; stroke-width: 3.2; }
svg .bande { fill: none; stroke: #777; stroke-width: 1; stroke-dasharray: 4 2; }
svg .reg { fill: none; stroke: #000; stroke-width: 1.2; }
svg .ext { fill: none; stroke: #000; stroke-width: 1.2; stroke-dasharray: 1 3; }
@page { size: A4; margin: 14mm 12mm; }
@media print {
  body { max-width: none; font-size: 10pt; padding: 0; }
  .bandeau, h1, h2, h3, th, .reponse > strong:first-child { color: #000; }
  th, .encadre { background: #fff; }
  h2, h3 { page-break-after: avoid; break-after: avoid; }
  table, figure, .encadre { page-break-inside: avoid; break-inside: avoid; }
  section.capteur { page-break-before: always; break-before: page; }
})";

} // namespace barosim
