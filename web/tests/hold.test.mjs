// SPDX-License-Identifier: GPL-3.0-or-later
// Hold to repeat as a student uses it: one step button used, then another
// held, with the mouse, a finger or the keyboard; and the cadence of a hold on
// a page kept busy; and a hold whose release the page never sees.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { pathToFileURL } from 'node:url';

import { holdEnded, holdFor, launch, openBench, pressOn, recordPressure, recorded, touchOn, touchUp }
    from './browser.mjs';
import { siteFolder } from './paths.mjs';

const pageUrl = `${pathToFileURL(siteFolder).href}/index.html`;
const holdPeriodMs = 200;

let browser;
before(async () => (browser = await launch({ device: { hasTouch: true } })));
after(async () => browser?.close());

// The step buttons in the order Tab goes through them, and their labels.
const tabOrder = ['patm', 'plus-plus', 'moins-moins', 'moins', 'plus'];
const label = { 'plus-plus': '« + + »', 'moins-moins': '« - - »', moins: '« - »', plus: '« + »' };

// Each way of pressing: `reach` brings it to the button (the keyboard moves
// the focus there with Tab or Shift+Tab from the button last used), `down`
// and `up` press and release.
const inputs = {
    mouse: {
        reach: async () => {},
        down: (page, id) => pressOn(page, `#${id}`),
        up: (page) => page.mouse.up(),
    },
    touch: {
        reach: async () => {},
        down: (page, id) => touchOn(page, `#${id}`),
        up: (page) => touchUp(page),
    },
    keyboard: {
        async reach(page, id) {
            const from = await page.evaluate(() => document.activeElement.id);
            if (!tabOrder.includes(from)) {
                await page.focus(`#${id}`);
                return;
            }
            const moves = tabOrder.indexOf(id) - tabOrder.indexOf(from);
            for (let i = 0; i < Math.abs(moves); ++i)
                await page.keyboard.press(moves > 0 ? 'Tab' : 'Shift+Tab');
            assert.equal(await page.evaluate(() => document.activeElement.id), id);
        },
        down: (page) => page.keyboard.down(' '),
        up: (page) => page.keyboard.up(' '),
    },
};

// Each pair: a button used once, then the button held. Readouts are counted,
// so the held button moves the pressure whatever the first one did.
const sequences = [
    ['moins-moins', 'moins'],
    ['plus', 'moins-moins'],
    ['moins-moins', 'plus'],
];

for (const [name, input] of Object.entries(inputs)) {
    for (const [first, held] of sequences) {
        test(`${name}: ${label[first]} used once, then ${label[held]} held 2 s gives about ten steps`, async () => {
            const page = await openBench(browser.context, pageUrl);
            await input.reach(page, first);
            await input.down(page, first);
            await input.up(page);
            await holdEnded(page);

            await input.reach(page, held);
            await recordPressure(page);
            await input.down(page, held);
            await holdFor(page, 2000);
            await input.up(page);
            await holdEnded(page);
            const { changes } = await recorded(page);
            assert.ok(changes.length >= 9 && changes.length <= 11, `${changes.length} steps`);
            await page.close();
        });
    }
}

// The n-th step is due n periods after the press, whatever the work of each
// step took: 4 s give 20 steps, each at its time on the clock.
test('a hold on a busy page keeps its cadence: each step at its time after the press', async () => {
    const page = await openBench(browser.context, pageUrl);
    await recordPressure(page, { busyMs: 40 });
    await pressOn(page, '#moins');
    await holdFor(page, 4000);
    await page.mouse.up();
    await holdEnded(page);
    const { changes, pressedAt } = await recorded(page);
    assert.ok(changes.length >= 19 && changes.length <= 21, `${changes.length} steps`);
    changes.forEach(({ at }, i) => {
        const late = at - pressedAt - (i + 1) * holdPeriodMs;
        assert.ok(late >= -1 && late < 100, `step ${i + 1} ${late.toFixed(1)} ms after its time`);
    });
    await page.close();
});

// A finger on a step button while another window takes the focus: the page
// never sees that finger lift, so the hold ends with the focus. A touch does
// not move the focus to the button, so only the window's loss of focus can
// end this hold.
test('a hold ends when another window takes the focus', async () => {
    const page = await openBench(browser.context, pageUrl);
    // Otherwise every page of the browser believes it has the focus.
    await (await browser.context.newCDPSession(page)).send('Emulation.setFocusEmulationEnabled', { enabled: false });
    await page.bringToFront();
    await recordPressure(page);
    await touchOn(page, '#moins');
    await holdFor(page, 500);
    assert.equal(await page.evaluate(() => document.activeElement === document.body), true);
    const other = await browser.context.newPage();
    await other.bringToFront();
    await holdEnded(page, { timeout: 5 * holdPeriodMs });
    const { changes } = await recorded(page);
    assert.ok(changes.length >= 2 && changes.length <= 4, `${changes.length} steps`);
    await page.waitForTimeout(3 * holdPeriodMs);
    assert.equal((await recorded(page)).changes.length, changes.length);
    await touchUp(page);
    await other.close();
    await page.close();
});
