// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's kit in the browser, opened from file://: its pages are the
// teacher package's own, and its checker page, given a simulated class
// (CSV tables, some saved by Calc as .ods and .xlsx, and entries that are no
// tables), writes the same report and the same gradebook summary, byte for
// byte, as barosim-verifier; bad inputs get the command's French reasons.
// Nothing is asked of any host, and nothing of the kit is in the students'
// folder.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, renameSync, rmSync, unlinkSync,
         writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, relative } from 'node:path';
import { pathToFileURL } from 'node:url';

import { launch } from './browser.mjs';
import { kitFolder, nativeKitPages, nativeVerifier, siteFolder, sourceRoot } from './paths.mjs';

const pageUrl = `${pathToFileURL(kitFolder).href}/verificateur.html`;
const className = '1re STI2D A';
const work = mkdtempSync(join(tmpdir(), 'barosim-kit-'));
const classFolder = join(work, 'classe');

// The day the report is written on is the only thing allowed to differ.
const undated = (text) => text.replace(/\d\d\/\d\d\/\d{4}/g, 'JJ/MM/AAAA');

// Calc saves a few of the class's CSV tables as its own workbooks and Excel's.
function saveWithCalc(tables, format) {
    const out = join(work, `calc-${format}`);
    mkdirSync(out);
    const inputs = tables.map((table, i) => {
        const input = join(out, `${i}.csv`);
        copyFileSync(join(classFolder, table), input);
        return input;
    });
    execFileSync('soffice', ['--headless', '--convert-to', format, '--infilter=CSV:59,34,76,1,,1036', '--outdir', out,
                             ...inputs], { env: { ...process.env, HOME: out, LC_ALL: 'fr_FR.UTF-8' },
                                           stdio: 'ignore', timeout: 240000 });
    tables.forEach((table, i) => {
        renameSync(join(out, `${i}.${format}`), join(classFolder, table.replace(/\.csv$/, `.${format}`)));
        unlinkSync(join(classFolder, table));
    });
}

// barosim-verifier run from `folder` on `args`: its report and summary.
function runNative(folder, args) {
    execFileSync(nativeVerifier, ['-o', join(work, 'rapport.htm'), '--classe', className, '--csv',
                                  join(work, 'resume.csv'), ...args], { cwd: folder, stdio: 'ignore' });
    return { report: readFileSync(join(work, 'rapport.htm'), 'utf8'), csv: readFileSync(join(work, 'resume.csv')) };
}

// A zip whose one part unpacks far beyond the checker's limit, the
// signature and the size of an OpenDocument workbook.
function zipBomb(path) {
    execFileSync('python3', ['-c', `
import zipfile, sys
with zipfile.ZipFile(sys.argv[1], 'w') as z:
    z.writestr('mimetype', 'application/vnd.oasis.opendocument.spreadsheet', zipfile.ZIP_STORED)
    info = zipfile.ZipInfo('content.xml')
    info.compress_type = zipfile.ZIP_DEFLATED
    z.writestr(info, b'<a>' + b' ' * (40 * 1024 * 1024) + b'</a>')
`, path]);
}

let browser;
let page;

before(async () => {
    execFileSync('python3', [join(sourceRoot, 'tests/class/simulate-class.py'), '--template',
                             join(sourceRoot, 'Ressources/tableau de mesures.csv'), '--out', classFolder,
                             '--seed', '2026']);
    saveWithCalc(['binome-02/mesures.csv', 'binome-06/mesures.csv'], 'ods');
    saveWithCalc(['binome-03/mesures.csv', 'binome-15/mesures.csv'], 'xlsx');
    // Entries the checker leaves out, with its reasons.
    writeFileSync(join(classFolder, 'binome-04', '.~lock.mesures.ods#'), 'verrou');
    mkdirSync(join(classFolder, '.cache'));
    writeFileSync(join(classFolder, '.cache', 'notes.csv'), 'x');
    browser = await launch();
    page = await browser.context.newPage();
    await page.goto(pageUrl);
});

after(async () => {
    await browser?.close();
    rmSync(work, { recursive: true, force: true });
});

// The page's report and summary, once it has checked what was given.
async function pageResult() {
    await page.waitForSelector('#rapport[srcdoc]', { timeout: 300000 });
    const report = await page.$eval('#rapport', (frame) => frame.srcdoc);
    const download = page.waitForEvent('download');
    await page.click('#resume');
    const csv = readFileSync(await (await download).path());
    return { report, csv };
}

test('a class folder picked on the checker page: the same report and summary as barosim-verifier', async () => {
    const formats = readdirSync(classFolder, { recursive: true }).map((f) => f.split('.').pop());
    for (const format of ['csv', 'ods', 'xlsx'])
        assert.ok(formats.includes(format), format);
    const native = runNative(work, ['classe']);
    await page.fill('#classe', className);
    await page.setInputFiles('#dossier', classFolder);
    const web = await pageResult();
    assert.equal(undated(web.report), undated(native.report));
    assert.deepEqual(Buffer.from(undated(web.csv.toString('latin1')), 'latin1'),
                     Buffer.from(undated(native.csv.toString('latin1')), 'latin1'));
    // Each pair's answer sheet, the summary's verdicts and the entries left
    // out, as the teacher reads them in the page.
    const frame = page.frameLocator('#rapport');
    assert.equal(await frame.locator('section.fichier').count(), 19);
    assert.match(await frame.locator('header.resume').innerText(), /anomalies/);
    const left = await frame.locator('ul.ignores').innerText();
    for (const reason of ['dossier caché', 'fichier de verrouillage', 'ni .csv, ni .ods, ni .xlsx'])
        assert.ok(left.includes(reason), reason);
});

test('files dropped on the page: the same report as barosim-verifier on those files', async () => {
    const folder = join(classFolder, 'binome-02');
    const native = runNative(folder, ['mesures.ods']);
    await page.evaluate(() => document.getElementById('rapport').removeAttribute('srcdoc'));
    const bytes = [...readFileSync(join(folder, 'mesures.ods'))];
    await page.evaluate((bytes) => {
        const transfer = new DataTransfer();
        transfer.items.add(new File([new Uint8Array(bytes)], 'mesures.ods'));
        document.getElementById('depot').dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true }));
    }, bytes);
    const web = await pageResult();
    assert.equal(undated(web.report), undated(native.report));
});

test('bad inputs: French messages, the command\'s reasons, no report', async (t) => {
    const bad = join(work, 'mauvais');
    mkdirSync(bad);
    writeFileSync(join(bad, 'notes.csv'), 'Nom;Note\nDupont;12\n');
    writeFileSync(join(bad, 'vide.csv'), '');
    zipBomb(join(bad, 'bombe.ods'));
    for (const [name, reason] of [
        ['notes.csv', /ce n’est pas le tableau de mesures de Barosim/],
        ['vide.csv', /le fichier est vide/],
        ['bombe.ods', /la partie content\.xml du classeur dépasse 32\u00a0Mo une fois décompressée/],
    ]) {
        await t.test(name, async () => {
            await page.setInputFiles('#fichiers', join(bad, name));
            const message = page.locator('#etat .erreur');
            await message.waitFor();
            assert.match(await message.innerText(), /^Aucun tableau de mesures n’a pu être vérifié/);
            const told = await page.locator('#etat').innerText();
            assert.match(told, reason);
            assert.ok(told.includes(`Fichier «\u00a0${name}\u00a0»`), told);
            assert.equal(await page.locator('#rapport').isVisible(), false);
            assert.equal(await page.locator('#actions').isVisible(), false);
        });
    }
});

test('from file://, the kit asks nothing of any host and the page raises no error', () => {
    const outside = browser.requests.filter((url) => !url.startsWith(`${pathToFileURL(kitFolder).href}/`)
                                                    && !url.startsWith('blob:') && url !== 'about:srcdoc');
    assert.deepEqual(outside, []);
    assert.deepEqual(browser.pageErrors, []);
});

test('the kit\'s pages are the teacher package\'s, and none is in the students\' folder or zip', () => {
    for (const page of ['corrige.htm', 'grille evaluation.htm'])
        assert.equal(readFileSync(join(kitFolder, page), 'utf8'), readFileSync(join(nativeKitPages, page), 'utf8'), page);
    const index = readFileSync(join(kitFolder, 'index.html'), 'utf8');
    for (const link of ['verificateur.html', 'corrige.htm', 'guide%20enseignant.htm', 'grille%20evaluation.htm'])
        assert.ok(index.includes(`href="${link}"`), link);
    const kitFiles = readdirSync(kitFolder);
    const site = readdirSync(siteFolder, { recursive: true }).map((f) => f.split('/').pop());
    const zipped = execFileSync('unzip', ['-Z1', `${siteFolder}.zip`], { encoding: 'utf8' }).split('\n')
        .map((f) => f.split('/').pop());
    const shared = ['index.html', 'barosim.png'];
    assert.deepEqual(kitFiles.filter((f) => !shared.includes(f) && (site.includes(f) || zipped.includes(f))), []);
    const kitZip = execFileSync('unzip', ['-Z1', `${kitFolder}.zip`], { encoding: 'utf8' }).split('\n')
        .filter((l) => l && !l.endsWith('/')).map((l) => relative('barosim-enseignant-web', l)).sort();
    assert.deepEqual(kitZip, kitFiles.sort());
});
