// SPDX-License-Identifier: GPL-3.0-or-later
// The folder the build writes: everything the page needs, under 1 MB without
// the documents, nothing of the teacher's kit, and a zip of the same files.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readdirSync, statSync } from 'node:fs';
import { join, relative } from 'node:path';

import { siteFolder } from './paths.mjs';

const files = (dir) =>
    readdirSync(dir, { withFileTypes: true }).flatMap((e) =>
        e.isDirectory() ? files(join(dir, e.name)) : [join(dir, e.name)]);
const inFolder = files(siteFolder).map((f) => relative(siteFolder, f)).sort();

test('the folder holds the page, its model and picture, and under 1 MB besides aide/ and Ressources/', () => {
    for (const needed of ['index.html', 'barosim.css', 'barosim.js', 'barosim-core.js', 'fond.jpg',
                          'ressources.html'])
        assert.ok(inFolder.includes(needed), needed);
    const size = inFolder
        .filter((f) => !f.startsWith('aide/') && !f.startsWith('Ressources/'))
        .reduce((total, f) => total + statSync(join(siteFolder, f)).size, 0);
    assert.ok(size < 1024 * 1024, `${size} bytes`);
});

test('nothing of the teacher\'s kit is in the folder', () => {
    assert.deepEqual(inFolder.filter((f) => /enseignant|corrig/i.test(f)), []);
});

test('the zip holds the same files', () => {
    const listing = execFileSync('unzip', ['-Z1', `${siteFolder}.zip`], { encoding: 'utf8' });
    const zipped = listing.split('\n').filter((l) => l && !l.endsWith('/')).map((l) => l.replace(/^barosim-web\//, ''));
    assert.deepEqual(zipped.sort(), inFolder);
});
