// SPDX-License-Identifier: GPL-3.0-or-later
// A workbook's parts for the checker, unpacked and parsed by the browser:
// the zip archive's central directory gives the parts' names and places,
// DecompressionStream('deflate-raw') unpacks a part, DOMParser parses its
// XML, and the document is handed to the checker as the events expat would
// give (web/kit/checker.cpp reads them). Nothing but the parts the checker
// asks for is unpacked, and no part beyond the checker's limit: a part that
// unpacks past it is stopped there, so that a zip bomb costs nothing.
// A classic script, a CommonJS module under Node.
'use strict';

const workbookParts = (() => {
    // What keeps a part from being given; the checker words it
    // (PartProblem in checker.cpp).
    const problem = { unreadable: 0, password: 1, memory: 2, tooBig: 3, notWellFormed: 4, doctype: 5 };
    let partBytes = 32 * 1024 * 1024; // set from the checker by setLimit

    // The archive's entries by name, or null when its directory cannot be read.
    function open(bytes) {
        const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
        const u16 = (at) => view.getUint16(at, true);
        const u32 = (at) => view.getUint32(at, true);
        let end = -1;
        for (let at = bytes.length - 22; at >= 0 && at >= bytes.length - 22 - 0xffff; --at)
            if (u32(at) === 0x06054b50) {
                end = at;
                break;
            }
        if (end < 0)
            return null;
        const count = u16(end + 10);
        let at = u32(end + 16);
        const entries = new Map();
        const names = new TextDecoder();
        try {
            for (let i = 0; i < count; ++i) {
                if (u32(at) !== 0x02014b50)
                    return null;
                const nameLength = u16(at + 28);
                const name = names.decode(bytes.subarray(at + 46, at + 46 + nameLength));
                entries.set(name, {
                    encrypted: (u16(at + 8) & 1) !== 0,
                    method: u16(at + 10),
                    packed: u32(at + 20),
                    size: u32(at + 24),
                    header: u32(at + 42),
                });
                at += 46 + nameLength + u16(at + 30) + u16(at + 32);
            }
        } catch (error) {
            if (error instanceof RangeError)
                return null; // the directory runs past the file
            throw error;
        }
        return { bytes, view, entries, names: [...entries.keys()] };
    }

    // A part's bytes, or { problem }.
    async function unpack(archive, name) {
        const entry = archive.entries.get(name);
        if (entry.encrypted)
            return { problem: problem.password };
        if (entry.size > partBytes)
            return { problem: problem.tooBig };
        const header = entry.header;
        if (header + 30 > archive.bytes.length || archive.view.getUint32(header, true) !== 0x04034b50)
            return { problem: problem.unreadable };
        const from = header + 30 + archive.view.getUint16(header + 26, true) + archive.view.getUint16(header + 28, true);
        const packed = archive.bytes.subarray(from, from + entry.packed);
        if (packed.length !== entry.packed)
            return { problem: problem.unreadable };
        if (entry.method === 0)
            return { bytes: packed };
        if (entry.method !== 8)
            return { problem: problem.unreadable };
        const reader = new Blob([packed]).stream().pipeThrough(new DecompressionStream('deflate-raw')).getReader();
        const chunks = [];
        let total = 0;
        try {
            for (;;) {
                const { done, value } = await reader.read();
                if (done)
                    break;
                total += value.length;
                if (total > partBytes) {
                    reader.cancel();
                    return { problem: problem.tooBig };
                }
                chunks.push(value);
            }
        } catch {
            return { problem: problem.unreadable };
        }
        const bytes = new Uint8Array(total);
        let at = 0;
        for (const chunk of chunks) {
            bytes.set(chunk, at);
            at += chunk.length;
        }
        return { bytes };
    }

    // A small part's first bytes (an OpenDocument's mimetype).
    async function start(archive, name) {
        const part = await unpack(archive, name);
        return part.bytes ? { bytes: part.bytes.subarray(0, 128) } : { bytes: new Uint8Array() };
    }

    const nameOf = (node) => (node.namespaceURI ? `${node.namespaceURI} ${node.localName}` : node.localName);
    const xmlns = 'http://www.w3.org/2000/xmlns/';

    // A part's XML as the checker's events, or { problem, line }.
    async function events(archive, name) {
        const part = await unpack(archive, name);
        if (!part.bytes)
            return part;
        const text = new TextDecoder().decode(part.bytes);
        // Spreadsheet parts never declare a document type; one that does
        // may define entities, refused before the parser expands any.
        const doctype = text.indexOf('<!DOCTYPE');
        if (doctype >= 0)
            return { problem: problem.doctype, line: text.slice(0, doctype).split('\n').length };
        const document = new DOMParser().parseFromString(text, 'application/xml');
        const error = document.getElementsByTagName('parsererror')[0];
        if (error) {
            const line = /line (\d+)/.exec(error.textContent);
            return { problem: problem.notWellFormed, line: line ? Number(line[1]) : 1 };
        }
        // The document in order, with an explicit stack: no depth of
        // elements can exhaust the script's own.
        const out = [];
        const stack = [[document.documentElement, false]];
        while (stack.length) {
            const [node, closing] = stack.pop();
            if (closing) {
                out.push(`\x02${nameOf(node)}\0`);
                continue;
            }
            if (node.nodeType === Node.TEXT_NODE || node.nodeType === Node.CDATA_SECTION_NODE) {
                out.push(`\x03${node.data}\0`);
                continue;
            }
            if (node.nodeType !== Node.ELEMENT_NODE)
                continue;
            const attributes = [...node.attributes].filter((a) => a.namespaceURI !== xmlns);
            out.push(`\x01${nameOf(node)}\0${attributes.length}\0`);
            for (const a of attributes)
                out.push(`${nameOf(a)}\0${a.value}\0`);
            stack.push([node, true]);
            for (let child = node.lastChild; child; child = child.previousSibling)
                stack.push([child, false]);
        }
        return { bytes: new TextEncoder().encode(out.join('')) };
    }

    return { open, start, events, setLimit: (bytes) => (partBytes = bytes) };
})();

if (typeof module === 'object')
    module.exports = { workbookParts };
