// node rate.mjs ROUNDS RATE MODULE X Y [X Y]...: calls into LCS per second
// for each pair of strings X and Y, natively (the program RATE) and in the
// WebAssembly module the explorer's worker runs (MODULE, lcs_module.js) in
// headless Chromium, the engine the page runs in, for LCS from the full
// lengths of X and Y. The two are timed in turn, ROUNDS times a pair, the
// first of each round alternating, so that a change in the machine's load
// falls on both alike; each timing is runs for at least 0.3 s after 0.1 s
// of them to warm up, as rate.cpp times. Prints each pair's median rates,
// the median of the rounds' ratios of page time to native time and their
// spread, and whether the median meets the aim. The page's calls are those
// its module counts as it runs. PLAYWRIGHT names the playwright-core
// module, CHROMIUM the browser.
import {execFileSync} from 'node:child_process';
import {readFileSync} from 'node:fs';
import {createRequire} from 'node:module';

// The aim: the page's time at most this many times native time, about
// WebAssembly's published mean slowdown against native code in Chromium.
const aim = 1.5;
const [roundsArgument, ratePath, modulePath, ...strings] = process.argv.slice(2);
const rounds = Number(roundsArgument);
const pairs = [];
for (let k = 0; k + 1 < strings.length; k += 2) pairs.push([strings[k], strings[k + 1]]);

const { chromium } = createRequire(import.meta.url)(process.env.PLAYWRIGHT);
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM,
  args: [
    '--disable-gpu', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--no-first-run'
  ],
});
const page = await browser.newPage();
await page.addScriptTag({ content: readFileSync(modulePath, 'utf8') });
// The page's heap helpers, an ES module of plain functions: with its
// exports made plain declarations, it runs as a classic script on this
// blank page, its functions then global.
await page.addScriptTag({
  content:
      readFileSync(new URL('../page/heap.js', import.meta.url), 'utf8').replace(/^export /gm, '')
});
await page.evaluate(async () => {
  const module = await globalThis.createLCS({ noInitialRun: true, onProgress: () => {} });
  const encoder = new TextEncoder();
  const counted = module._malloc(8);
  // Returns the calls per second over runs of at least least seconds.
  const rate = (run, least) => {
    let calls = 0;
    let seconds = 0;
    const start = performance.now();
    while (seconds < least) {
      run();
      calls += module.HEAPF64[counted >> 3];
      seconds = (performance.now() - start) / 1000;
    }
    return calls / seconds;
  };
  window.pageRate = (x, y) => {
    const [bx, by] = [encoder.encode(x), encoder.encode(y)];
    const [px, py] = [globalThis.cString(module, bx), globalThis.cString(module, by)];
    const table = module._NewTable(bx.length + 1, by.length + 1, 0);
    const run = () => module._RunLCS(px, py, bx.length, by.length, table, counted);
    rate(run, 0.1);
    const measured = rate(run, 0.3);
    module._FreeTable(table);
    module._free(px);
    module._free(py);
    return measured;
  };
});

const native = (x, y) => Number(execFileSync(ratePath, [x, y], { encoding: 'utf8' }));
const wasm = (x, y) => page.evaluate(([x, y]) => window.pageRate(x, y), [x, y]);
const measured = pairs.map(() => ({ native: [], page: [], ratios: [] }));
for (let round = 0; round < rounds; round++) {
  for (const [k, [x, y]] of pairs.entries()) {
    let n, w;
    if (round % 2 === 0) {
      n = native(x, y);
      w = await wasm(x, y);
    } else {
      w = await wasm(x, y);
      n = native(x, y);
    }
    measured[k].native.push(n);
    measured[k].page.push(w);
    measured[k].ratios.push(n / w);
  }
}
await browser.close();

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const pad = (text, width) => String(text).padStart(width);
console.log(`Native and page code timed in turn in ${
    rounds} rounds; each rate is the median of its rounds.`);
console.log(
    `ratio: page time / native time (native calls/s over page calls/s), the median of the rounds'`);
console.log(`ratios; spread: the least and the greatest of them; the aim, ratio <= ${
    aim}, is judged on the median.`);
console.log(`${'strings'.padEnd(34)} ${pad('native calls/s', 14)} ${pad('page calls/s', 14)} ${
    pad('ratio', 6)} ${pad('spread', 11)}  aim ${aim}`);
let underOne = false;
for (const [k, [x, y]] of pairs.entries()) {
  const { native: n, page: w, ratios } = measured[k];
  const ratio = median(ratios);
  const [least, most] = [Math.min(...ratios), Math.max(...ratios)];
  const shown = [ratio, least].some((value) => Number(value.toFixed(2)) < 1);
  underOne ||= shown;
  console.log(
      `${`"${x}" "${y}"`.padEnd(34)} ${pad(median(n).toFixed(0), 14)} ${
          pad(median(w).toFixed(0), 14)} ` +
      `${pad(ratio.toFixed(2), 6)} ${pad(`${least.toFixed(2)}-${most.toFixed(2)}`, 11)}  ` +
      `${ratio <= aim ? 'met' : 'not met'}${shown ? ' *' : ''}`);
}
if (underOne)
  console.log(
      '* under 1, the page faster than native code: that can only ' +
      'be noise, the machine\'s load changing between the timings.');
