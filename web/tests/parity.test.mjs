// SPDX-License-Identifier: GPL-3.0-or-later
// The model compiled to WebAssembly against the native one: the same seeded
// draws and actions must give the same readouts, text for text. WebAssembly's
// long double is wider than the x86 one and its C++ library formats numbers
// another way, so any drift in either shows here.
import { execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';
import { test } from 'node:test';
import assert from 'node:assert/strict';

import { nativeScript, siteFolder, wasmScript } from './paths.mjs';

const run = (command, args) =>
    execFileSync(command, args, { encoding: 'utf8', maxBuffer: 256 * 1024 * 1024 }).split('\n');
const runBoth = (args) => [run(nativeScript, args), run(process.execPath, [wasmScript, ...args])];

function assertSameLines(native, wasm) {
    const length = Math.max(native.length, wasm.length);
    for (let i = 0; i < length; ++i) {
        if (native[i] !== wasm[i])
            assert.fail(`line ${i + 1} differs\n  native: ${native[i]}\n  wasm:   ${wasm[i]}`);
    }
}

// A run's last line: "cycles N floor F atmosphere A reseeds R sensors 1 2 3 4 5".
function summary(lines) {
    const last = lines.filter((l) => l.startsWith('cycles ')).at(-1) ?? '';
    const match = /^cycles (\d+) floor (\d+) atmosphere (\d+) reseeds (\d+) sensors ?(.*)$/.exec(last);
    assert.ok(match, `no summary line in: ${last}`);
    return { cycles: +match[1], floor: +match[2], atmosphere: +match[3], reseeds: +match[4], sensors: match[5] };
}

for (const [seed, cycles, separator] of [
    ['20261216', 120000, ','],
    ['7', 30000, '.'],
]) {
    test(`${cycles} cycles of seed ${seed}, separator '${separator}': same readouts`, () => {
        const [native, wasm] = runBoth(['cycles', seed, String(cycles), separator]);
        assertSameLines(native, wasm);
        const seen = summary(native);
        assert.equal(seen.cycles, cycles);
        assert.ok(seen.floor > 0, 'the floor was never reached');
        assert.ok(seen.atmosphere > 0, 'the atmosphere was never reached');
        assert.equal(seen.sensors, '1 2 3 4 5');
    });
}

test('every atmosphere a run can draw: same texts', () => {
    for (const separator of [',', '.']) {
        const [native, wasm] = runBoth(['atmospheres', separator]);
        assert.ok(native.length > 100);
        assertSameLines(native, wasm);
    }
});

// The page's module: the hidden values never reach the page, and the readouts
// take the browser's decimal sign (a point when it is not one ASCII sign).
// Names and numbers it does not know change nothing.
test('the page module gives only the shown displays, in the decimal sign it is given', async () => {
    const { startBarosimCore } = createRequire(import.meta.url)(`${siteFolder}/barosim-core.js`);
    const core = await startBarosimCore();
    assert.deepEqual(core.steps, ['FastDown', 'FastUp', 'FineDown', 'FineUp']);
    for (const [sign, expected] of [[',', ','], ['.', '.'], ['\u066b', '.'], ['', '.']]) {
        const bench = core.createBench(sign);
        const texts = [...bench.start(), ...bench.chooseSensor(3)];
        for (let i = 0; i < 300; ++i)
            texts.push(...bench.step(core.steps[i % 4]));
        texts.push(...bench.returnToAtmosphere());
        for (const nothing of [bench.chooseSensor(6), bench.chooseSensor(0), bench.step('Vite'), bench.step(undefined)])
            assert.deepEqual(nothing, []);
        bench.delete();
        assert.deepEqual(new Set(texts.map(([name]) => name)), new Set(['sensor', 'pressure', 'voltage']));
        for (const [name, text] of texts.filter(([name]) => name !== 'sensor'))
            assert.match(text, new RegExp(`^-?\\d+\\${expected}\\d+$`), `${name} ${text}`);
    }
});
