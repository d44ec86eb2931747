// SPDX-License-Identifier: GPL-3.0-or-later
// The page on every screen: on a screen narrower than the bench (a phone, a
// window zoomed in) or a touch screen (a tablet) it is laid out for touch,
// with readouts and keys large enough to read and hit and nothing wider than
// the screen; in a wider window it keeps the desktop window's layout,
// control for control.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

import { holdEnded, holdFor, launch, openBench, recordPressure, recorded, touchOn, touchUp } from './browser.mjs';
import { siteFolder, sourceRoot } from './paths.mjs';

const pageUrl = `${pathToFileURL(siteFolder).href}/index.html`;
const keys = ['#patm', '#plus-plus', '#moins-moins', '#moins', '#plus'];
const readouts = ['#pression', '#tension'];
const minTarget = 44; // CSS px, a fingertip
const minText = 16; // CSS px

const phone = { isMobile: true, hasTouch: true };
const touchLayouts = [
    ['a phone, 360 × 740', { ...phone, viewport: { width: 360, height: 740 }, deviceScaleFactor: 3 }],
    ['a phone in landscape, 740 × 360', { ...phone, viewport: { width: 740, height: 360 }, deviceScaleFactor: 3 }],
    ['a tablet, 768 × 1024', { ...phone, viewport: { width: 768, height: 1024 }, deviceScaleFactor: 2 }],
    ['a tablet in landscape, 1024 × 768', { ...phone, viewport: { width: 1024, height: 768 }, deviceScaleFactor: 2 }],
    // 200 % zoom halves the page's width in CSS pixels.
    ['a phone at 200 % zoom, 180 × 370', { ...phone, viewport: { width: 180, height: 370 }, deviceScaleFactor: 6 }],
    ['a 1280 × 720 window at 200 % zoom', { viewport: { width: 640, height: 360 }, deviceScaleFactor: 2 }],
];

for (const [screen, device] of touchLayouts) {
    test(`${screen}: the keys and readouts large enough, nothing wider than the screen`, async () => {
        const browser = await launch({ device });
        try {
            const page = await openBench(browser.context, pageUrl);
            const seen = await page.evaluate(({ keys, readouts }) => {
                const box = (selector) => {
                    const element = document.querySelector(selector);
                    const { left, right, width, height } = element.getBoundingClientRect();
                    return { selector, left, right, width, height, font: parseFloat(getComputedStyle(element).fontSize) };
                };
                const menuItems = [...document.querySelectorAll('#menus > li > [role="menuitem"]')];
                return {
                    layoutWidth: innerWidth,
                    pageWidth: document.documentElement.scrollWidth,
                    controls: [...keys, ...readouts].map(box),
                    panels: ['#capteur', '#testeur', '#multimetre'].map(box),
                    menu: menuItems.map((item, i) => box(`#menus > li:nth-child(${i + 1}) > [role="menuitem"]`)),
                    picture: box('#fond'),
                };
            }, { keys, readouts });
            // The page is drawn at its own width, not shrunk from a wider one.
            assert.equal(seen.layoutWidth, device.viewport.width);
            assert.ok(seen.pageWidth <= seen.layoutWidth, `the page is ${seen.pageWidth} px wide`);
            for (const c of [...seen.controls, ...seen.menu]) {
                assert.ok(c.width >= minTarget && c.height >= minTarget,
                          `${c.selector}: ${c.width.toFixed(1)} × ${c.height.toFixed(1)} px`);
            }
            for (const c of [...seen.controls, ...seen.panels, ...seen.menu])
                assert.ok(c.font >= minText, `${c.selector}: text of ${c.font} px`);
            for (const c of [...seen.controls, ...seen.panels, ...seen.menu, seen.picture])
                assert.ok(c.left >= 0 && c.right <= seen.layoutWidth, `${c.selector} at ${c.left} … ${c.right}`);
            // The bench picture, whole: across the screen when it stands,
            // beside the keys when it lies.
            const share = device.viewport.height > device.viewport.width ? 0.9 : 0.4;
            assert.ok(seen.picture.width >= share * seen.layoutWidth, `picture ${seen.picture.width} px wide`);
            assert.ok(Math.abs(seen.picture.width / seen.picture.height - 799 / 482) < 0.01);
            await page.close();
        } finally {
            await browser.close();
        }
    });
}

test('a phone: a finger held on « - » for 2 s gives about ten steps, the page does not scroll', async () => {
    const browser = await launch({ device: touchLayouts[0][1] });
    try {
        const page = await openBench(browser.context, pageUrl);
        await page.locator('#moins').scrollIntoViewIfNeeded();
        const scrolled = await page.evaluate(() => scrollY);
        await recordPressure(page);
        await touchOn(page, '#moins');
        await holdFor(page, 2000);
        await touchUp(page);
        await holdEnded(page);
        const { changes } = await recorded(page);
        assert.ok(changes.length >= 9 && changes.length <= 11, `${changes.length} steps`);
        assert.equal(await page.evaluate(() => scrollY), scrolled);
        await page.close();
    } finally {
        await browser.close();
    }
});

// The desktop window's form, read for each control's place and size.
const form = readFileSync(resolve(sourceRoot, 'ui/BenchWindow.ui'), 'utf8');
function formGeometry(widget) {
    const match = new RegExp(`name="${widget}">\\s*<property name="geometry">\\s*`
        + '<rect><x>(-?\\d+)</x><y>(-?\\d+)</y><width>(\\d+)</width><height>(\\d+)</height></rect>').exec(form);
    assert.ok(match, `${widget} has no geometry in BenchWindow.ui`);
    const [x, y, width, height] = match.slice(1).map(Number);
    return { x, y, width, height };
}
const onThePage = {
    testerLabel: '#testeur', sensorLabel: '#capteur', multimeterLabel: '#multimetre',
    pressureReadout: '#pression', voltageReadout: '#tension',
    fineDownButton: '#moins', fineUpButton: '#plus', fastDownButton: '#moins-moins', fastUpButton: '#plus-plus',
    atmosphereButton: '#patm',
};

for (const width of [800, 1280]) {
    test(`a ${width} px wide window: every control where the desktop window has it`, async () => {
        const browser = await launch({ device: { viewport: { width, height: 800 } } });
        try {
            const page = await openBench(browser.context, pageUrl);
            const boxes = await page.evaluate((selectors) => {
                const bench = document.getElementById('banc').getBoundingClientRect();
                return Object.fromEntries(selectors.map((selector) => {
                    const { x, y, width, height } = document.querySelector(selector).getBoundingClientRect();
                    return [selector, { x: x - bench.x, y: y - bench.y, width, height }];
                }));
            }, Object.values(onThePage));
            for (const [widget, selector] of Object.entries(onThePage))
                assert.deepEqual(boxes[selector], formGeometry(widget), `${selector} (${widget})`);
            assert.equal(await page.evaluate(() => document.documentElement.scrollWidth), width);
            await page.close();
        } finally {
            await browser.close();
        }
    });
}
