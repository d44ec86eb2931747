// SPDX-License-Identifier: GPL-3.0-or-later
// The same folder from a static web server, in browsers set to English and
// German: the bench starts, the readouts take the language's decimal sign,
// nothing is asked of any other host.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { createReadStream, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, normalize } from 'node:path';

import { launch, openBench } from './browser.mjs';
import { nativeScript, siteFolder } from './paths.mjs';

const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.jpg': 'image/jpeg',
                '.png': 'image/png', '.htm': 'text/html' };

function serve(folder) {
    const server = createServer((request, response) => {
        const path = normalize(join(folder, decodeURIComponent(new URL(request.url, 'http://x').pathname)));
        if (!path.startsWith(folder) || !statSync(path, { throwIfNoEntry: false })?.isFile()) {
            response.writeHead(404).end();
            return;
        }
        response.writeHead(200, { 'Content-Type': types[extname(path)] ?? 'application/octet-stream' });
        createReadStream(path).pipe(response);
    });
    return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// English answers at once, German through the browser's number rules.
for (const [locale, sign] of [['en-US', '.'], ['de-DE', ',']]) {
    test(`served over HTTP to a browser in ${locale}: the bench starts, the readouts with '${sign}'`, async () => {
        const server = await serve(siteFolder);
        const origin = `http://127.0.0.1:${server.address().port}/`;
        const browser = await launch({ locale });
        try {
            const page = await openBench(browser.context, `${origin}index.html`);
            const atmospheres = execFileSync(nativeScript, ['atmospheres', sign], { encoding: 'utf8' }).split('\n');
            assert.ok(atmospheres.includes(await page.$eval('#pression', (e) => e.value)));
            await page.click('#menus [role="menuitem"]:text-is("Choix du capteur")');
            await page.click('#menus [role="menuitem"]:text-is("Capteur n°5")');
            assert.match(await page.$eval('#tension', (e) => e.value), new RegExp(`^\\d\\${sign}\\d{3}$`));
            assert.deepEqual(browser.requests.filter((url) => !url.startsWith(origin)), []);
            assert.deepEqual(browser.pageErrors, []);
        } finally {
            await browser.close();
            server.close();
        }
    });
}
