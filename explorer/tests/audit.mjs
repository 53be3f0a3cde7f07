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

// Returns { performance, accessibility, 'best-practices', seo } for the page
// in folder, and the problems Lighthouse found in each category but
// performance: the audits that scored under 1, by their titles.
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
        largestPaint: lhr.audits['largest-contentful-paint'].displayValue
      }
    };
  } finally {
    await chrome.kill();
    server.close();
  }
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const { scores, problems, metrics } = await audit(process.argv[2]);
  for (const [name, score] of Object.entries(scores)) console.log(`${name.padEnd(16)} ${score}`);
  console.log(`first contentful paint ${metrics.firstPaint}, largest ${metrics.largestPaint}`);
  for (const [name, found] of Object.entries(problems))
    if (found.length) console.log(`${name}: ${found.join('; ')}`);
}
