// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the page that lists the Ressources folder as links, at build time:
// a page opened from disk cannot read a folder itself.
//   node make-resources-page.mjs <Ressources folder> <page to write>
import { readdirSync, writeFileSync } from 'node:fs';
import { basename, join } from 'node:path';

const [folder, page] = process.argv.slice(2);
if (!folder || !page) {
    console.error('usage: node make-resources-page.mjs <dossier Ressources> <page>');
    process.exit(2);
}

const escape = (text) =>
    text.replace(/[&<>"]/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' })[c]);
const byName = (a, b) => a.name.localeCompare(b.name, 'fr');

// Folders first, then files, each group by name; hidden items left out.
function list(dir, href, depth) {
    const entries = readdirSync(dir, { withFileTypes: true }).filter((e) => !e.name.startsWith('.'));
    const folders = entries.filter((e) => e.isDirectory()).sort(byName);
    const files = entries.filter((e) => e.isFile()).sort(byName);
    const pad = '  '.repeat(depth);
    const lines = [`${pad}<ul>`];
    for (const f of folders) {
        lines.push(`${pad}  <li class="dossier">${escape(f.name)}/`);
        lines.push(...list(join(dir, f.name), `${href}${encodeURIComponent(f.name)}/`, depth + 2));
        lines.push(`${pad}  </li>`);
    }
    for (const f of files)
        lines.push(`${pad}  <li><a href="${href}${encodeURIComponent(f.name)}">${escape(f.name)}</a></li>`);
    lines.push(`${pad}</ul>`);
    return lines;
}

const html = `<!DOCTYPE html>
<!-- SPDX-License-Identifier: GPL-3.0-or-later -->
<!-- Écrite à la construction à partir du dossier Ressources. -->
<html lang="fr">
<head>
<meta charset="utf-8">
<title>Ressources</title>
<style>
  body { font: 15px "MS Sans Serif", "Microsoft Sans Serif", "Liberation Sans", "DejaVu Sans", sans-serif; margin: 16px; }
  ul { list-style: none; padding-left: 20px; }
  li { margin: 4px 0; }
  .dossier { font-weight: bold; }
  .dossier li { font-weight: normal; }
</style>
</head>
<body>
<h1>Ressources</h1>
<nav aria-label="Fichiers du dossier Ressources">
${list(folder, `${encodeURIComponent(basename(folder))}/`, 0).join('\n')}
</nav>
</body>
</html>
`;
writeFileSync(page, html);
