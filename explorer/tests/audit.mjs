// Lighthouse's audit of the page, served over HTTP from this machine (a
// page opened from the file system is not what a first visit loads), in
// the mobile profile that Lighthouse uses by default: its four scores, 0 to
// 100. As a script, `node audit.mjs PAGE_DIR` prints them; the browser
// tests import it. CHROMIUM names the browser; PLAYWRIGHT the
// playwright-core module, beside which the lockfile put Lighthouse.
import {readFile} from 'node:fs/promises';
import {createServer} from 'node:http';
import {dirname, extname, join, normalize} from 'node:path';
import {pathToFileURL} from 'node:url';

const modules = dirname(dirname(process.env.PLAYWRIGHT));
const types = {
  '.html': 'text/html',
  '.js': 'text/javascript',
  '.css': 'text/css',
  '.map': 'application/json'
};

// Serves the files of folder on a free port of 127.0.0.1; resolves with
// the server, its address in server.url.
function serve(folder) {
  const server = createServer(async (request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://host').pathname));
    try {
      const body = await readFile(join(folder, path === '/' ? 'index.html' : path));
      response.writeHead(
          200, { 'content-type': types[extname(path) || '.html'] ?? 'application/octet-stream' });
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  return new Promise(
      (resolve) => server.listen(0, '127.0.0.1', () => resolve(Object.assign(server, {
                                                   url: `http://127.0.0.1:${server.address().port}/`
                                                 }))));
}

// When, in ms of the run as it was (not as Lighthouse's model of a slow
// phone has it) and from the start of its navigation, the page first
// painted and the renderer asked for the file named. Lighthouse rounds its
// metrics to the ms and times requests from the first one, so both are
// taken from their timestamps, in µs on the same clock.
function loadedAfterPaint(lhr, name) {
  const metrics = lhr.audits.metrics.details.items[0];
  const requests = lhr.audits['network-requests'].details;
  const request = requests.items.find((r) => new URL(r.url).pathname.endsWith(`/${name}`));
  const since = (ts) => (ts - metrics.observedTimeOriginTs) / 1000;
  return {
    paintedAt: since(metrics.observedFirstContentfulPaintTs),
    askedAt:
        request && since(requests.debugData.networkStartTimeTs + 1000 * request.rendererStartTime)
  };
}

// Returns, for the page in folder, { scores, problems, metrics }: the
// scores { performance, accessibility, 'best-practices', seo }; the
// problems Lighthouse found in each category but performance, the audits
// that scored under 1, by their titles; and the metrics, the paints and
// the layout shift, with when core.js was asked for.
export async function audit(folder) {
  const { default: lighthouse } =
      await import(pathToFileURL(join(modules, 'lighthouse/core/index.js')));
  const chromeLauncher =
      await import(pathToFileURL(join(modules, 'chrome-launcher/dist/index.js')));
  const server = await serve(folder);
  const flags = [
    '--headless=new', '--disable-gpu', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--no-first-run'
  ];
  if (process.getuid?.() === 0)
    flags.push('--no-sandbox');  // Chromium won't start as root without it
  const chrome =
      await chromeLauncher.launch({ chromePath: process.env.CHROMIUM, chromeFlags: flags });
  try {
    const { lhr } =
        await lighthouse(server.url, { port: chrome.port, output: 'json', logLevel: 'error' });
    const scores = Object.fromEntries(
        Object.entries(lhr.categories).map(([name, c]) => [name, Math.round(100 * c.score)]));
    const problems = {};
    for (const [name, category] of Object.entries(lhr.categories)) {
      if (name === 'performance') continue;
      problems[name] =
          category.auditRefs.map((ref) => lhr.audits[ref.id])
              .filter(
                  (a) => a.score !== null && a.score < 1 && a.scoreDisplayMode !== 'informative')
              .map((a) => a.title);
    }
    return {
      scores,
      problems,
      metrics: {
        firstPaint: lhr.audits['first-contentful-paint'].displayValue,
        largestPaint: lhr.audits['largest-contentful-paint'].displayValue,
        layoutShift: lhr.audits['cumulative-layout-shift'].numericValue,
        ...loadedAfterPaint(lhr, 'core.js')
      }
    };
  } finally {
    await chrome.kill();
    server.close();
  }
}

// As a script: three audits, one after another, and each score's median,
// as Lighthouse itself advises for a score that varies from run to run.
if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const runs = [];
  for (let k = 0; k < 3; k++) runs.push(await audit(process.argv[2]));
  const median = (values) => values.sort((a, b) => a - b)[1];
  for (const name of Object.keys(runs[0].scores)) {
    const each = runs.map((run) => run.scores[name]);
    console.log(`${name.padEnd(16)} ${median([...each])}  (${each.join(', ')})`);
  }
  const said = (key) => runs.map((run) => run.metrics[key]).join(', ');
  console.log(`first contentful paint ${said('firstPaint')}; largest ${said('largestPaint')}`);
  console.log(`layout shift ${said('layoutShift')}`);
  for (const [name, found] of Object.entries(runs[0].problems))
    if (found.length) console.log(`${name}: ${found.join('; ')}`);
}
