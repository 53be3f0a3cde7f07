// What the explorer's browser tests share: headless Chromium with the page
// opened from the file system, the native oracle, and the page's own
// controls driven as a reader drives them. Each test file calls
// useBrowser() once; every page it opens fails the file on any console error
// or uncaught exception. CTest (browser.explorer) sets:
//   EXPLORER_PAGE  the built page's index.html;
//   ORACLE         the native oracle (oracle.cpp);
//   RECORDER       the native recorder of LCS's writes (recorder.cpp);
//   EXPECTED       the folder of the programs' expected outputs;
//   CHROMIUM       the browser; PLAYWRIGHT the playwright-core module;
//   SCREENSHOTS    where to save screenshots at phone and desktop width.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { after, before } from 'node:test';
import { pathToFileURL } from 'node:url';

export const env = process.env;
const { chromium } = createRequire(import.meta.url)(env.PLAYWRIGHT);
export const pageUrl = pathToFileURL(env.EXPLORER_PAGE).href;
export const hexOf = (buffer) => Buffer.from(buffer).toString('hex');
export const expected = (program) => readFileSync(`${env.EXPECTED}/${program}.expected`);
export const oracle = (...args) => execFileSync(env.ORACLE, args, { maxBuffer: 1 << 26 });
export const oracleJson = (...args) => oracle(...args).toString().trim().split('\n').map((line) => JSON.parse(line));
// The times LCS as compiled natively wrote each cell, row by row.
export const recordedWrites = (x, y) => JSON.parse(execFileSync(env.RECORDER, [x, y])).writes;

let browser;
const problems = []; // console errors and uncaught exceptions, from every page

// Starts the browser before the file's tests and, after them, closes it and
// fails if any page logged an error.
export function useBrowser() {
  before(async () => {
    browser = await chromium.launch({
      executablePath: env.CHROMIUM,
      args: ['--disable-gpu', '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'],
    });
  });
  after(async () => {
    await browser.close();
    assert.deepEqual(problems, [], 'the pages logged errors');
  });
}

// Returns a new page at the address's query, once the page says it is ready.
export async function open(query = '', width = 1280) {
  const page = await browser.newPage({ viewport: { width, height: 900 } });
  page.on('console', (message) => message.type() === 'error' && problems.push(message.text()));
  page.on('pageerror', (error) => problems.push(String(error)));
  await page.goto(pageUrl + query);
  await page.waitForSelector('body[data-ready="true"]');
  return page;
}

export const text = (page, selector) => page.locator(selector).textContent();
export const data = (page, selector, key) => page.locator(selector).getAttribute(`data-${key}`);
// Waits for the LCS run that opening the page at its section starts.
export const firstRun = (page) => page.locator('#lcs-summary[data-counted]').waitFor({ state: 'attached' });

// LCSDemo's strings, read off its expected printout: the header holds Y's
// characters after four spaces, one every two columns, and each row after
// row 0 starts with its character of X.
export function lcsDemoStrings() {
  const lines = expected('LCSDemo').toString('latin1').split('\n');
  return {
    x: lines.slice(2).filter((line) => line !== '').map((line) => line[0]).join(''),
    y: Array.from(lines[0].slice(4)).filter((_, k) => k % 2 === 0).join(''),
  };
}

// Runs LCS on the page for X and Y, typed into the fields, and returns what
// the page shows.
export async function pageLCS(page, x, y) {
  // A run already going (the one a link to the section starts) ends first,
  // so that the result read is this run's.
  await page.waitForFunction(() => !document.getElementById('lcs-run').disabled);
  await page.getByLabel('X, the rows').fill(x);
  await page.getByLabel('Y, the columns').fill(y);
  await page.evaluate(() => (document.getElementById('lcs-summary').dataset.counted = 'pending'));
  await page.getByRole('button', { name: 'Run LCS' }).click();
  await page.waitForFunction(() => document.getElementById('lcs-summary').dataset.counted !== 'pending');
  const cells = await page.locator('#lcs-grid td').evaluateAll((tds) => tds.map((td) => [Number(td.dataset.value), Number(td.dataset.visits), td.classList.contains('unreached')]));
  return {
    value: Number(await data(page, '#lcs-summary', 'value')),
    counted: Number(await data(page, '#lcs-summary', 'counted')),
    cells,
    printout: await data(page, '#lcs-printout', 'bytes'),
  };
}

// Reads the list drawn on the page, links as positions, and PrintNode's line.
export async function pageList(page) {
  return {
    nodes: JSON.parse(await data(page, '#list-drawing', 'nodes')),
    line: await data(page, '#list-line', 'bytes'),
  };
}

export async function listOp(page, op) {
  const [name, a, b] = op.split(':');
  const fill = async (label, value) => value !== undefined && page.getByLabel(label, { exact: true }).fill(value);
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
