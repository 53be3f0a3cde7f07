// The page's start: one instance of the main module, each section set up
// on it, and the section the address names shown; LCS and the sum run when
// first shown.
// Back and Forward reopen what an entry of the page's history showed.
'use strict';

// Shows what the address holds: its section, its strings, array and
// program, and their results; reruns only what the page does not show yet.
function reopen(core, address) {
  const x = address.get('x');
  const y = address.get('y');
  if (x !== null && y !== null && (x !== $('lcs-x').value || y !== $('lcs-y').value)) setLCSStrings(core, x, y);
  $('sum-data').value = address.get('data') ?? DefaultSum.data;
  $('sum-count').value = address.get('n') ?? DefaultSum.count;
  syncSumResult();
  state.program = Programs.includes(address.get('program')) ? address.get('program') : null;
  if ($('program-output').dataset.program !== programIn(address)) runProgram(core, programIn(address));
  showSection(address.get('section') ?? 'programs', false, null);
  if (state.section === 'lcs' && $('lcs-result').hidden && !lcs.running) runLCS(core);
  if (state.section === 'sum' && $('sum-result').hidden) runSum(core);
}

async function start() {
  const address = new URLSearchParams(location.search);
  const core = await loadCore({});
  core.layout = nodeLayout(core);
  setUpTabs();
  setUpPrograms(core, address);
  setUpLCS(core, address);
  setUpList(core);
  setUpStepping();
  setUpListSaving();
  setUpSum(core, address);
  // LCS and the sum run on what their fields hold the first time they show.
  const shownOnce = new Set();
  onSectionShown = (section) => {
    if (shownOnce.has(section)) return;
    shownOnce.add(section);
    if (section === 'lcs') runLCS(core);
    if (section === 'sum') runSum(core);
  };
  showSection(address.get('section') ?? 'programs');
  $('loading').textContent = '';
  window.addEventListener('popstate', () => reopen(core, new URLSearchParams(location.search)));
  document.body.dataset.ready = 'true';
  return core;
}

// The page's start, resolved with its main module once every section above
// is set up; the stepper's section starts on it.
const pageStarted = start().catch((error) => {
  say($('loading'), 'The compiled code could not be loaded: ' + error, true);
  throw error;
});
