// SPDX-License-Identifier: GPL-3.0-or-later
// Starts the class checker (web/kit/checker.cpp compiled to WebAssembly) and
// hands the page a class to fill and check. The build writes
// verificateur-core.js from this loader and the module's bytes in base64
// (checkerWasm), so that the page starts from file:// too, where nothing can
// be fetched. A classic script; under Node the same file is a CommonJS
// module.
//
//   const checker = await startChecker();
//   const kit = checker.newClass();
//   await kit.addFile('classe/binome-01/mesures.ods', bytes, workbookParts);
//   kit.check('16/12/2026', '1re A')  →  the number of tables checked
//   kit.report()  →  the report's HTML, as barosim-verifier writes it
'use strict';

function startChecker() {
    let memory = null;
    // All the module asks of its host: its C library's streams and
    // environment, which it never uses here, and a way out should it give up.
    const none = () => 52; // ENOSYS
    const imports = {
        env: { emscripten_notify_memory_growth() {} },
        wasi_snapshot_preview1: {
            fd_seek: none,
            fd_write: none,
            fd_close: none,
            environ_sizes_get(count, size) {
                const view = new DataView(memory.buffer);
                view.setUint32(count, 0, true);
                view.setUint32(size, 0, true);
                return 0;
            },
            environ_get: () => 0,
            proc_exit(code) {
                throw new Error(`le vérificateur s'est arrêté (code ${code})`);
            },
        },
    };

    function started(instance) {
        const core = instance.exports;
        memory = core.memory;
        core._initialize();
        const decoder = new TextDecoder();
        const encoder = new TextEncoder();
        // The bytes of a string the module returned, up to its NUL.
        const bytesAt = (pointer) => {
            const all = new Uint8Array(memory.buffer);
            return all.slice(pointer, all.indexOf(0, pointer));
        };
        const text = (pointer) => decoder.decode(bytesAt(pointer));
        // Copies bytes into the module; freed by `free`.
        const copy = (bytes) => {
            const pointer = core.kit_alloc(bytes.length + 1);
            const into = new Uint8Array(memory.buffer, pointer, bytes.length + 1);
            into.set(bytes);
            into[bytes.length] = 0;
            return pointer;
        };
        // Runs `use` with strings and byte arrays copied into the module.
        const withCopies = (values, use) => {
            const pointers = values.map((v) => (v === null ? 0 : copy(typeof v === 'string' ? encoder.encode(v) : v)));
            try {
                return use(...pointers);
            } finally {
                pointers.forEach((p) => p && core.kit_free(p));
            }
        };

        function newClass() {
            const kit = core.kit_class_create();
            return {
                // Why a folder's entry is left out, '' when it is read.
                entryProblem: (name, isFolder, depth) =>
                    withCopies([name], (n) => text(core.kit_entry_problem(kit, n, isFolder ? 1 : 0, depth))),
                noTableInFolder: () => text(core.kit_reason(kit, 0, 0)),
                tooManyEntries: () => text(core.kit_reason(kit, 1, 0)),
                fileSizeProblem: (bytes) => text(core.kit_reason(kit, 2, bytes)),
                skip: (name, reason) => withCopies([name, reason], (n, r) => core.kit_class_skip(kit, n, r)),
                // A file of the class; a workbook's parts are unpacked by
                // `parts` (workbook-parts.js) as the checker asks for them.
                async addFile(name, bytes, parts) {
                    let workbook = 0;
                    if (withCopies([bytes], (b) => core.kit_is_zip(b, bytes.length))) {
                        const archive = parts.open(bytes);
                        const names = archive ? encoder.encode(archive.names.map((n) => `${n}\0`).join('')) : null;
                        workbook = withCopies([names], (n) => core.kit_workbook_create(n, names ? names.length : 0));
                        for (let next; (next = text(core.kit_workbook_next(workbook, kit))); ) {
                            const part = next.slice(1);
                            const given = next[0] === 's' ? await parts.start(archive, part)
                                                          : await parts.events(archive, part);
                            if (given.problem !== undefined)
                                core.kit_workbook_fail(workbook, given.problem, given.line ?? 0);
                            else
                                withCopies([given.bytes], (b) => core.kit_workbook_give(workbook, b, given.bytes.length));
                        }
                    }
                    withCopies([name, bytes], (n, b) => core.kit_class_add(kit, n, b, bytes.length, workbook));
                    if (workbook)
                        core.kit_workbook_destroy(workbook);
                },
                check: (date, className) => withCopies([date, className], (d, c) => core.kit_class_check(kit, d, c)),
                report: () => text(core.kit_class_text(kit, 0)),
                reportBytes: () => bytesAt(core.kit_class_text(kit, 0)),
                csvBytes: () => bytesAt(core.kit_class_text(kit, 1)),
                summary: () => text(core.kit_class_text(kit, 2)),
                fatals: () => text(core.kit_class_text(kit, 3)).split('\n').filter(Boolean),
                skipped: () => text(core.kit_class_text(kit, 4)).split('\n').filter(Boolean),
                delete: () => core.kit_class_destroy(kit),
            };
        }

        return { version: text(core.kit_version()), partBytes: core.kit_part_bytes(),
                 folderEntries: core.kit_folder_entries(), newClass };
    }

    return instantiateEmbedded(checkerWasm, imports).then(started);
}

if (typeof module === 'object')
    module.exports = { startChecker };
