// node steps.mjs: what the stepper (the section Watch it run) costs to
// draw, in headless Chromium, on its largest runs, as printed figures: the
// time from pressing Record to the first step drawn, of a step forward, and
// of a jump to a far step by the slider and by the three ways' control,
// each its median and worst over several presses, with its table in the
// middle of the screen, and the machine's load average. Nothing here is
// asserted on a time; the script fails only where the page logged an
// error or did not do what was pressed. EXPLORER_PAGE names the built
// page's index.html, PLAYWRIGHT the playwright-core module, CHROMIUM the
// browser; the stepper's bound is read off the page's facts.json, the
// strings' room off the page's Limits.
import {readFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import {loadavg} from 'node:os';
import {pathToFileURL} from 'node:url';

import {Limits} from '../page/input.js';

const env = process.env;
const require = createRequire(import.meta.url);
const pageUrl = pathToFileURL(env.EXPLORER_PAGE);
const facts = JSON.parse(readFileSync(new URL('../explorer/built/facts.json', pageUrl)));
const derived = JSON.parse(readFileSync(new URL('../explorer/built/derived.json', pageUrl)));
const bound = facts.stepsMaxCalls;
const width = Limits.stringBytes;
const Records = 7;
const Steps = 40;
const Jumps = 15;
// The aims, in ms: a recording ready, and a step drawn within a frame, at
// worst within a few.
const Aims = {
  record: 300,
  step: 16,
  worst: 50
};

const { chromium } = require(env.PLAYWRIGHT);
const browser = await chromium.launch({
  executablePath: env.CHROMIUM,
  args: [
    '--disable-gpu', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--no-first-run'
  ],
});
const problems = [];
const load = [loadavg()];

// The runs measured, found by the page's own count of the plain
// recursion's calls by its rule (its main module, core.js: CallsByRule,
// and CallsByRuleText, exact), on a blank page: the most calls the search
// finds within the bound, from equal strings of each length; the widest
// strings the stepper takes, nearly equal, with the most calls within the
// bound (identical strings make the fewest, n + 1), where any pair of them
// fits; and the widest strings sharing nothing, the most calls of any pair
// of their size, over the bound where they are (the plain recursion then
// not recorded, the two other ways drawn).
const search = await browser.newPage();
search.on('pageerror', (error) => problems.push(`uncaught: ${error}`));
await search.addScriptTag({ content: readFileSync(new URL('core.js', pageUrl), 'utf8') });
const runs = await search.evaluate(async ([bound, width, textBytes, lcsDemo]) => {
  const core =
      await globalThis.createCore({ noInitialRun: true, print: () => {}, printErr: () => {} });
  const encoder = new TextEncoder();
  const withStrings = (x, y, use) => {
    const pointers = [x, y].map((text) => {
      const bytes = encoder.encode(text);
      const pointer = core._malloc(bytes.length + 1);
      core.HEAPU8.set(bytes, pointer);
      core.HEAPU8[pointer + bytes.length] = 0;
      return pointer;
    });
    const result = use(...pointers);
    pointers.forEach((pointer) => core._free(pointer));
    return result;
  };
  // A double, exact below 2^53: near the bound, and above it, far enough.
  const calls = (x, y) => withStrings(x, y, (px, py) => core._CallsByRule(px, py));
  const exactly = (x, y) => withStrings(x, y, (px, py) => {
    const out = core._malloc(textBytes);
    const digits = core._CallsByRuleText(px, py, out);
    const text = new TextDecoder().decode(core.HEAPU8.slice(out, out + digits));
    core._free(out);
    return text;
  });
  // A climb to the most calls within the bound from x and y: each move
  // changes one byte of either string to another of Letters or, where
  // grow, adds one at its end (up to width bytes), and is the move that
  // makes the most calls within the bound; it stops where none makes more.
  const Letters = 'ABCD';
  const climb = (x, y, grow) => {
    let best = { x, y, calls: calls(x, y) };
    for (;;) {
      let next = best;
      const consider = (nx, ny) => {
        const made = calls(nx, ny);
        if (made <= bound && made > next.calls) next = { x: nx, y: ny, calls: made };
      };
      for (const [k, s] of [best.x, best.y].entries()) {
        const put = (t) => (k ? consider(best.x, t) : consider(t, best.y));
        for (let at = 0; at < s.length; at++)
          for (const letter of Letters)
            if (letter !== s[at]) put(s.slice(0, at) + letter + s.slice(at + 1));
        if (grow && s.length < width)
          for (const letter of Letters) put(s + letter);
      }
      if (next === best) return best;
      best = next;
    }
  };
  const runs = [{...lcsDemo, what: "LCSDemo's own run, whole, as the page opens on it" }];
  let most = null;
  for (let n = 1; n <= width && most?.calls !== bound; n++) {
    const found = climb('A'.repeat(n), 'A'.repeat(n), true);
    if (found.calls > (most?.calls ?? -1)) most = found;
  }
  if (most.calls > 0)
    runs.push({...most, what: 'the most calls within the bound the search found' });
  const same = 'A'.repeat(width);
  if (calls(same, same) <= bound)
    runs.push({
      ...climb(same, same, false),
      what: `${width} by ${width} bytes, nearly equal, within the bound`
    });
  const apart = ['A'.repeat(width), 'B'.repeat(width)];
  if (calls(...apart) > bound)
    runs.push({
      x: apart[0],
      y: apart[1],
      what: `${width} by ${width} bytes sharing nothing, over the bound`
    });
  return runs.map((run) => ({...run, calls: exactly(run.x, run.y) }));
}, [bound, width, facts.callsTextBytes, derived.lcsDemo]);
await search.close();

// Opens the page at the stepper, ready, with the timing helper: timed(act)
// runs act at the start of an animation frame and resolves with { shown
// (act's own time: the page's handlers, and the layouts they force), drawn
// (to the end of that frame's rendering: style, layout and paint on the
// main thread, once a task queued at its start has run) }, in ms.
// The stepper's section set up, as it tells a screen reader: no longer
// aria-busy.
const stepsReady = (page) => page.locator('#steps:not([aria-busy])').waitFor({ state: 'attached' });

async function openSteps() {
  const page = await browser.newPage({ viewport: { width: 1280, height: 900 } });
  page.on('console', (message) => message.type() === 'error' && problems.push(message.text()));
  page.on('pageerror', (error) => problems.push(`uncaught: ${error}`));
  await page.goto(pageUrl.href + '?section=steps');
  await stepsReady(page);
  await page.evaluate(() => {
    window.timed = (act) =>
        new Promise((resolve, reject) => requestAnimationFrame(() => {
                      const started = performance.now();
                      try {
                        act();
                      } catch (error) {
                        return reject(error);
                      }
                      const shown = performance.now() - started;
                      setTimeout(() => resolve({ shown, drawn: performance.now() - started }));
                    }));
  });
  return page;
}

// The renderers' resident memory, in MB: this browser's processes that
// draw pages, as it lists them, each read off /proc.
async function rendererMB() {
  const session = await browser.newBrowserCDPSession();
  const { processInfo } = await session.send('SystemInfo.getProcessInfo');
  await session.detach();
  let kB = 0;
  for (const { type, id } of processInfo.filter((info) => info.type === 'renderer')) {
    try {
      kB += Number(readFileSync(`/proc/${id}/status`, 'utf8').match(/^VmRSS:\s+(\d+)/m)[1]);
    } catch {
      problems.push(`no memory figure for the ${type} process ${id}`);
    }
  }
  return kB / 1024;
}

// Plays the stepper in root at its fastest speed for a while from the
// middle of its run: the steps a second it reached, by the page's clock.
const playback = (page, root) => page.locator(root).evaluate(async (r) => {
  const select = r.querySelector(':scope > .stepper-controls select');
  select.value = [...select.options].at(-1).value;
  select.dispatchEvent(new Event('change'));
  const play = r.querySelectorAll(':scope > .stepper-controls button')[1];
  const slider = r.querySelector(':scope > .stepper-controls input[type="range"]');
  const playing = () => play.textContent.includes('Pause');
  const frame = () => new Promise((resolve) => requestAnimationFrame(resolve));
  play.click();
  await frame();
  const [p0, t0] = [Number(slider.value), performance.now()];
  while (performance.now() - t0 < 2000 && playing()) await frame();
  const [p1, t1] = [Number(slider.value), performance.now()];
  if (playing()) play.click();
  return { asked: Number(select.value), reached: ((p1 - p0) * 1000) / (t1 - t0) };
});

// Presses Record: the recording and the three ways' first steps drawn (the
// status line aria-busy from the press until then), with the time the
// module took to record (the page's own figure, in its words) and the
// longest task on the main thread meanwhile (0 where none took 50 ms, the
// least the browser reports). The work after the recording is done in
// slices, so "shown" is the time till the steps are recorded.
const record = (page) => page.evaluate(async () => {
  const message = document.getElementById('steps-message');
  const tasks = [0];
  const longTasks = new PerformanceObserver(
      (list) => tasks.push(...list.getEntries().map((entry) => entry.duration)));
  longTasks.observe({ type: 'longtask' });
  const time = await new Promise(
      (resolve) => requestAnimationFrame(() => {
        const started = performance.now();
        const recorded = new MutationObserver(() => {
          if (message.hasAttribute('aria-busy')) return;
          recorded.disconnect();
          const shown = performance.now() - started;
          setTimeout(() => resolve({ shown, drawn: performance.now() - started }));
        });
        recorded.observe(message, { attributes: true, attributeFilter: ['aria-busy'] });
        document.querySelector('#steps-form button[type="submit"]').click();
      }));
  tasks.push(...longTasks.takeRecords().map((entry) => entry.duration));
  longTasks.disconnect();
  return {
    ...time,
    module: Number(message.textContent.match(/ in ([\d,]+) ms\.$/)?.[1].replace(/,/g, '') ?? NaN),
    longest: Math.max(...tasks)
  };
});

// Moves the stepper in root to each of the positions in turn, by its Step
// forward button or, with slide, by its slider as a drag moves it; its
// words then say where it is, "Step p of n: ..." (the control of the three
// ways, "p of n calls or cells filled: ..."). The table watched, a
// selector, is scrolled to the middle of the screen first, as a reader
// watching it has it, so that each frame draws what it shows.
const moves = (page, root, positions, slide, watched) =>
    page.locator(root).evaluate(async (r, [wanted, slide, watched]) => {
      const slider = r.querySelector(':scope > .stepper-controls input[type="range"]');
      const forward = r.querySelectorAll(':scope > .stepper-controls button')[2];
      document.querySelector(watched).scrollIntoView({ block: 'center' });
      for (let k = 0; k < 2; k++) await new Promise((done) => requestAnimationFrame(done));
      const times = [];
      for (const p of wanted) {
        times.push(await window.timed(() => {
          if (slide) {
            slider.value = String(p);
            slider.dispatchEvent(new Event('input', { bubbles: true }));
          } else forward.click();
          const said = r.querySelector(':scope > .stepper-where').textContent;
          const at = `${p.toLocaleString('en-US')} of `;
          if (!said.startsWith(`Step ${at}`) && !said.startsWith(at))
            throw new Error(`at "${said.slice(0, 30)}", not step ${p}`);
        }));
      }
      return times;
    }, [positions, slide, watched]);

const count = (page, root) => page.locator(`${root} > .stepper-controls input[type="range"]`)
                                  .evaluate((slider) => Number(slider.max));
async function slideTo(page, root, p) {
  await page.locator(`${root} > .stepper-controls input[type="range"]`).fill(String(p));
  await page.waitForFunction(
      ([r, q]) => document.querySelector(r)
                      .querySelector(':scope > .stepper-where')
                      .textContent.startsWith(`Step ${q.toLocaleString('en-US')} of `),
      [root, p]);
}
// Far steps, alternately near either end of a run of n steps.
const farSteps = (n) => Array.from(
    { length: Jumps }, (_, k) => (k % 2 ? Math.floor(n / 10) + k : n - Math.floor(n / 10) - k));

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const thousands = (n) => n.toLocaleString('en-US');
const figure = (values) =>
    `${median(values).toFixed(1).padStart(6)} ${Math.max(...values).toFixed(1).padStart(6)}`;
const line = (what, times, aim, worst) => {
  const drawn = times.map((t) => t.drawn);
  const verdict = (value, most) => `${value <= most ? 'met' : 'not met'} (${most} ms)`;
  return `  ${what.padEnd(40)} ${figure(times.map((t) => t.shown))}   ${figure(drawn)}` +
      (aim ? `   ${verdict(median(drawn), aim)}` : '') +
      (worst ? `, worst ${verdict(Math.max(...drawn), worst)}` : '');
};

// The renderer's memory with the page open at another section, then once
// the stepper has recorded the run it opens on, LCSDemo's whole run.
const memory = await (async () => {
  const page = await browser.newPage({ viewport: { width: 1280, height: 900 } });
  page.on('pageerror', (error) => problems.push(`uncaught: ${error}`));
  await page.goto(pageUrl.href + '?section=programs');
  await page.waitForSelector('body:not([aria-busy])');
  const before = await rendererMB();
  await page.getByRole('tab', { name: 'Watch it run' }).click();
  await stepsReady(page);
  await page.evaluate(
      () => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve))));
  const after = await rendererMB();
  await page.close();
  return { before, after };
})();

const report = [];
for (const run of runs) {
  const page = await openSteps();
  await page.locator('#steps-x').fill(run.x);
  await page.locator('#steps-y').fill(run.y);
  const recorded = [];
  for (let k = 0; k < Records; k++) recorded.push(await record(page));
  const nodes = await page.evaluate(() => document.getElementsByTagName('*').length);
  const main = '#steps-main';
  const plain = await page.locator(main).isVisible();
  const shown = await page.locator('#steps-message').textContent();
  const said = shown.match(/([\d,]+) calls?/)[1].replace(/,/g, '');
  if (said !== run.calls)
    throw new Error(`the page says ${said} calls on ${run.x} and ${run.y}, the rule ${run.calls}`);
  const ways = {};
  for (const way of ['plain', 'memoised', 'rows'])
    if (await page.locator(`#steps-way-${way}`).isVisible())
      ways[way] = await count(page, `#steps-way-${way}`);
  // The stepper timed: the main one, or where the plain recursion is not
  // recorded, the memoised way's; each with its call tree.
  const [root, name] = plain ? [main, "LCS's run"] : ['#steps-way-memoised', 'memoised'];
  const n = await count(page, root);
  const from = Math.floor(n / 2);
  await slideTo(page, root, from);
  const table = `${root} .steps-table-box`;
  const stepped =
      await moves(page, root, Array.from({ length: Steps }, (_, k) => from + k + 1), false, table);
  const jumped = await moves(page, root, farSteps(n), true, table);
  const together = '#steps-ways-together';
  const all = await moves(
      page, together, farSteps(await count(page, together)), true,
      '#steps-way-plain .steps-table-box');
  await slideTo(page, root, from);
  const played = await playback(page, root);
  await page.close();
  const sizes = Object.entries(ways).map(([way, steps]) => `${way} ${thousands(steps)}`).join(', ');
  report.push(
      `${run.what}: X ${JSON.stringify(run.x)} (${run.x.length} bytes), Y ${
          JSON.stringify(run.y)} (${run.y.length} bytes);`,
      `  ${thousands(BigInt(run.calls))} calls by the rule; steps: ${sizes}${
          plain ? '' : ' (the plain recursion over the bound)'}.`,
      `  ${''.padEnd(40)} ${'shown, median worst'.padStart(13)}   ${
                                                              'drawn, median worst'.padStart(13)}`,
      line(`Record to the first steps, ×${Records}`, recorded, Aims.record),
      `  ${'  of which the module recorded'.padEnd(40)} ${
          recorded.every((t) => Number.isFinite(t.module)) ?
              figure(recorded.map((t) => t.module)) :
              '  (the page says so only of a run it steps)'}`,
      `  ${'  the longest task meanwhile'.padEnd(40)} ${
          figure(recorded.map((t) => t.longest))}   (aim under 50 ms; 0: none of 50)`,
      line(`Step forward (${name}), ×${Steps}`, stepped, Aims.step, Aims.worst),
      line(`Slider to a far step (${name}), ×${Jumps}`, jumped, Aims.step, Aims.worst),
      line(`The three ways' slider, ×${Jumps}`, all, Aims.step, Aims.worst),
      `  Play at ${played.asked} steps/s reached ${
          played.reached.toFixed(0)} steps/s; DOM elements after the recordings: ${
          thousands(nodes)} (aim under 5,000).`,
      '');
}
await browser.close();
load.push(loadavg());
if (problems.length) {
  console.error(`The page logged errors, so its figures are not given:\n${problems.join('\n')}`);
  process.exit(1);
}
const average = (l) => l.map((v) => v.toFixed(2)).join(' ');
console.log(`The stepper in headless Chromium, the bound ${
    thousands(bound)} calls, strings of up to ${width} bytes; times in ms.`);
console.log(
    'A press is timed from the start of an animation frame: ' +
    `"shown" is the page's handling of it (with the`);
console.log(
    `layouts it forces), "drawn" that and the frame's style, layout and paint. ` +
    'Aims, on the median drawn:');
console.log(
    `the first steps within ${Aims.record} ms of Record; a step, a jump and the three ways' ` +
    `control within ${Aims.step} ms, the worst within ${Aims.worst}.`);
console.log(`Load average (1, 5, 15 min) ${average(load[0])} before, ${average(load[1])} after.`);
console.log(`The renderer's resident memory: ${memory.before.toFixed(0)} MB at another section, ${
    memory.after.toFixed(0)} MB once LCSDemo's whole run is recorded, ${
    (memory.after - memory.before).toFixed(0)} MB more (aim under 150).\n`);
console.log(report.join('\n'));
