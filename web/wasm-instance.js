// SPDX-License-Identifier: GPL-3.0-or-later
// Starts a WebAssembly module embedded in base64 (embed-wasm.mjs puts this
// before each loader). Small modules compile at once; where the browser
// refuses to compile a large one on the page's thread, it compiles it aside.
function instantiateEmbedded(base64, imports) {
    const bytes = Uint8Array.fromBase64 ? Uint8Array.fromBase64(base64) : decodeBase64(base64);
    let module;
    try {
        module = new WebAssembly.Module(bytes);
    } catch (error) {
        if (!(error instanceof RangeError))
            return Promise.reject(error);
        return WebAssembly.instantiate(bytes, imports).then((result) => result.instance);
    }
    return Promise.resolve(new WebAssembly.Instance(module, imports));
}

function decodeBase64(base64) {
    const text = atob(base64);
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i)
        bytes[i] = text.charCodeAt(i);
    return bytes;
}
