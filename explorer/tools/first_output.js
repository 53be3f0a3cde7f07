// node first_output.mjs OUT INDEX CORE: writes the page's index.html
// (INDEX) to OUT with what its programs' section shows first, LCSDemo's
// run: the bytes that CORE (the page's core.js, run under node through the
// page's own door to it) writes, in the output box, the words for the run
// and the programs' buttons, each made by the page's own code. The first
// paint then shows them without waiting for the module to load, and
// nothing moves when the page's own run of LCSDemo replaces them. Bundled
// with the page's modules (esbuild) before it runs. Fails where INDEX lacks
// one of the empty elements or the run fails.
import derived from 'built/derived.json';
import {readFileSync, writeFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import {resolve} from 'node:path';

import {loadCore} from '../page/core_door.js';
import {buttonLabel, statusWords} from '../page/programs.js';
import {bytesText, escapeXml} from '../page/words.js';

const [out, index, corePath] = process.argv.slice(2);
// Puts html into the element of id, empty in the page's source.
const fill = (page, id, html) => {
  const empty = new RegExp(`(<(\\w+)[^>]* id="${id}"[^>]*>)(</\\2>)`);
  if (!empty.test(page)) throw new Error(`${index} has no empty element of id ${id}`);
  return page.replace(empty, (_, open, tag, close) => open + html + close);
};

// The module's runtime rethrows an error it did not catch with its whole
// source: a failure here says its message alone.
process.on('uncaughtException', (error) => {
  console.error(`first_output: ${error.message}`);
  process.exit(1);
});
const file = resolve(corePath);
const core = await loadCore(createRequire(file)(file));
const run = core.runProgram('LCSDemo');
if (run.status !== 0 || run.out.length === 0) throw new Error(statusWords('LCSDemo', run));
let page = readFileSync(index, 'utf8');
page = fill(page, 'program-output', escapeXml(bytesText(run.out)));
page = fill(page, 'program-status', escapeXml(statusWords('LCSDemo', run)));
page = fill(
    page, 'program-buttons',
    derived.programs.map((name) => `<button type="button">${escapeXml(buttonLabel(name))}</button>`)
        .join(' '));
writeFileSync(out, page);
