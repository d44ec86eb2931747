// SPDX-License-Identifier: GPL-3.0-or-later
// Writes barosim-core.js: wasm-instance.js, the loader and the WebAssembly
// module in base64, so that the page starts it from file:// too, where
// nothing can be fetched. The module's variable is barosimWasm unless named:
//   node embed-wasm.mjs core-loader.js barosim-core.wasm barosim-core.js [variable]
import { readFileSync, writeFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';

const [loader, wasm, script, variable = 'barosimWasm'] = process.argv.slice(2);
if (!loader || !wasm || !script) {
    console.error('usage: node embed-wasm.mjs <loader.js> <module.wasm> <script.js> [variable]');
    process.exit(2);
}
const base64 = readFileSync(wasm).toString('base64');
const starter = readFileSync(fileURLToPath(new URL('wasm-instance.js', import.meta.url)), 'utf8');
writeFileSync(script, `${starter}
${readFileSync(loader, 'utf8')}
// The module in WebAssembly, written at build time.
const ${variable} = "${base64}";
`);
