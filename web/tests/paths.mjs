// SPDX-License-Identifier: GPL-3.0-or-later
// Where the tests find the builds: the native one (cmake --preset default)
// and the web one (web/build.sh).
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

export const sourceRoot = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
export const nativeScript = resolve(sourceRoot, 'build/default/web/parity/bench_script');
export const wasmScript = resolve(sourceRoot, 'build/web/parity/bench_script.js');
export const siteFolder = resolve(sourceRoot, 'build/web/barosim-web');
// The teacher's kit: its web folder, and the native checker and pages it
// must agree with.
export const kitFolder = resolve(sourceRoot, 'build/web/barosim-enseignant-web');
export const nativeVerifier = resolve(sourceRoot, 'build/default/enseignant/verifier/barosim-verifier');
export const nativeKitPages = resolve(sourceRoot, 'build/default/enseignant/kit');
