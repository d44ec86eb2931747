// SPDX-License-Identifier: GPL-3.0-or-later
// The checker's page: the teacher drops a class's files or its folder, or
// picks them; the files are read here, the checker (verificateur-core.js)
// checks them with the rules of barosim-verifier, and its report is shown,
// printed and saved as the command writes it. Which entries of a folder are
// read, and why the others are not, is the checker's to say; this script
// walks the folders in the command's order (entries by name, depth first).
'use strict';

const checkerStarted = startChecker().then((checker) => {
    workbookParts.setLimit(checker.partBytes);
    return checker;
});

const element = (id) => document.getElementById(id);
let lastArguments = null; // what was dropped or picked last, checked again when the class's name changes
let checkedName = ''; // the class's name in the last report
let checked = null; // the last class checked
let checking = Promise.resolve(); // one check at a time, in the order asked

// --- What was dropped or picked, as the command's arguments ----------------------

// A file: { name, path, file }; a folder: { name, path, children: [] }.
function treeOfPaths(files) {
    const roots = new Map();
    for (const file of files) {
        const parts = file.webkitRelativePath.split('/');
        let level = roots;
        let path = '';
        parts.forEach((name, i) => {
            path += (i ? '/' : '') + name;
            if (i === parts.length - 1) {
                level.set(name, { name, path, file });
                return;
            }
            if (!level.has(name))
                level.set(name, { name, path, children: new Map() });
            level = level.get(name).children;
        });
    }
    const lists = (node) => (node.children ? { ...node, children: [...node.children.values()].map(lists) } : node);
    return [...roots.values()].map(lists);
}

const fileOf = (entry) => new Promise((resolve, reject) => entry.file(resolve, reject));
const entriesOf = (reader) => new Promise((resolve, reject) => reader.readEntries(resolve, reject));

// A dropped entry (FileSystemEntry) as a tree; a folder's listing stops
// after the checker's limit of entries.
async function treeOfEntry(entry, budget) {
    const path = entry.fullPath.replace(/^\//, '');
    if (entry.isFile)
        return { name: entry.name, path, entry };
    const children = [];
    const reader = entry.createReader();
    for (let batch; (batch = await entriesOf(reader)).length && budget.left > 0; ) {
        for (const child of batch) {
            budget.left -= 1;
            children.push(await treeOfEntry(child, budget));
        }
    }
    return { name: entry.name, path, children };
}

// Byte order of the names' UTF-8, as the command sorts a folder's entries.
const byName = (a, b) => (a.name < b.name ? -1 : a.name > b.name ? 1 : 0);

// --- The class, read as the command reads it ----------------------------------

async function readClass(checker, kit, roots) {
    let visited = 0;
    const added = { count: 0 };

    async function file(node) {
        let blob = node.file;
        try {
            blob ??= await fileOf(node.entry);
        } catch {
            kit.skip(node.path, 'illisible');
            return;
        }
        const tooBig = kit.fileSizeProblem(blob.size);
        if (tooBig) {
            kit.skip(node.path, tooBig);
            return;
        }
        let bytes;
        try {
            bytes = new Uint8Array(await blob.arrayBuffer());
        } catch {
            kit.skip(node.path, 'illisible');
            return;
        }
        await kit.addFile(node.path, bytes, workbookParts);
        added.count += 1;
    }

    async function folder(node, depth) {
        const entries = [];
        for (const child of [...node.children].sort(byName)) {
            if (++visited > checker.folderEntries) {
                kit.skip(node.path, kit.tooManyEntries());
                break;
            }
            entries.push(child);
        }
        for (const child of entries) {
            const why = kit.entryProblem(child.name, Boolean(child.children), depth);
            if (why)
                kit.skip(child.path, why);
            else if (child.children)
                await folder(child, depth + 1);
            else
                await file(child);
        }
    }

    for (const root of roots) {
        if (!root.children) {
            await file(root);
            continue;
        }
        const before = added.count;
        await folder(root, 0);
        if (added.count === before)
            kit.skip(root.path, kit.noTableInFolder());
    }
}

// Today as a French reader writes it: 16/12/2026.
function today() {
    const now = new Date();
    const two = (n) => String(n).padStart(2, '0');
    return `${two(now.getDate())}/${two(now.getMonth() + 1)}/${now.getFullYear()}`;
}

// --- What the page shows ----------------------------------------------------------

function say(message, details = [], isError = false) {
    const state = element('etat');
    state.replaceChildren();
    const p = document.createElement('p');
    p.textContent = message;
    if (isError)
        p.className = 'erreur';
    state.append(p);
    if (details.length) {
        const list = document.createElement('ul');
        for (const line of details) {
            const item = document.createElement('li');
            item.textContent = line;
            list.append(item);
        }
        state.append(list);
    }
}

function showNoReport() {
    element('actions').hidden = true;
    element('rapport').hidden = true;
    element('rapport').removeAttribute('srcdoc');
}

function check(roots) {
    checking = checking.catch(() => {}).then(() => checkNow(roots));
    return checking;
}

async function checkNow(roots) {
    lastArguments = roots;
    showNoReport();
    if (!roots.length) {
        say('Aucun fichier déposé\u00a0: déposez les tableaux de mesures de la classe (.ods, .xlsx ou .csv) ou '
            + 'leur dossier.', [], true);
        return;
    }
    say('Lecture et vérification des tableaux…');
    let checker;
    try {
        checker = await checkerStarted;
    } catch (error) {
        say(`Le vérificateur n’a pas pu démarrer dans ce navigateur\u00a0: ${error.message}`, [], true);
        return;
    }
    checked?.delete();
    checked = null;
    const kit = checker.newClass();
    try {
        await readClass(checker, kit, roots);
        checkedName = element('classe').value.trim();
        if (kit.check(today(), checkedName) === 0) {
            say('Aucun tableau de mesures n’a pu être vérifié\u202f; pas de rapport.',
                [...kit.fatals(), ...kit.skipped()], true);
            kit.delete();
            return;
        }
    } catch (error) {
        kit.delete();
        say(`La vérification a échoué\u00a0: ${error.message}`, [], true);
        return;
    }
    checked = kit;
    say(`Rapport prêt (${kit.summary()}).`);
    const frame = element('rapport');
    frame.srcdoc = kit.report();
    frame.hidden = false;
    element('actions').hidden = false;
}

function download(bytes, name, type) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type }));
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
}

// --- The teacher's actions ----------------------------------------------------------

const depot = element('depot');
for (const type of ['dragenter', 'dragover'])
    document.addEventListener(type, (event) => {
        event.preventDefault();
        depot.classList.add('survol');
    });
document.addEventListener('dragleave', (event) => {
    if (!event.relatedTarget)
        depot.classList.remove('survol');
});
document.addEventListener('drop', async (event) => {
    event.preventDefault();
    depot.classList.remove('survol');
    // The entries must be taken before the first await: the drop's data
    // is gone after it.
    // A file dragged from another page than the file manager has no entry.
    const dropped = [...event.dataTransfer.items]
        .filter((item) => item.kind === 'file')
        .map((item) => item.webkitGetAsEntry() ?? item.getAsFile())
        .filter(Boolean);
    const budget = { left: 2 * (await checkerStarted.catch(() => ({ folderEntries: 0 }))).folderEntries };
    const roots = [];
    for (const entry of dropped)
        roots.push(entry instanceof File ? { name: entry.name, path: entry.name, file: entry }
                                         : await treeOfEntry(entry, budget));
    await check(roots);
});
element('fichiers').addEventListener('change', async (event) => {
    const roots = [...event.target.files].map((file) => ({ name: file.name, path: file.name, file }));
    event.target.value = '';
    await check(roots);
});
element('dossier').addEventListener('change', async (event) => {
    const roots = treeOfPaths([...event.target.files]);
    event.target.value = '';
    await check(roots);
});
element('classe').addEventListener('change', () => {
    if (lastArguments?.length && element('classe').value.trim() !== checkedName)
        check(lastArguments);
});
element('imprimer').addEventListener('click', () => element('rapport').contentWindow.print());
element('enregistrer').addEventListener('click', () =>
    download(checked.reportBytes(), 'rapport.htm', 'text/html;charset=utf-8'));
element('resume').addEventListener('click', () =>
    download(checked.csvBytes(), 'resume.csv', 'text/csv;charset=utf-8'));
