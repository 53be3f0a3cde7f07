// The command StrykerJS runs for each mutant of the page's browser-tested
// modules (browser.config.json), in its sandbox: the page's script bundled
// again from the sandbox's explorer/page, with esbuild as the page's build
// bundles it, into a copy of the built page, and the browser tests named
// run on that copy. The mutant to switch on reaches the bundle as a global
// set before it runs, since the page has no process.env to read it from.
// The first failing test ends the run: the mutant is killed then.
// Set by the build (page_browser_mutation):
//   PAGE_DIRECTORY  the built page; its built/ facts beside it, as in the
//                   page's tree; ESBUILD; BUNDLING the page's esbuild flags,
//                   one a line (bundling.txt in the page's tree);
//   the browser tests' own variables (browser.mjs), but EXPLORER_PAGE;
// and, per module, by the one who runs it:
//   MUTATION_TESTS  the test files, by NAME, separated by spaces;
//   MUTATION_PATTERN  a pattern the tests' names must match (optional).
import {execFileSync, spawn} from 'node:child_process';
import {cpSync, mkdtempSync, readFileSync, rmSync, symlinkSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';

const env = process.env;
const mutant = env.__STRYKER_ACTIVE_MUTANT__;
const scratch = mkdtempSync(path.join(tmpdir(), 'page-mutant-'));
const page = path.join(scratch, 'page');
cpSync(env.PAGE_DIRECTORY, page, { recursive: true });
const built = path.join(path.dirname(env.PAGE_DIRECTORY), 'explorer');
symlinkSync(built, path.join(scratch, 'explorer'));
const bundling = readFileSync(env.BUNDLING, 'utf8').split('\n').filter(Boolean);
const banner = mutant === undefined ?
    [] :
    [`--banner:js=globalThis.__stryker__={activeMutant:${JSON.stringify(mutant)}};`];
execFileSync(
    env.ESBUILD,
    [
      'explorer/page/main.js', ...bundling, ...banner, '--sourcemap',
      `--outfile=${path.join(page, 'explorer.js')}`
    ],
    {
      env: {...env, NODE_PATH: built },
      stdio: 'inherit',
    });

const files =
    env.MUTATION_TESTS.split(' ').filter(Boolean).map((name) => `explorer/tests/${name}.test.mjs`);
const pattern = env.MUTATION_PATTERN ? [`--test-name-pattern=${env.MUTATION_PATTERN}`] : [];
const tests = spawn(process.execPath, ['--test', '--test-reporter=tap', ...pattern, ...files], {
  env: {
    ...env,
    EXPLORER_PAGE: path.join(page, 'index.html'),
    SCREENSHOTS: path.join(scratch, 'screenshots')
  },
  stdio: ['ignore', 'pipe', 'inherit'],
  detached: true,
});
let failed = false;
let ran = 0;
let rest = '';
tests.stdout.on('data', (chunk) => {
  const lines = (rest + chunk).split('\n');
  rest = lines.pop();
  for (const line of lines) {
    if (/^\s*ok \d+/.test(line) && !/# SKIP/.test(line)) ran++;
    if (!failed && /^\s*not ok \d+/.test(line)) {
      failed = true;
      process.stdout.write(`${line}\n`);
      process.kill(-tests.pid, 'SIGTERM');
    }
  }
});
tests.on('exit', (code) => {
  rmSync(scratch, { recursive: true, force: true });
  // A pattern that matches no test would pass every mutant.
  if (!failed && ran === 0) console.log('no test ran');
  process.exit(failed || code !== 0 || ran === 0 ? 1 : 0);
});
