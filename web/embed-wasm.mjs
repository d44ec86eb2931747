// SPDX-License-Identifier: GPL-3.0-or-later
// Writes barosim-core.js: the loader followed by the WebAssembly module in
// base64, so that the page starts it from file:// too, where nothing can be
// fetched. The module's variable is barosimWasm unless named:
//   node embed-wasm.mjs core-loader.js barosim-core.wasm barosim-core.js [variable]
import { readFileSync, writeFileSync } from 'node:fs';

const [loader, wasm, script, variable = 'barosimWasm'] = process.argv.slice(2);
if (!loader || !wasm || !script) {
    console.error('usage: node embed-wasm.mjs <loader.js> <module.wasm> <script.js> [variable]');
    process.exit(2);
}
const base64 = readFileSync(wasm).toString('base64');
writeFileSync(script, `${readFileSync(loader, 'utf8')}
// The module in WebAssembly, written at build time.
const ${variable} = "${base64}";
`);
