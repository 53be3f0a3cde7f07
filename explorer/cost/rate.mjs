// node rate.mjs MODULE X Y: calls into LCS per second in the WebAssembly
// module the explorer's worker runs (lcs_module.js), in headless Chromium,
// the engine the page runs in, for LCS from the full lengths of X and Y: the
// best of three rounds of repeated runs, after one to warm up (and let the
// engine compile the module fully), as rate.cpp measures. The calls are
// those the module counts as it runs. PLAYWRIGHT names the playwright-core
// module, CHROMIUM the browser.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';

const [modulePath, x, y] = process.argv.slice(2);
const { chromium } = createRequire(import.meta.url)(process.env.PLAYWRIGHT);
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM,
  args: ['--disable-gpu', '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'],
});
const page = await browser.newPage();
await page.addScriptTag({ content: readFileSync(modulePath, 'utf8') });
await page.addScriptTag({ content: readFileSync(new URL('../page/heap.js', import.meta.url), 'utf8') });
const best = await page.evaluate(async ([x, y]) => {
  const module = await createLCS({ noInitialRun: true, onProgress: () => {} });
  const encoder = new TextEncoder();
  const [bx, by] = [encoder.encode(x), encoder.encode(y)];
  const [px, py] = [cString(module, bx), cString(module, by)];
  const table = module._NewTable(bx.length + 1, by.length + 1, 0);
  const counted = module._malloc(8);
  // Returns the calls per second over runs of at least least seconds.
  const rate = (least) => {
    let calls = 0;
    let seconds = 0;
    const start = performance.now();
    while (seconds < least) {
      module._RunLCS(px, py, bx.length, by.length, table, counted);
      calls += module.HEAPF64[counted >> 3];
      seconds = (performance.now() - start) / 1000;
    }
    return calls / seconds;
  };
  rate(0.2);
  return Math.max(rate(0.3), rate(0.3), rate(0.3));
}, [x, y]);
await browser.close();
console.log(best.toFixed(0));
