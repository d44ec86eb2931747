// SPDX-License-Identifier: GPL-3.0-or-later
// Debian's chromium, headless, driven by playwright-core, on a fresh profile,
// with a record of every request the pages make.
import { chromium } from 'playwright-core';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const executablePath = process.env.CHROMIUM ?? '/usr/bin/chromium';

// Options:
//   locale             the browser set to this language, its number rules too
//   preferredLanguage  only the user's preferred language (navigator.language)
//                      set, the browser's own language left as it is (English)
//   device             a screen: { viewport, deviceScaleFactor, isMobile, hasTouch }
//   javaScriptEnabled  false for a browser with scripts turned off
export async function launch({ locale = 'fr-FR', preferredLanguage, device, javaScriptEnabled = true } = {}) {
    const profile = mkdtempSync(join(tmpdir(), 'barosim-chromium-'));
    const context = await chromium.launchPersistentContext(profile, {
        executablePath,
        headless: true,
        ...(preferredLanguage ? {} : { locale }),
        viewport: { width: 800, height: 600 },
        ...device,
        javaScriptEnabled,
        args: [
            '--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
            '--disable-background-networking', '--disable-component-update', '--disable-sync',
            ...(preferredLanguage ? [`--accept-lang=${preferredLanguage}`] : []),
        ],
    });
    const requests = [];
    context.on('request', (request) => requests.push(request.url()));
    const pageErrors = [];
    context.on('weberror', (error) => pageErrors.push(String(error.error())));
    return {
        context,
        requests,
        pageErrors,
        async close() {
            await context.close();
            rmSync(profile, { recursive: true, force: true });
        },
    };
}

// Opens the page and waits for the bench: the model has started.
export async function openBench(context, url) {
    const page = await context.newPage();
    await page.goto(url);
    await page.waitForSelector('#banc[data-etat]');
    return page;
}

// From now on, each write that changes the pressure readout is kept with its
// time (performance.now() in the page), and so is the press that starts a
// hold. Called again on the same page, it starts a new record. `busyMs`
// loads the page: each write of the readout then keeps it busy that long.
export async function recordPressure(page, { busyMs = 0 } = {}) {
    await page.evaluate((busyMs) => {
        window.recorded = { changes: [], pressedAt: null, busyMs };
        const readout = document.getElementById('pression');
        if (Object.hasOwn(readout, 'value'))
            return;
        const value = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value');
        Object.defineProperty(readout, 'value', {
            get() { return value.get.call(this); },
            set(text) {
                const at = performance.now();
                if (text !== value.get.call(this))
                    window.recorded.changes.push({ at, value: text });
                value.set.call(this, text);
                while (performance.now() - at < window.recorded.busyMs)
                    ; // the load
            },
        });
        document.addEventListener('pointerdown', () => (window.recorded.pressedAt = performance.now()), true);
        document.addEventListener('keydown', () => (window.recorded.pressedAt ??= performance.now()), true);
    }, busyMs);
}

export const recorded = (page) => page.evaluate(() => window.recorded);

// The hold has ended once no step button is shown held.
export const holdEnded = (page, { timeout } = {}) =>
    page.waitForFunction(() => !document.querySelector('#banc button[data-held]'), null, { timeout });

// Keeps a press on for `ms` of the page's time since the press: the length of
// the hold is what the test does, not a wait for the page.
export const holdFor = (page, ms) =>
    page.waitForFunction((ms) => performance.now() - window.recorded.pressedAt >= ms, ms, { timeout: ms + 10000 });

export async function pressOn(page, selector) {
    const box = await page.locator(selector).boundingBox();
    await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
    await page.mouse.down();
}

// A finger on the middle of `selector` until touchUp: touch events through
// the browser's input, as a touch screen sends them.
const touchInputs = new WeakMap();

async function touchInput(page) {
    if (!touchInputs.has(page))
        touchInputs.set(page, await page.context().newCDPSession(page));
    return touchInputs.get(page);
}

export async function touchOn(page, selector) {
    const box = await page.locator(selector).boundingBox();
    const point = { x: box.x + box.width / 2, y: box.y + box.height / 2 };
    await (await touchInput(page)).send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
}

export async function touchUp(page) {
    await (await touchInput(page)).send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}
