// What the explorer's browser tests share: headless Chromium with the page
// opened from the file system, the native oracle, and the page's own
// controls driven and its text read as a reader drives and reads them. Each
// test file calls useBrowser() once; each test then fails on any console
// error or uncaught exception of a page it opened, in the page or in its
// workers, while it ran or as its pages settled after it. CTest (browser.NAME)
// sets:
//   EXPLORER_PAGE  the built page's index.html;
//   WRAPPED_PAGE   the page built with wrapped answers, its modules' calls
//                  into the programs' code altered (explorer/CMakeLists.txt);
//   ORACLE         the native oracle (oracle.cpp);
//   RECORDER       the native recorder of LCS's writes (recorder.cpp);
//   EXPECTED       the folder of the programs' expected outputs;
//   CHROMIUM       the browser; PLAYWRIGHT the playwright-core module;
//   SCREENSHOTS    where to save screenshots at phone and desktop width;
//   READER_LOCALE, READER_TIME_ZONE  the reader's language and time zone,
//                  for the tests run again as a reader elsewhere would
//                  (browser.NAME.elsewhere); unset, the machine's.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {readFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import {after, afterEach, before} from 'node:test';
import {pathToFileURL} from 'node:url';

export const env = process.env;
// What the build derived for the page from its one source: the facts the
// compiled code lays out (the steps, the frames, the node), and those read
// off the programs' sources (their names, LCSDemo's strings, SumDemo's data).
const built = (name) => JSON.parse(
    readFileSync(new URL(`../explorer/built/${name}`, pathToFileURL(env.EXPLORER_PAGE))));
export const facts = built('facts.json');
export const derived = built('derived.json');
const { chromium } = createRequire(import.meta.url)(env.PLAYWRIGHT);
export const pageUrl = pathToFileURL(env.EXPLORER_PAGE).href;
export const wrappedPageUrl = pathToFileURL(env.WRAPPED_PAGE).href;
export const hexOf = (buffer) => Buffer.from(buffer).toString('hex');
export const expected = (program) => readFileSync(`${env.EXPECTED}/${program}.expected`);
export const oracle = (...args) => execFileSync(env.ORACLE, args, {maxBuffer: 1 << 26});
export const oracleJson = (...args) =>
    oracle(...args).toString().trim().split('\n').map((line) => JSON.parse(line));
// The times LCS as compiled natively wrote each cell, row by row.
export const recordedWrites = (x, y) => JSON.parse(execFileSync(env.RECORDER, [x, y])).writes;
// The bytes that text the page shows stands for: each \\xHH is the byte
// HH (the page's way with a byte that is part of no whole UTF-8
// character), the rest UTF-8.
export const shownBytes = (text) => Buffer.concat(
    String(text)
        .split(/(\\x[0-9A-F]{2})/)
        .map(
            (part) =>
                (/^\\x[0-9A-F]{2}$/.test(part) ? Buffer.from([parseInt(part.slice(2), 16)]) :
                                                 Buffer.from(part))));
// Whether the bytes are UTF-8 text, which the page's text carries exactly.
export function isUtf8(bytes) {
  try {
    new TextDecoder('utf-8', { fatal: true }).decode(bytes);
    return true;
  } catch {
    return false;
  }
}
// The long pairs on which the plain recursion is cheap, as text (they are
// ASCII), from the native tests' own list.
export const longCheapPairs = () => oracleJson('pairs').map(
    ({x, y}) => [Buffer.from(x, 'hex').toString(), Buffer.from(y, 'hex').toString()]);

let browser;
const everyPage = [];  // the file's pages, each with its problems
let testPages = [];    // the pages the running test opened

// The reader's settings each page runs with, set by Chromium's own
// emulation of a locale and a time zone: the language, number and date
// formats of READER_LOCALE, and the zone READER_TIME_ZONE, where given;
// else the machine's. The page's words must not follow them.
export const readerLocale = env.READER_LOCALE ?? null;
export const readerTimeZone = env.READER_TIME_ZONE ?? null;
const readerSettings = {
  ...(readerLocale && { locale: readerLocale }),
  ...(readerTimeZone && { timezoneId: readerTimeZone }),
};

// Starts the browser before the file's tests; after each test, lets each of
// its pages settle, closes it, and fails the test if it logged an error;
// after them all, closes the browser and fails if any page did.
export function useBrowser() {
  before(async () => {
    browser = await chromium.launch({
      executablePath: env.CHROMIUM,
      args: [
        '--disable-gpu', '--disable-background-networking', '--disable-component-update',
        '--disable-sync', '--no-first-run'
      ],
    });
  });
  afterEach(async () => {
    const pages = testPages;
    testPages = [];
    for (const page of pages)
      if (!page.isClosed()) await settle(page), await page.close();
    assert.deepEqual(pages.flatMap((page) => page.problems), [], 'the test\'s pages logged errors');
  });
  after(async () => {
    await browser.close();
    assert.deepEqual(everyPage.flatMap((page) => page.problems), [], 'the pages logged errors');
  });
}

// Returns a new page at the address's query, once the page says it is ready
// (no longer aria-busy, as a screen reader is told): the real page, or with
// { wrapped: true } the page with wrapped answers; init, a function, runs
// in the page before its own scripts (Playwright's addInitScript); with
// timersHeld, none of the page's timers runs (Playwright's clock, paused)
// until page.clock.resume().
// The page's problems (console errors and uncaught exceptions, its workers'
// included: Playwright reports theirs on the page) gather in page.problems.
export async function open(
    query = '', width = 1280, {wrapped = false, init = null, timersHeld = false} = {}) {
  const page = await newPage({ width, height: 900 });
  if (init) await page.addInitScript(init);
  if (timersHeld) {
    await page.clock.install();
    await page.clock.pauseAt(Date.now());
  }
  await page.goto((wrapped ? wrappedPageUrl : pageUrl) + query);
  await page.waitForSelector('body:not([aria-busy])');
  return page;
}

// What the page at the address's query shows with its scripts off, as the
// build wrote it (its first paint), read through the browser's own
// protocol, which needs no script: for each id, its element's text and its
// border box on the screen, [x, y, width, height].
export async function unscripted(ids, query = '', width = 1280) {
  const page = await newPage({ width, height: 900 }, { javaScriptEnabled: false });
  await page.goto(pageUrl + query);
  const cdp = await page.context().newCDPSession(page);
  const { root } = await cdp.send('DOM.getDocument', { depth: -1 });
  const textOf = (node) =>
      (node.nodeType === 3 ? node.nodeValue : (node.children ?? []).map(textOf).join(''));
  const shown = {};
  for (const id of ids) {
    const { nodeId } =
        await cdp.send('DOM.querySelector', { nodeId: root.nodeId, selector: `#${id}` });
    const { node } = await cdp.send('DOM.describeNode', { nodeId, depth: -1 });
    const { model } = await cdp.send('DOM.getBoxModel', { nodeId });
    const [x, y, right, , , bottom] = model.border;
    shown[id] = { text: textOf(node), box: [x, y, right - x, bottom - y] };
  }
  await cdp.detach();
  await page.close();
  return shown;
}

// Returns a new page showing only the picture whose SVG text is svg, as an
// image at the page's top left, once it is decoded: the browser's own
// drawing of a saved picture. The viewport is width by height, the
// picture's size; the page's problems gather as open's do.
export async function showPicture(svg, width, height) {
  const page = await newPage({ width, height });
  await page.setContent(
      `<body style="margin: 0"><img alt="" src="data:image/svg+xml;charset=utf-8,${
          encodeURIComponent(svg)}"></body>`);
  await page.locator('img').evaluate((image) => image.decode());
  return page;
}

// A blank page of this test's, its problems gathered in page.problems.
async function newPage(viewport, options = {}) {
  const page = await browser.newPage({ viewport, ...readerSettings, ...options });
  page.problems = [];
  everyPage.push(page);
  testPages.push(page);
  const where = (message) => (message.worker() ? 'worker' : 'page');
  page.on(
      'console',
      (message) =>
          message.type() === 'error' && page.problems.push(`${where(message)}: ${message.text()}`));
  page.on('pageerror', (error) => page.problems.push(`uncaught: ${error}`));
  page.on('crash', () => page.problems.push('the page crashed'));
  // A worker's uncaught error reaches the page as an error event on its
  // Worker, which the page may handle, ending the worker, before the browser
  // reports it: each Worker the page makes logs it to the console first.
  await page.addInitScript(() => {
    const PageWorker = window.Worker;
    window.Worker = class extends PageWorker {
      constructor(...args) {
        super(...args);
        this.addEventListener('error', (event) => console.error(`in a worker: ${event.message}`));
      }
    };
  });
  return page;
}

// Waits until each of the page's workers, then the page, has run every task
// queued so far, so that an error they were to throw has been reported.
export async function settle(page) {
  for (const worker of page.workers())
    await worker.evaluate(() => new Promise((resolve) => setTimeout(resolve))).catch(() => {});
  await page.evaluate(() => new Promise((resolve) => setTimeout(resolve)));
}

// Lets the page settle, closes it, and fails if it logged an error.
export async function close(page) {
  await settle(page);
  await page.close();
  assert.deepEqual(page.problems, [], 'the page logged errors');
}

export const text = (page, selector) => page.locator(selector).textContent();
// Waits for the LCS run that opening the page at its section starts: its
// summary's words written.
export const firstRun = (page) => page.waitForFunction(
    () => /^LCS = -?\d+\./.test(document.getElementById('lcs-summary').textContent));

// The number a pattern's first group finds in the text, thousands separators
// and all; null where it finds none.
export function numberIn(textShown, pattern) {
  const found = String(textShown).match(pattern);
  return found ? Number(found[1].replace(/,/g, '')) : null;
}
const Int = /^-?\d+$/;

// LCSDemo's own strings, as the build read them off its main.
export const lcsDemoStrings = () => ({...derived.lcsDemo});

// Runs LCS on the page for X and Y, typed into the fields, and returns what
// the page shows once the run has ended (readLCS).
export async function pageLCS(page, x, y) {
  // A run already going (the one a link to the section starts) ends first,
  // so that the result read is this run's.
  const idle = () => page.waitForFunction(() => !document.getElementById('lcs-run').disabled);
  await idle();
  await page.getByLabel('X, the rows').fill(x);
  await page.getByLabel('Y, the columns').fill(y);
  await page.getByRole('button', { name: 'Run LCS' }).click();
  await idle();
  await page.locator('#lcs-result').waitFor({ state: 'visible' });
  return readLCS(page);
}

// What the LCS section shows, as the reader reads it: from the summary the
// value, the calls counted and the cells reached; each cell's text (its
// value, or a mark where it was never reached) and the times it was
// computed, from its title, as [value, visits, unreached], row by row; the
// table's rows and columns; and the printout's text (printed).
export async function readLCS(page) {
  const summary = await text(page, '#lcs-summary');
  const table = await gridTable(page, '#lcs-grid-box');
  const cells = table.cells.map(({ text, words }) => [text.trim(), words]);
  return {
    value: numberIn(summary, /LCS = (-?\d+)/),
    counted: numberIn(summary, /([\d,]+) calls?\b/),
    reached: numberIn(summary, /([\d,]+) of (?:the )?[\d,]+ cells?/),
    cells: cells.map(
        ([shown, words]) =>
            [Int.test(shown) ? Number(shown) : null, numberIn(words, /([\d,]+) times?\b/),
             !Int.test(shown)]),
    rows: table.rows.length,
    columns: table.columns.length,
    printed: await text(page, '#lcs-printout'),
  };
}

// Reads the list drawn on the page and PrintNode's line: as the reader reads
// them, the values in the list's boxes (the drawing's numbers, in order, but
// for nodes drawn apart, in no list), the numbers its label names for the list, its NULL
// links, links to no drawn node (shown as an address and ?), the arrows of
// each kind, and the line's text; and its links as positions (nodes), read
// off the drawing (drawnLinks).
export async function pageList(page) {
  const drawing = page.locator('#list-drawing');
  const listed = (selector) => drawing.locator(selector).evaluateAll(
      (found) => found.filter((e) => !e.closest('.apart')).map((e) => e.textContent));
  const texts = (await listed('text')).map((t) => t.trim());
  const arrows = async (kind) => (await listed(`path[marker-end*="-${kind})"]`)).length;
  return {
    values: texts.filter((t) => Int.test(t)).map(Number),
    labelled: ((await drawing.getAttribute('aria-label')).split(';')[0].match(/-?\d+/g) ??
               []).map(Number),
    nulls: texts.filter((t) => t === 'NULL').length,
    dangling: texts.filter((t) => t.endsWith('?')),
    arrows: { next: await arrows('next'), prev: await arrows('prev') },
    printed: await text(page, '#list-line'),
    nodes: await drawing.evaluate(drawnLinks),
  };
}

// Waits until ListDemo stepped shows step k in its status line ("Step k:
// ..."), or its end ("ListDemo's main returned ..."); resolves to whether
// it has ended. listDemoStep waits for step k alone, listDemoEnded for
// the end alone.
export async function listDemoAt(page, k) {
  const said = await page.waitForFunction((n) => {
    const words = document.getElementById('step-message').textContent;
    return (words.startsWith(`Step ${n}: `) && 'step') ||
        (/^ListDemo's main returned -?\d+ /.test(words) && 'end');
  }, k);
  return (await said.jsonValue()) === 'end';
}
export const listDemoStep = (page, k) => page.waitForFunction(
    (n) => document.getElementById('step-message').textContent.startsWith(`Step ${n}: `), k);
export const listDemoEnded = (page) => page.waitForFunction(
    () => /^ListDemo's main returned -?\d+ /.test(
        document.getElementById('step-message').textContent));

// Waits until the programs' section shows a run of the program name: its
// status line says how it exited.
export const programShown = (page, name) => page.waitForFunction(
    (n) => document.getElementById('program-status')
               .textContent.startsWith(`${n} exited with status `),
    name);

// The list's nodes as a drawing (an SVG element) draws them, read off its
// shapes' places (which a drawing in a hidden section keeps), a function
// run in the page: each box in the list, left to right, { data, prev,
// next }, each link the place of the box its arrow ends in (an arrow
// leaves a box from its top for NextNode, from its bottom for PrevNode),
// null where it says NULL, -1 where it names an address drawn nowhere (a
// NULL or an address is written right of its box for NextNode, and below
// the boxes, left of its box, for PrevNode).
function drawnLinks(drawing) {
  const inList = (e) => !e.closest('.apart');
  const at = (e, name) => Number(e.getAttribute(name));
  const rects = [...drawing.querySelectorAll('rect')].filter(inList);
  const boxes = [...drawing.querySelectorAll('text')]
                    .filter((t) => inList(t) && t.getAttribute('font-size') === '17')
                    .map((t) => {
                      const [x, y] = [at(t, 'x'), at(t, 'y')];
                      const box = rects.find(
                          (r) => at(r, 'x') <= x && x <= at(r, 'x') + at(r, 'width') &&
                              at(r, 'y') <= y && y <= at(r, 'y') + at(r, 'height'));
                      return {
                        data: Number(t.textContent),
                        left: at(box, 'x'),
                        right: at(box, 'x') + at(box, 'width'),
                        bottom: at(box, 'y') + at(box, 'height')
                      };
                    })
                    .sort((a, b) => a.left - b.left);
  const placeOf = (x) => boxes.findIndex((b) => b.left <= x && x <= b.right);
  const links = boxes.map(() => ({}));
  for (const path of [...drawing.querySelectorAll('path[marker-end]')].filter(inList)) {
    const field = path.getAttribute('marker-end').match(/-(next|prev)\)$/)?.[1];
    if (!field) continue;
    const xs = path.getAttribute('d').match(/-?[\d.]+(?=,)/g).map(Number);
    links[placeOf(xs[0])][field] = placeOf(xs.at(-1));
  }
  for (const t of [...drawing.querySelectorAll('text')].filter(inList)) {
    const words = t.textContent;
    if (words !== 'NULL' && !words.endsWith('?')) continue;
    const below = at(t, 'y') >= boxes[0].bottom;
    const k = below ? boxes.findIndex((n) => n.left >= at(t, 'x')) :
                      boxes.findLastIndex((n) => n.right <= at(t, 'x'));
    links[k][below ? 'prev' : 'next'] = words === 'NULL' ? null : -1;
  }
  return boxes.map(({ data }, k) => ({ data, prev: links[k].prev, next: links[k].next }));
}

export async function listOp(page, op) {
  const [name, a, b] = op.split(':');
  const fill = async (label, value) =>
      value !== undefined && page.getByLabel(label, { exact: true }).fill(value);
  const button = {
    append: 'Append the value',
    insert: 'Insert the value after the position',
    remove: 'Remove the node at the position',
    lookup: 'Look up the position',
    count: 'Count the nodes',
  }[name];
  if (name === 'append') await fill('Value', a);
  if (name === 'insert') await fill('Position', a), await fill('Value', b);
  if (name === 'remove' || name === 'lookup') await fill('Position', a);
  await page.getByRole('button', { name: button }).click();
}

// Sums the first n of the values on the page, typed into its fields, and
// returns what it shows (readSum).
export async function pageSum(page, values, n) {
  await page.getByLabel(/^The array/).fill(values.join(' '));
  await page.getByLabel(/^n,/).fill(String(n));
  await page.getByRole('button', { name: 'Sum', exact: true }).click();
  return readSum(page);
}

// What the sum section shows, once it shows a result: n, the result and the
// depth from the summary, and the chain of calls as [offset, size, result],
// the gap left out.
export async function readSum(page) {
  await page.locator('#sum-result').waitFor({ state: 'visible' });
  const summary = await text(page, '#sum-summary');
  const call = /RecurrenceSum\(Data(?: \+ (\d+))?, (\d+)\) = (-?[\d,]+)/;
  const chain =
      (await page.locator('#sum-chain li').allTextContents())
          .map((item) => item.match(call))
          .filter(Boolean)
          .map(([, offset, size,
                 result]) => [Number(offset ?? 0), Number(size), Number(result.replace(/,/g, ''))]);
  return {
    size: numberIn(summary, /RecurrenceSum\(Data, (\d+)\)/),
    result: numberIn(summary, /RecurrenceSum\(Data, \d+\) = (-?[\d,]+)/),
    calls: numberIn(summary, /went ([\d,]+) frames? deep/),
    chain,
  };
}

// Waits until the stepper's section has set up: no longer aria-busy.
export const stepsReady = (page) =>
    page.locator('#steps:not([aria-busy])').waitFor({state: 'attached'});

// The stepper's section, opened at the query and ready.
export async function openSteps(query = '', width) {
  const page = await open('?section=steps' + query, width);
  await stepsReady(page);
  return page;
}

// Records X and Y in the stepper as a reader does, and waits until the
// section's status line, aria-busy from the press (its handler marks it
// before it returns) to the recording's end, has its words.
export async function recordSteps(page, x, y) {
  await page.getByLabel('Rows, X').fill(x);
  await page.getByLabel('Columns, Y').fill(y);
  await page.getByRole('button', { name: 'Record and step' }).click();
  await page.locator('#steps-message:not([aria-busy])').waitFor({ state: 'attached' });
}

// The run of WAY (plain, memoised, rows) on X and Y recorded natively
// (steps_oracle.cpp).
// stacksAt: the steps whose stacks to print, for a run too long to print
// them all (null at the others); all where it is not given.
export const nativeRun = (way, x, y, stacksAt) => JSON.parse(execFileSync(
    env.STEPS_ORACLE, [...(stacksAt ? [`--stacks-at=${stacksAt.join(',')}`] : []), way, x, y],
    {maxBuffer: 1 << 28}));

// The step a stepper in the page shows, a function run in the page: its
// slider's value, where its words, "Step 12 of 40: ...", say that step too;
// else NaN (the control that plays the three ways says no "Step").
function shownPosition(root) {
  const r = document.querySelector(root);
  const slider = Number(r.querySelector('input[type="range"]').value);
  const said = r.querySelector('.stepper-where').textContent.match(/^Step ([\d,]+) of /);
  return !said || Number(said[1].replace(/,/g, '')) === slider ? slider : NaN;
}
export const positionOf = (page, root) =>
    page.evaluate(`(${shownPosition})(${JSON.stringify(root)})`);
// Waits until the step the stepper in root shows passes test, a function
// of it that runs in the page; atPosition until it is p; slideTo moves it
// there by its slider first.
export const untilPosition = (page, root, test) =>
    page.waitForFunction(`(${test})((${shownPosition})(${JSON.stringify(root)}))`);
export const atPosition = (page, root, p) => untilPosition(page, root, `(q) => q === ${Number(p)}`);
// Whether the stepper in root plays, as its play button says (Pause while
// it plays); untilPlaying waits until it does or does not.
const playButton = (root) => `${root} .stepper-controls button:nth-of-type(2)`;
export const isPlaying = async (page, root) =>
    /Pause/.test(await page.locator(playButton(root)).textContent());
export const untilPlaying = (page, root, playing) => page.waitForFunction(
    ([b, p]) => /Pause/.test(document.querySelector(b).textContent) === p,
    [playButton(root), playing]);
export async function slideTo(page, root, p) {
  await page.locator(`${root} input[type="range"]`).fill(String(p));
  await atPosition(page, root, p);
}

// Every cell of the table in the box (a selector) that scrolls it, as a
// reader finds it by bringing the box into view and scrolling it, which
// draws only the cells that show: for each, in row-major order, what its
// words (its accessible name) say, { text (its value, · where
// never reached, else empty), count (the times computed, if any), marks
// (written, on-stack, current, path, chosen, unreached: those its words
// name), adds (the byte it adds to the subsequence), words }, and with
// colours the background and ring painted on its square, each
// rgb(r, g, b); and the
// headers' texts, rows and columns, the empty prefix's first. The box is
// scrolled back where it was; a cell never drawn, drawn other than under
// its column's header and beside its row's, or out of the table's order in
// the document, fails.
export async function gridTable(page, boxSelector, {colours = false} = {}) {
  const read = await page.locator(boxSelector).evaluate(async (box, colours) => {
    const table = box.querySelector('[role="table"]');
    const [rows, columns] =
        ['aria-rowcount', 'aria-colcount'].map((name) => Number(table.getAttribute(name)) - 1);
    const cells = new Array(rows * columns).fill(null);
    const [rowHeads, columnHeads] = [new Array(rows).fill(null), new Array(columns).fill(null)];
    const index = (e) => Number(e.getAttribute('aria-colindex')) - 2;
    // Each cell drawn where a reader looks for it: below its column's
    // header, beside its row's.
    const misplaced = [];
    const disordered = [];
    // A header's texts as they are drawn, apart: a character over its
    // byte reads "é C3".
    const seen = (e) => {
      const parts = [];
      const walker = document.createTreeWalker(e, NodeFilter.SHOW_TEXT);
      for (let node = walker.nextNode(); node; node = walker.nextNode())
        parts.push(node.textContent);
      return parts.join(' ');
    };
    // What a cell's words say, as gridTable returns it; words that do not
    // name the cell, or say neither a value nor its absence, fail.
    const said = (words, i, j) => {
      const rest = words.startsWith(`[${i}][${j}]: `) ? words.slice(`[${i}][${j}]: `.length) : '';
      const value = rest.match(/^(-?\d+), computed ([\d,]+) times?\b/);
      if (!value && !/^(never reached|not written yet)\b/.test(rest))
        throw new Error(`cell [${i}][${j}] says "${words}"`);
      const parts = rest.split('; ');
      const marks = [
        value && 'written', parts.includes('its call is open') && 'on-stack',
        parts.includes('the cell of the step just made') && 'current',
        parts.includes('on the traced path') && 'path',
        parts.includes('the cell chosen') && 'chosen',
        rest.startsWith('never reached') && 'unreached'
      ];
      const adds =
          parts.map((part) => part.match(/^the subsequence takes (.+) here$/)).find(Boolean);
      return {
        text: value                          ? value[1] :
            rest.startsWith('never reached') ? '·' :
                                               '',
        count: value && value[2] !== '0' ? value[2].replace(/,/g, '') : '',
        marks: marks.filter(Boolean).join(' '),
        adds: adds?.[1]
      };
    };
    // The colours painted on a cell's square, box, half way down: its
    // background, in its left margin clear of its marks' rings and its
    // texts, and its ring, 1.5 px in from its left edge, where the current
    // cell's outline is.
    const canvas = table.querySelector('canvas');
    let pixels = null;
    const painted = (box) => {
      pixels ??= (() => {
        const copy = new OffscreenCanvas(canvas.width, canvas.height).getContext('2d');
        copy.drawImage(canvas, 0, 0);
        const at = canvas.getBoundingClientRect();
        return {
          at,
          scale: canvas.width / at.width,
          data: copy.getImageData(0, 0, canvas.width, canvas.height).data
        };
      })();
      const { at, scale, data } = pixels;
      const y = Math.floor((box.top + box.height / 2 - at.top) * scale);
      const colour = (dx) => {
        const k = 4 * (y * canvas.width + Math.floor((box.left + dx - at.left) * scale));
        return `rgb(${data[k]}, ${data[k + 1]}, ${data[k + 2]})`;
      };
      return { background: colour(4.5), ring: colour(1.5) };
    };
    const take = () => {
      pixels = null;
      const lefts = new Map();
      for (const th of table.querySelectorAll('[role="columnheader"]:not(.grid-corner)')) {
        columnHeads[index(th)] = seen(th);
        lefts.set(index(th), th.getBoundingClientRect().left);
      }
      // The rows and cells in the document in the table's order, as a
      // screen reader walks them.
      const increasing = (elements, name) => elements.every(
          (e, k) =>
              k === 0 || Number(e.getAttribute(name)) > Number(elements[k - 1].getAttribute(name)));
      const rowsNow = [...table.querySelectorAll('[role="row"]')];
      if (!increasing(rowsNow, 'aria-rowindex'))
        disordered.push(`rows ${rowsNow.map((r) => r.getAttribute('aria-rowindex')).join(',')}`);
      // Within a row, in document order: a screen reader walks through
      // any element without a role between the row and its cells.
      for (const row of rowsNow)
        if (!increasing([...row.querySelectorAll('[aria-colindex]')], 'aria-colindex'))
          disordered.push(`row ${row.getAttribute('aria-rowindex')}'s cells`);
      for (const row of table.querySelectorAll('[role="row"]:not([aria-rowindex="1"])')) {
        const i = Number(row.getAttribute('aria-rowindex')) - 2;
        const head = row.querySelector('[role="rowheader"]');
        rowHeads[i] = seen(head);
        const top = head.getBoundingClientRect().top;
        for (const td of row.querySelectorAll('[role="cell"]')) {
          const j = index(td);
          const box = td.getBoundingClientRect();
          if (Math.abs(box.top - top) >= 1 || !lefts.has(j) ||
              Math.abs(box.left - lefts.get(j)) >= 1)
            misplaced.push(`[${i}][${j}]`);
          cells[i * columns + j] = {
            ...said(td.getAttribute('aria-label'), i, j),
            words: td.getAttribute('aria-label'),
            ...(colours && painted(box))
          };
        }
      }
    };
    // Each scroll is drawn by the box's scroll event, or, the first time it
    // shows, its resize: waits, frame by frame, for the cells at the top
    // left and the bottom right of what shows.
    const frame = () => new Promise(requestAnimationFrame);
    const size = table.querySelector('.grid-head').getBoundingClientRect().height;
    const has = (i, j) => table.querySelector(
        `[role="row"][aria-rowindex="${i + 2}"] [role="cell"][aria-colindex="${j + 2}"]`);
    const drawn = async () => {
      const first = (at) => Math.max(0, Math.floor(at / size) - 1);
      const last = (at, length, count) => Math.min(count - 1, Math.ceil((at + length) / size) - 2);
      while (!has(first(box.scrollTop), first(box.scrollLeft)) ||
             !has(
                 last(box.scrollTop, box.clientHeight, rows),
                 last(box.scrollLeft, box.clientWidth, columns)))
        await frame();
    };
    box.scrollIntoView({ block: 'nearest' });
    const [left, top] = [box.scrollLeft, box.scrollTop];
    const stride = (length) => Math.max(size, length / 2);
    for (let y = 0; y < box.scrollHeight; y += stride(box.clientHeight))
      for (let x = 0; x < box.scrollWidth; x += stride(box.clientWidth)) {
        box.scrollTo(x, y);
        await drawn();
        take();
      }
    box.scrollTo(left, top);
    await drawn();
    return {
      rows: rowHeads,
      columns: columnHeads,
      cells,
      missing: cells.indexOf(null),
      misplaced: [...new Set(misplaced)],
      disordered
    };
  }, colours);
  if (read.missing >= 0)
    throw new Error(`${boxSelector}: cell ${
        read.missing} of the table never drawn while its box scrolled over it`);
  if (read.disordered.length)
    throw new Error(`${boxSelector}: in the document out of the table's order: ${
        read.disordered.slice(0, 3).join('; ')}`);
  if (read.misplaced.length)
    throw new Error(`${boxSelector}: cells not below their column's header or beside their row's: ${
        read.misplaced.slice(0, 5).join(', ')}`);
  return read;
}

// The table of the stepper in root, read as gridTable reads one.
export const stepperTable = (page, root, options) =>
    gridTable(page, `${root} .steps-table-box`, options);

// The selector of cell [i][j] of a table, where it is drawn; and that
// cell of the table of the stepper in root.
export const cellSelector = (i, j) =>
    `[role="row"][aria-rowindex="${i + 2}"] [role="cell"][aria-colindex="${j + 2}"]`;
export const stepperCell = (page, root, i, j) => page.locator(`${root} ${cellSelector(i, j)}`);

// A stepper's call tree as a reader reads it, its box scrolled from top to
// bottom half a view at a time (the rows not near the view are not drawn): each
// treeitem whose row showed whole in the box, in the order they stand, with
// its words, state and place in its set, and where its row stands in the
// box (top, for scrollToItem). The box's scroll is put back after.
export async function treeItems(page, root) {
  return page.locator(`${root} .tree-scroll`).evaluate(async (box) => {
    const tree = box.querySelector('[role="tree"]');
    if (tree.hidden) return [];
    const frame = () => new Promise((done) => requestAnimationFrame(() => done()));
    const was = [box.scrollTop, box.scrollLeft];
    const found = new Map();
    for (let top = 0;; top += Math.max(1, box.clientHeight / 2)) {
      box.scrollTop = top;
      await frame();
      const shown = box.getBoundingClientRect();
      const [upper, lower] =
          [shown.top + box.clientTop, shown.top + box.clientTop + box.clientHeight];
      for (const li of tree.querySelectorAll('[role="treeitem"]')) {
        const row = li.firstElementChild.getBoundingClientRect();
        if (found.has(li.id) || row.top < upper - 1 || row.bottom > lower + 1) continue;
        found.set(li.id, {
          id: li.id,
          top: row.top - upper + box.scrollTop,
          right: row.right - shown.left - box.clientLeft + box.scrollLeft,
          name: document.getElementById(li.getAttribute('aria-labelledby')).textContent,
          visible: li.firstElementChild.textContent,
          toggle: li.querySelector('.tree-toggle').textContent,
          classes: li.className.split(' '),
          level: Number(li.getAttribute('aria-level')),
          expanded: li.getAttribute('aria-expanded'),
          at: Number(li.getAttribute('aria-posinset')),
          of: Number(li.getAttribute('aria-setsize')),
          current: li.getAttribute('aria-current') === 'step',
          tabStop: li.tabIndex === 0,
        });
      }
      if (box.scrollTop + box.clientHeight >= box.scrollHeight - 1) break;
    }
    [box.scrollTop, box.scrollLeft] = was;
    await frame();
    return [...found.values()].sort((a, b) => a.top - b.top);
  });
}

// Scrolls a stepper's call tree box so that the item read at top
// (treeItems) shows, as a reader scrolls to it; returns its locator.
export async function scrollToItem(page, root, item) {
  await page.locator(`${root} .tree-scroll`).evaluate(async (box, top) => {
    box.scrollTop = Math.max(0, top - box.clientHeight / 2);
    await new Promise((done) => requestAnimationFrame(() => done()));
  }, item.top);
  return page.locator(`[id="${item.id}"]`);
}
