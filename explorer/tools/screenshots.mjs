// Remakes the READMEs' pictures of the page, as built, in headless
// Chromium: the LCS section on LCSDemo's strings (screenshot.png), and the
// stepper mid-run on their first words, a frame's cell chosen
// (stepper.png). Run by make screenshots, which passes PLAYWRIGHT (the
// path of playwright-core's index.js), CHROMIUM, EXPLORER_PAGE (the page's
// index.html) and OUT (the directory to write them into). Fails, writing
// nothing more, on any error the page logs.
import {createRequire} from 'node:module';
import {join} from 'node:path';
import {pathToFileURL} from 'node:url';

const { PLAYWRIGHT, CHROMIUM, EXPLORER_PAGE, OUT } = process.env;
const { chromium } = createRequire(import.meta.url)(PLAYWRIGHT);
const browser = await chromium.launch({ executablePath: CHROMIUM, args: ['--disable-gpu'] });
const errors = [];

async function open(query, width) {
  const page = await browser.newPage({ viewport: { width, height: 900 } });
  page.on('console', (message) => message.type() === 'error' && errors.push(message.text()));
  page.on('pageerror', (error) => errors.push(String(error)));
  await page.goto(pathToFileURL(EXPLORER_PAGE).href + query);
  await page.waitForSelector('body:not([aria-busy])');
  return page;
}

// Waits for what a reader would wait for: the page drawn, its fonts in.
const settled = (page) => page.evaluate(
    () => document.fonts.ready.then(
        () =>
            new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)))));

const shots = [
  async () => {
    const page = await open('?section=lcs', 1280);
    await page.waitForFunction(
        () => /^LCS = /.test(document.getElementById('lcs-summary').textContent));
    await settled(page);
    return page.screenshot({ path: join(OUT, 'screenshot.png'), fullPage: true });
  },
  async () => {
    const page = await open('?section=steps&sx=GOOD&sy=GUTEN&step=60', 1024);
    await page.locator('#steps:not([aria-busy])').waitFor({ state: 'attached' });
    await page.locator('#steps-main .steps-stack li').last().click();
    await settled(page);
    return page.locator('#steps-main').screenshot({ path: join(OUT, 'stepper.png') });
  },
];

try {
  for (const shot of shots) {
    await shot();
    if (errors.length) throw new Error(`the page logged errors: ${errors.join('; ')}`);
  }
} finally {
  await browser.close();
}
