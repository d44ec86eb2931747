// SPDX-License-Identifier: GPL-3.0-or-later
// A browser with scripts turned off: the page says, in French, that the
// simulator needs them.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { pathToFileURL } from 'node:url';

import { launch } from './browser.mjs';
import { siteFolder } from './paths.mjs';

const pageUrl = `${pathToFileURL(siteFolder).href}/index.html`;

for (const [screen, device] of [
    ['a desktop window', undefined],
    ['a phone', { viewport: { width: 360, height: 740 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true }],
]) {
    test(`scripts turned off, on ${screen}: a French message says the simulator needs JavaScript`, async () => {
        const browser = await launch({ javaScriptEnabled: false, device });
        try {
            const page = await browser.context.newPage();
            await page.goto(pageUrl);
            // Playwright's text search skips <noscript>: the message is found by its class.
            const message = page.locator('.avertissement');
            assert.match((await message.textContent()).replace(/\s+/g, ' '),
                         /^Le simulateur a besoin de JavaScript : activez JavaScript dans le navigateur/);
            assert.equal(await message.isVisible(), true);
            assert.equal(await message.evaluate((e) => e.closest('[lang]').lang), 'fr');
            // On the first screen, without scrolling.
            const box = await message.boundingBox();
            const { width, height } = page.viewportSize();
            assert.ok(box.x >= 0 && box.y >= 0 && box.x + box.width <= width && box.y + box.height <= height,
                      JSON.stringify(box));
        } finally {
            await browser.close();
        }
    });
}
