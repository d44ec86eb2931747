// SPDX-License-Identifier: GPL-3.0-or-later
// Writes barosim-core.js: the loader followed by the WebAssembly module in
// base64, so that the page starts it from file:// too, where nothing can be
// fetched:
//   node embed-wasm.mjs core-loader.js barosim-core.wasm barosim-core.js
import { readFileSync, writeFileSync } from 'node:fs';

const [loader, wasm, script] = process.argv.slice(2);
if (!loader || !wasm || !script) {
    console.error('usage: node embed-wasm.mjs <loader.js> <module.wasm> <script.js>');
    process.exit(2);
}
const base64 = readFileSync(wasm).toString('base64');
writeFileSync(script, `${readFileSync(loader, 'utf8')}
// The bench model in WebAssembly, written at build time.
const barosimWasm = "${base64}";
`);
