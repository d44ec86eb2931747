// SPDX-License-Identifier: GPL-3.0-or-later
// The readouts' decimal sign follows the user's preferred language, not the
// language the browser itself speaks: every French locale writes a comma,
// the others their own sign. The browser here speaks English; only the
// preferred language changes.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { pathToFileURL } from 'node:url';

import { launch, openBench } from './browser.mjs';
import { nativeScript, siteFolder } from './paths.mjs';

const pageUrl = `${pathToFileURL(siteFolder).href}/index.html`;

for (const [language, sign] of [
    ['fr-BE', ','], ['fr-CA', ','], ['fr-CH', ','], ['en-US', '.'], ['de-DE', ','], ['de-CH', '.'],
]) {
    test(`preferred language ${language}: the readouts with '${sign}'`, async () => {
        const browser = await launch({ preferredLanguage: language });
        try {
            const page = await openBench(browser.context, pageUrl);
            assert.equal(await page.evaluate(() => navigator.language), language);
            const atmospheres = execFileSync(nativeScript, ['atmospheres', sign], { encoding: 'utf8' }).split('\n');
            assert.ok(atmospheres.includes(await page.$eval('#pression', (e) => e.value)));
            await page.click('#menus [role="menuitem"]:text-is("Choix du capteur")');
            await page.click('#menus [role="menuitem"]:text-is("Capteur n°1")');
            assert.match(await page.$eval('#tension', (e) => e.value), new RegExp(`^\\d\\${sign}\\d{3}$`));
        } finally {
            await browser.close();
        }
    });
}
