// SPDX-License-Identifier: GPL-3.0-or-later
// Starts the bench model (web/binding.cpp compiled to WebAssembly) and hands
// the page its cycles. The build writes barosim-core.js from this loader and
// the module's bytes in base64 (barosimWasm), so that the page starts from
// file:// too, where nothing can be fetched. A classic script: a page opened
// from disk may not load module files. Under Node the same file is a
// CommonJS module.
//
//   const core = await startBarosimCore();
//   core.holdPeriodMs  →  200
//   core.decimalSign('de-DE', () => signOfTheNumberRules)  →  ','
//   const bench = core.createBench(',');
//   bench.chooseSensor(2)  →  [['sensor', 'capteur n°2'], ['pressure', '1002,37'], ['voltage', '4,612']]
//   bench.step('FineDown') … the steps by the names core.steps lists
'use strict';

// Resolves once the module runs. It is compiled at once where the browser
// allows it, in the background otherwise (some browsers refuse to compile
// more than 4 KiB at once).
function startBarosimCore() {
    let memory = null;
    // All the module needs from outside: the clock that seeds its draws, and
    // a way out should its C library give up.
    const imports = {
        wasi_snapshot_preview1: {
            clock_time_get(clock, precision, out) {
                new DataView(memory.buffer).setBigUint64(out, BigInt(Date.now()) * 1000000n, true);
                return 0;
            },
            proc_exit(code) {
                throw new Error(`le modèle s'est arrêté (code ${code})`);
            },
        },
    };

    function started(instance) {
        const model = instance.exports;
        memory = model.memory;
        model._initialize();
        const decoder = new TextDecoder();
        const text = (pointer) => {
            const bytes = new Uint8Array(memory.buffer);
            const end = bytes.indexOf(0, pointer);
            return decoder.decode(bytes.subarray(pointer, end));
        };
        // Hands a text to the module, cut to the room it has.
        const input = (value) => {
            const room = new Uint8Array(memory.buffer, model.barosim_input(), model.barosim_input_size() - 1);
            const { written } = new TextEncoder().encodeInto(value, room);
            new Uint8Array(memory.buffer)[room.byteOffset + written] = 0;
        };
        // A cycle's texts: [display, text] pairs, in the order they are written.
        const texts = (pointer) => text(pointer).split('\n').filter(Boolean).map((line) => line.split('\t'));

        const steps = new Map();
        for (let index = 0, name; (name = model.barosim_step_name(index)); ++index)
            steps.set(text(name), index);

        return {
            steps: [...steps.keys()],
            holdPeriodMs: model.barosim_hold_period_ms(),
            // The readouts' decimal sign under a language tag; rulesSign()
            // gives the sign of its number rules, asked only when the
            // language does not decide (model/DecimalSign.h).
            decimalSign(locale, rulesSign) {
                input(locale);
                const sign = model.barosim_language_decimal_sign();
                return sign ? String.fromCharCode(sign) : rulesSign();
            },
            // The readouts take the decimal sign given, a point when they
            // cannot write it.
            createBench(decimalSign) {
                input(decimalSign);
                const bench = model.barosim_create();
                return {
                    start: () => texts(model.barosim_start(bench)),
                    startHold: () => model.barosim_start_hold(bench),
                    step: (name) => texts(model.barosim_step(bench, steps.get(name) ?? -1)),
                    returnToAtmosphere: () => texts(model.barosim_return_to_atmosphere(bench)),
                    chooseSensor: (n) => texts(model.barosim_choose_sensor(bench, n)),
                    delete: () => model.barosim_destroy(bench),
                };
            },
        };
    }

    return instantiateEmbedded(barosimWasm, imports).then(started);
}

if (typeof module === 'object')
    module.exports = { startBarosimCore };
