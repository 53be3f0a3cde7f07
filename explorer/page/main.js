// The page's start: the main module loaded through its door, each section
// set up on it with its own state, and what the address holds shown. The
// page's state is the sections' states; the address is written from them
// (history.js), and Back and Forward reopen them. Every result shown comes
// from the programs' own code compiled to WebAssembly, through the doors
// to its three modules: core_door.js (the programs, the list module,
// RecurrenceSum), lcs_door.js (LCS in a worker) and steps_door.js (LCS
// recorded step by step).
import derived from 'built/derived.json';

import {loadCore} from './core_door.js';
import {$, say} from './dom.js';
import {pageHistory} from './history.js';
import {setUpLCS} from './lcs.js';
import {DefaultList, setUpList} from './list.js';
import {setUpListSteps} from './list_steps.js';
import {setUpPrograms} from './programs.js';
import {addDrawingSaving} from './saving.js';
import {setUpSteps, StepsStart} from './steps.js';
import {DefaultSum, setUpSum} from './sum.js';
import {setUpTabs, showTab} from './tabs.js';

const defaults = {
  programs: derived.programs,
  lcs: derived.lcsDemo,
  list: DefaultList.join(','),
  sum: DefaultSum,
  steps: {...StepsStart, n: DefaultSum.n }
};

// Resolves once the browser reports the page's first paint, which shows
// the programs' output the build wrote into it, so that the main module,
// loaded after it, is not in the way of that paint. A browser that reports
// no paint (one that draws without a screen, say) is not waited for past
// Unpainted ms.
const Unpainted = 500;
function painted() {
  return new Promise((resolve) => {
    const watch = PerformanceObserver.supportedEntryTypes?.includes('paint') &&
        new PerformanceObserver((list) => {
                    if (list.getEntries().some((e) => e.name === 'first-contentful-paint')) done();
                  });
    const late = setTimeout(done, Unpainted);
    function done() {
      clearTimeout(late);
      if (watch) watch.disconnect();
      resolve();
    }
    if (watch) watch.observe({ type: 'paint', buffered: true });
  });
}

async function start() {
  await painted();
  const core = await loadCore();
  let shown = 'programs';
  let history = null;
  // The page's state in the address's shape.
  const what = () => {
    const into = { section: shown };
    for (const section of Object.values(sections)) section?.address?.(into);
    return into;
  };
  const page = {
    write: (kind) => history?.write(kind),
    goToSteps: (x, y) => history.go({
      ...what(),
      section: 'steps',
      steps: {...what().steps, x, y, step: 0, ways: [0, 0, 0], together: 0 }
    }),
    goToLCS: (x, y) => history.go({...what(), section: 'lcs', lcs: { x, y } }),
  };
  const sections = {
    programs: setUpPrograms(core, page),
    lcs: setUpLCS(core, page),
    list: setUpList(core, page),
    sum: setUpSum(core, page),
    steps: setUpSteps(core, page, () => sections.sum.stepsArray()),
  };
  setUpListSteps();
  addDrawingSaving($('list-drawing'), 'the list', 'list');
  addDrawingSaving($('step-drawing'), "ListDemo's list", 'listdemo-step');
  const show = (name, focus) => {
    shown = name;
    showTab(name, focus);
    sections[name]?.shown?.();
  };
  const reopen = (address) => {
    for (const [name, section] of Object.entries(sections))
      section?.reopen?.(address, address.section === name);
    show(address.section, false);
  };
  history = pageHistory(defaults, what, reopen);
  setUpTabs((name, focus) => {
    show(name, focus);
    page.write('section');
  });
  reopen(history.initial);
  page.write('start');
  $('loading').textContent = '';
  document.body.removeAttribute('aria-busy');
}

start().catch((error) => {
  say($('loading'), 'The compiled code could not be loaded: ' + error, true);
  throw error;
});
