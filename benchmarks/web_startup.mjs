// SPDX-License-Identifier: GPL-3.0-or-later
// The web edition in headless chromium, opened from disk:
//  - start-up: from the navigation to the first frame drawn after the bench
//    shows its readouts, against a floor page with the same picture, panels,
//    readouts and buttons but no model (its texts written in the HTML), in
//    alternating runs, each in a new tab;
//  - the cadence of a held "-": steps a second over a hold of some seconds.
// Prints a Markdown section; run-web-benchmarks.sh puts it in results.md.
//   node benchmarks/web_startup.mjs RUNS HOLD_SECONDS
import { readFileSync, writeFileSync, cpSync, rmSync } from 'node:fs';
import { resolve } from 'node:path';
import { loadavg } from 'node:os';
import { pathToFileURL } from 'node:url';

import { launch, recordPressure, recorded, pressOn, holdFor, holdEnded } from '../web/tests/browser.mjs';
import { siteFolder, sourceRoot } from '../web/tests/paths.mjs';

const runs = Number(process.argv[2] ?? 41);
const holdSeconds = Number(process.argv[3] ?? 10);

// The floor: the site's own page without its scripts, showing what the bench
// shows at start (an atmosphere, "0", "capteur non choisi").
const floorFolder = resolve(sourceRoot, 'build/web/floor');
rmSync(floorFolder, { recursive: true, force: true });
cpSync(siteFolder, floorFolder, { recursive: true });
const page = readFileSync(resolve(siteFolder, 'index.html'), 'utf8');
const floorPage = page
    .replace(/<script\b[^>]*>[\s\S]*?<\/script>\n/g, '')
    .replace('<div class="panneau" id="capteur"></div>', '<div class="panneau" id="capteur">capteur non choisi</div>')
    .replace('id="pression" class="affichage" type="text" readonly value="0"',
             'id="pression" class="affichage" type="text" readonly value="1002,37"')
    .replace('<main id="banc"', '<main id="banc" data-etat="prêt"');
if (floorPage === page || floorPage.includes('<script'))
    throw new Error('the floor page could not be made from index.html');
writeFileSync(resolve(floorFolder, 'index.html'), floorPage);

const urls = {
    bench: `${pathToFileURL(siteFolder).href}/index.html`,
    floor: `${pathToFileURL(floorFolder).href}/index.html`,
};

// Milliseconds from the navigation's start to the first frame after the
// bench is ready and its picture decoded.
const drawnAt = () =>
    new Promise((done) => {
        const check = () => {
            const ready = document.querySelector('#banc[data-etat]');
            const picture = document.getElementById('fond');
            if (ready && picture.complete)
                requestAnimationFrame(() => setTimeout(() => done(performance.now())));
            else
                requestAnimationFrame(check);
        };
        check();
    });

const median = (values) => {
    const v = [...values].sort((a, b) => a - b);
    return v.length % 2 ? v[(v.length - 1) / 2] : (v[v.length / 2 - 1] + v[v.length / 2]) / 2;
};

const browser = await launch({ locale: 'fr-FR' });
const times = { bench: [], floor: [] };
const scriptMs = { bench: [], floor: [] }; // the main thread's time in scripts, from Chromium's metrics
for (let run = -1; run < runs; ++run) { // run -1 warms the browser up, not counted
    for (const which of run % 2 ? ['bench', 'floor'] : ['floor', 'bench']) {
        const tab = await browser.context.newPage();
        const devtools = await browser.context.newCDPSession(tab);
        await devtools.send('Performance.enable');
        await tab.goto(urls[which], { waitUntil: 'commit' });
        const ms = await tab.evaluate(drawnAt);
        const { metrics } = await devtools.send('Performance.getMetrics');
        if (run >= 0) {
            times[which].push(ms);
            scriptMs[which].push(1000 * metrics.find((m) => m.name === 'ScriptDuration').value);
        }
        await tab.close();
    }
}

const tab = await browser.context.newPage();
await tab.goto(urls.bench);
await tab.waitForSelector('#banc[data-etat]');
await recordPressure(tab);
await pressOn(tab, '#moins');
await holdFor(tab, holdSeconds * 1000);
await tab.mouse.up();
await holdEnded(tab);
// Steps a second from the press to the last step: the n-th step is due n
// periods after the press, so a hold on time gives 5.0 at most.
const { changes, pressedAt } = await recorded(tab);
const cadence = (changes.length * 1000) / (changes.at(-1).at - pressedAt);
await browser.close();

const bench = median(times.bench);
const floor = median(times.floor);
const ratio = bench / floor;
const version = (await import('node:child_process')).execFileSync('/usr/bin/chromium', ['--version'], { encoding: 'utf8' }).trim();
const fmt = (ms) => `${ms.toFixed(1)} ms`;
console.log(`## Web edition

Produced by \`benchmarks/run-web-benchmarks.sh\` (\`web/build.sh\`, ${version}, headless, page opened from disk), ${new Date().toISOString().slice(0, 16).replace('T', ' ')} UTC.

| Figure | Value | Target | Met? |
| --- | --- | --- | --- |
| Navigation → bench drawn with its readouts (median of ${runs}) | ${fmt(bench)} | ≤ 1.20 × floor page = ${fmt(1.2 * floor)} | ${ratio <= 1.2 ? 'yes' : 'no'} |
| Navigation → floor page drawn, same picture and texts, no model (median of ${runs}) | ${fmt(floor)} | — | — |
| Start-up ratio bench / floor page | ${ratio.toFixed(2)} | ≤ 1.20 | ${ratio <= 1.2 ? 'yes' : 'no'} |
| Main thread's time in scripts up to that frame (median), bench / floor page | ${fmt(median(scriptMs.bench))} / ${fmt(median(scriptMs.floor))} | — | — |
| Hold cadence of "-" in the page over ${holdSeconds} s (${changes.length} steps) | ${cadence.toFixed(3)} steps/s | 4.9–5.0 steps/s | ${cadence >= 4.9 && cadence <= 5.0 ? 'yes' : 'no'} |

All runs, ms: bench ${times.bench.map((t) => t.toFixed(1)).join(', ')}; floor ${times.floor.map((t) => t.toFixed(1)).join(', ')}.
Load average at the end: ${loadavg().map((l) => l.toFixed(1)).join(', ')} (the machine is shared).
Each run opens the page in a new tab of one browser; bench and floor alternate, and the first pair is not counted.
The time is the page's own clock (\`performance.now()\`, zero at the navigation's start) at the first frame after the
readouts are written and the picture decoded. The cadence counts the changes of the pressure readout from the
press to the last one.`);
