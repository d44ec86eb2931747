// SPDX-License-Identifier: GPL-3.0-or-later
// What the page takes from the model beside the cycles: the decimal sign
// under a language tag, handed to the module as text, and the hold period,
// which the page's instructions name.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { pathToFileURL } from 'node:url';

import { launch, openBench } from './browser.mjs';
import { siteFolder } from './paths.mjs';

test('the decimal sign under a language tag: the language decides first, the number rules when asked', async () => {
    const { startBarosimCore } = createRequire(import.meta.url)(`${siteFolder}/barosim-core.js`);
    const core = await startBarosimCore();
    // In this order: each tag must be read alone, not over the end of the
    // longer one before it ("fr" after "frr-DE", North Frisian).
    for (const [language, rules, expected, asked] of [
        ['fr-CH', '.', ',', false],
        ['en', ',', '.', false],
        ['de-CH', '.', '.', true],
        ['frr-DE', ',', ',', true],
        ['fr', '.', ',', false],
        // Longer than the module takes: cut, the language kept.
        [`fr-${'x'.repeat(200)}`, '.', ',', false],
        ['é', ',', ',', true],
    ]) {
        let wasAsked = false;
        const sign = core.decimalSign(language, () => {
            wasAsked = true;
            return rules;
        });
        assert.deepEqual([sign, wasAsked], [expected, asked], language);
    }
});

test('the instructions for screen readers name the model\'s hold period', async () => {
    const browser = await launch();
    try {
        const page = await openBench(browser.context, `${pathToFileURL(siteFolder).href}/index.html`);
        assert.match(await page.textContent('#mode-emploi'), /un pas toutes les 200\u00a0ms tant/);
    } finally {
        await browser.close();
    }
});
