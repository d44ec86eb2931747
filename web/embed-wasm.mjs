// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the WebAssembly module as a script that the page loads like any
// other, so that it starts from file:// too, where nothing can be fetched:
//   node embed-wasm.mjs barosim-core.wasm barosim-wasm.js
import { readFileSync, writeFileSync } from 'node:fs';

const [wasm, script] = process.argv.slice(2);
if (!wasm || !script) {
    console.error('usage: node embed-wasm.mjs <module.wasm> <script.js>');
    process.exit(2);
}
const base64 = readFileSync(wasm).toString('base64');
writeFileSync(script, `// SPDX-License-Identifier: GPL-3.0-or-later
// The bench model in WebAssembly (base64), written at build time.
var barosimWasm = "${base64}";
`);
