// SPDX-License-Identifier: GPL-3.0-or-later
// The page opened from disk in a real browser: start, sensor choice, click
// and hold of the step buttons with mouse and keyboard, the floor and the
// atmosphere, the menu bar, documents, Ressources, dialogs, the live region,
// and no request outside the folder.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readdirSync } from 'node:fs';
import { join, relative } from 'node:path';
import { pathToFileURL } from 'node:url';

import { holdEnded, holdFor, launch, openBench, pressOn, recordPressure, recorded } from './browser.mjs';
import { nativeScript, siteFolder, sourceRoot } from './paths.mjs';

const folderUrl = `${pathToFileURL(siteFolder).href}/`;
const pageUrl = `${folderUrl}index.html`;
// Every atmosphere the model can draw, as the page must show it.
const atmospheres = new Set(execFileSync(nativeScript, ['atmospheres', ','], { encoding: 'utf8' }).split('\n'));

let browser;
before(async () => (browser = await launch({ locale: 'fr-FR' })));
after(async () => browser?.close());

const readout = (page, id) => page.$eval(`#${id}`, (e) => e.value);
const panel = (page) => page.textContent('#capteur');

async function chooseSensor(page, n) {
    await page.click('#menus [role="menuitem"]:text-is("Choix du capteur")');
    await page.click(`#menus [role="menuitem"]:text-is("Capteur n°${n}")`);
}

test('at start: an atmosphere the model can draw, the voltage "0", no sensor', async () => {
    const page = await openBench(browser.context, pageUrl);
    assert.equal(await page.$eval('#banc', (b) => b.dataset.etat), 'prêt');
    assert.ok(atmospheres.has(await readout(page, 'pression')), await readout(page, 'pression'));
    assert.equal(await readout(page, 'tension'), '0');
    assert.equal(await panel(page), 'capteur non choisi');
    await page.close();
});

test('a browser that refuses to compile the model at once starts it in the background', async () => {
    const page = await browser.context.newPage();
    await page.addInitScript(() => {
        WebAssembly.Module = function () {
            throw new RangeError('WebAssembly.Compile is disallowed on the main thread');
        };
    });
    await page.goto(pageUrl);
    await page.waitForSelector('#banc[data-etat]');
    assert.equal(await page.$eval('#banc', (b) => b.dataset.etat), 'prêt');
    assert.ok(atmospheres.has(await readout(page, 'pression')));
    await page.close();
});

test('a model that cannot start: a French message on the bench, no step', async () => {
    const page = await browser.context.newPage();
    await page.addInitScript(() => {
        WebAssembly.Module = function () {
            throw new TypeError('module illisible');
        };
    });
    await page.goto(pageUrl);
    await page.waitForSelector('#banc[data-etat]');
    assert.equal(await page.$eval('#banc', (b) => b.dataset.etat), 'erreur');
    assert.equal(await page.textContent('[role="alert"]'),
                 "Le simulateur n'a pas pu démarrer\u00a0: TypeError: module illisible");
    await page.click('#moins-moins');
    assert.equal(await readout(page, 'pression'), '0');
    await page.close();
});

test('a sensor choice writes the panel and the voltage, at the atmosphere', async () => {
    const page = await openBench(browser.context, pageUrl);
    const atmosphere = await readout(page, 'pression');
    for (const n of [1, 4]) {
        await chooseSensor(page, n);
        assert.equal(await panel(page), `capteur n°${n}`);
        assert.equal(await readout(page, 'pression'), atmosphere);
        assert.match(await readout(page, 'tension'), /^\d,\d{3}$/);
        assert.equal(await page.isHidden('#menus [role="menu"]'), true);
    }
    await page.close();
});

test('a click gives one step, about 200 ms after the press', async () => {
    const page = await openBench(browser.context, pageUrl);
    await recordPressure(page);
    await pressOn(page, '#moins-moins');
    await page.mouse.up();
    await holdEnded(page);
    const { changes, pressedAt } = await recorded(page);
    assert.equal(changes.length, 1);
    const delay = changes[0].at - pressedAt;
    assert.ok(delay >= 190 && delay < 400, `step ${delay} ms after the press`);
    await page.close();
});

test('two quick clicks on two buttons give one step each', async () => {
    const page = await openBench(browser.context, pageUrl);
    await recordPressure(page);
    await pressOn(page, '#moins-moins');
    await page.mouse.up();
    await pressOn(page, '#moins');
    await page.mouse.up();
    await holdEnded(page);
    assert.equal((await recorded(page)).changes.length, 2);
    await page.close();
});

test('a 2 s hold gives about ten steps, the n-th n × 200 ms after the press', async () => {
    const page = await openBench(browser.context, pageUrl);
    await recordPressure(page);
    await pressOn(page, '#moins');
    await holdFor(page, 2000);
    await page.mouse.up();
    await holdEnded(page);
    const { changes, pressedAt } = await recorded(page);
    assert.ok(changes.length >= 9 && changes.length <= 11, `${changes.length} steps`);
    changes.forEach(({ at }, i) => {
        const late = at - pressedAt - (i + 1) * 200;
        assert.ok(late >= -1 && late < 100, `step ${i + 1} ${late.toFixed(1)} ms after its time`);
    });
    await page.close();
});

test('holding "- -" reaches 190,00 and stays; "P.at" returns to the atmosphere', async () => {
    const page = await openBench(browser.context, pageUrl);
    const atmosphere = await readout(page, 'pression');
    await chooseSensor(page, 2);
    await recordPressure(page);
    await pressOn(page, '#moins-moins');
    await page.waitForFunction(() => document.getElementById('pression').value === '190,00', null, {
        timeout: 30000,
    });
    const reachedAt = (await recorded(page)).changes.at(-1).at;
    await page.waitForFunction((t) => performance.now() - t >= 1000, reachedAt); // five more repetitions
    await page.mouse.up();
    await holdEnded(page);
    assert.equal(await readout(page, 'pression'), '190,00');
    assert.equal((await recorded(page)).changes.at(-1).value, '190,00');

    await page.click('#patm');
    assert.equal(await readout(page, 'pression'), atmosphere);
    await page.close();
});

test('keyboard: a held Space or Enter on a step button repeats like a held mouse button', async () => {
    const page = await openBench(browser.context, pageUrl);
    for (const key of ['Space', 'Enter']) {
        await page.focus('#moins');
        await recordPressure(page);
        await page.keyboard.down(key);
        await page.keyboard.down(key); // the key's own repetition starts no new hold
        await holdFor(page, 1000);
        await page.keyboard.up(key);
        await holdEnded(page);
        const { changes } = await recorded(page);
        assert.ok(changes.length >= 4 && changes.length <= 6, `${key}: ${changes.length} steps`);
    }
    // Tab order from the pressure readout: voltage, "P.at", "+ +", "- -", "-", "+".
    await page.focus('#pression');
    const order = [];
    for (let i = 0; i < 6; ++i) {
        await page.keyboard.press('Tab');
        order.push(await page.evaluate(() => document.activeElement.id));
    }
    assert.deepEqual(order, ['tension', 'patm', 'plus-plus', 'moins-moins', 'moins', 'plus']);
    await page.close();
});

// Voice control users say what they see: each key's name starts with its
// label as it is spoken.
test('the accessible name of each key starts with its visible label, spoken', async () => {
    const page = await openBench(browser.context, pageUrl);
    for (const [id, label, spoken] of [
        ['plus-plus', '+ +', 'plus plus'],
        ['moins-moins', '- -', 'moins moins'],
        ['moins', '-', 'moins'],
        ['plus', '+', 'plus'],
        ['patm', 'P.at', 'p.at'],
    ]) {
        assert.equal(await page.textContent(`#${id}`), label);
        const { role, name } = await page.accessibility.snapshot({ root: await page.$(`#${id}`) });
        assert.equal(role, 'button');
        const lower = name.toLowerCase();
        assert.ok(lower.startsWith(spoken) && !/[\p{L}\d]/u.test(lower.charAt(spoken.length)), `${id}: « ${name} »`);
    }
    await page.close();
});

test('once a sensor is chosen, closing the page asks the browser to confirm; before, it does not', async () => {
    const asked = [];
    async function closeOnce(page) {
        page.on('dialog', (dialog) => {
            asked.push(dialog.type());
            dialog.accept(); // the user leaves
        });
        const closed = page.waitForEvent('close');
        await page.close({ runBeforeUnload: true });
        await closed;
    }
    const used = await openBench(browser.context, pageUrl);
    await used.click('#moins-moins'); // the page has been used, but no sensor chosen
    await closeOnce(used);
    assert.deepEqual(asked, []);

    const chosen = await openBench(browser.context, pageUrl);
    await chooseSensor(chosen, 2);
    await closeOnce(chosen);
    assert.deepEqual(asked, ['beforeunload']);
});

test('the menu bar: 15 items in order, reached and run from the keyboard', async () => {
    const page = await openBench(browser.context, pageUrl);
    const captions = await page.$$eval('#menus [role="menuitem"]', (items) => items.map((i) => i.textContent));
    assert.deepEqual(captions, [
        'Choix du capteur', 'Capteur n°1', 'Capteur n°2', 'Capteur n°3', 'Capteur n°4', 'Capteur n°5',
        'Notice capteur', 'Notice testeur', 'Travail à faire',
        'Méthodes', 'Erreur de précision', 'Erreur de linéarité',
        'Ressources', 'Aide', 'A propos....',
    ]);
    const focused = () => page.evaluate(() => document.activeElement.textContent);

    await page.focus('#tension');
    await page.keyboard.press('F10');
    assert.equal(await focused(), 'Choix du capteur');
    await page.keyboard.press('ArrowDown');
    assert.equal(await focused(), 'Capteur n°1');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('ArrowDown');
    assert.equal(await focused(), 'Capteur n°3');
    await page.keyboard.press('Enter');
    assert.equal(await panel(page), 'capteur n°3');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'tension');

    await page.keyboard.press('F10');
    for (let i = 0; i < 4; ++i)
        await page.keyboard.press('ArrowRight');
    assert.equal(await focused(), 'Méthodes');
    await page.keyboard.press('ArrowUp');
    assert.equal(await focused(), 'Erreur de linéarité');
    await page.keyboard.press('Escape');
    assert.equal(await focused(), 'Méthodes');
    assert.equal(await page.isHidden('#menus [role="menu"]'), true);
    await page.keyboard.press('ArrowLeft');
    assert.equal(await focused(), 'Travail à faire');
    await page.keyboard.press('End');
    assert.equal(await focused(), 'A propos....');
    await page.close();
});

test('each document command opens its page from aide/ in a new tab', async () => {
    const page = await openBench(browser.context, pageUrl);
    const documents = [
        [null, 'Notice capteur', 'aide/capteur/notice%20capteur.htm'],
        [null, 'Notice testeur', 'aide/testeur/testeur.htm'],
        [null, 'Travail à faire', 'aide/travail/travail.htm'],
        ['Méthodes', 'Erreur de précision', 'aide/methode%20erreur/erreur%20precision.htm'],
        ['Méthodes', 'Erreur de linéarité', 'aide/methode%20erreur/erreur%20linearite.htm'],
    ];
    for (const [menu, caption, path] of documents) {
        if (menu)
            await page.click(`#menus [role="menuitem"]:text-is("${menu}")`);
        const [opened] = await Promise.all([
            browser.context.waitForEvent('page'),
            page.click(`#menus [role="menuitem"]:text-is("${caption}")`),
        ]);
        await opened.waitForLoadState();
        assert.equal(opened.url(), folderUrl + path);
        assert.notEqual(await opened.title(), '', `${caption}: a page without a title`);
        await opened.close();
    }
    await page.close();
});

test('"Ressources" opens a page that lists the folder as links', async () => {
    const page = await openBench(browser.context, pageUrl);
    const [listing] = await Promise.all([
        browser.context.waitForEvent('page'),
        page.click('#menus [role="menuitem"]:text-is("Ressources")'),
    ]);
    await listing.waitForLoadState();
    const links = await listing.$$eval('a', (anchors) => anchors.map((a) => decodeURI(a.href)));
    const walk = (dir) =>
        readdirSync(dir, { withFileTypes: true }).flatMap((e) =>
            e.isDirectory() ? walk(join(dir, e.name)) : [join(dir, e.name)]);
    const files = walk(join(sourceRoot, 'Ressources')).map((f) => decodeURI(folderUrl) + relative(sourceRoot, f));
    assert.deepEqual(links.sort(), files.sort());
    await listing.close();
    await page.close();
});

test('"Aide" and "A propos...." show the desktop\'s texts and close', async () => {
    const page = await openBench(browser.context, pageUrl);
    await page.click('#menus [role="menuitem"]:text-is("Aide")');
    assert.equal(await page.isVisible('#aide'), true);
    const help = await page.textContent('#aide');
    for (const line of [
        "remarques sur les rubriques d'aide.",
        "- Les rubriques d'aide font appel à des fichiers HTML.",
        "- Les rubriques d'aide nécessitent un logiciel de navigation internet",
        "- Les rubriques d'aide peuvent déclencher votre firewall",
    ])
        assert.ok(help.includes(line), line);
    await page.click('#aide button:text-is("Annuler")');
    assert.equal(await page.isVisible('#aide'), false);

    await page.click('#menus [role="menuitem"]:text-is("A propos....")');
    const about = await page.textContent('#apropos');
    for (const text of ['A propos', 'Barosim', 'Version ', 'pour commentaires et informations......'])
        assert.ok(about.includes(text), text);
    await page.keyboard.press('Escape');
    assert.equal(await page.isVisible('#apropos'), false);
    await page.close();
});

test('the live region speaks the readouts, at most once a second during a hold', async () => {
    const page = await openBench(browser.context, pageUrl);
    await chooseSensor(page, 1);
    const voltage = await readout(page, 'tension');
    await page.waitForFunction((v) => document.getElementById('annonce').textContent.includes(v), voltage);
    assert.equal(await page.getAttribute('#annonce', 'aria-live'), 'polite');

    await page.evaluate(() => {
        window.spoken = [];
        new MutationObserver(() =>
            window.spoken.push({ at: performance.now(), text: document.getElementById('annonce').textContent }))
            .observe(document.getElementById('annonce'), { childList: true, characterData: true, subtree: true });
    });
    await recordPressure(page);
    await pressOn(page, '#moins');
    await holdFor(page, 3000);
    await page.mouse.up();
    await holdEnded(page);
    const last = await readout(page, 'pression');
    await page.waitForFunction((p) => document.getElementById('annonce').textContent.includes(p), last);
    const spoken = await page.evaluate(() => window.spoken);
    const heard = JSON.stringify(spoken);
    assert.ok(spoken.length >= 2 && spoken.length <= 5, heard);
    for (let i = 1; i < spoken.length; ++i)
        assert.ok(spoken[i].at - spoken[i - 1].at >= 990, `two announcements within a second: ${heard}`);
    // The voltage is spoken when its text changed since the last announcement.
    for (const { text } of spoken)
        assert.match(text, /^Pression \d+,\d\d\u00a0mbar(, tension \d,\d{3}\u00a0V)?$/);
    assert.ok(spoken.at(-1).text.includes(last), heard);
    await page.close();
});

test('no request left the folder', () => {
    assert.ok(browser.requests.length > 0);
    const outside = browser.requests.filter((url) => !url.startsWith(folderUrl) && !url.startsWith('data:'));
    assert.deepEqual(outside, []);
    assert.deepEqual(browser.pageErrors, []);
});
