// The page's start: one instance of the main module, each section set up
// on it, the section the address names shown and, for LCS and the sum, run.
'use strict';

async function start() {
  const address = new URLSearchParams(location.search);
  const core = await loadCore({});
  core.layout = nodeLayout(core);
  setUpTabs();
  setUpPrograms(core);
  setUpLCS(core, address);
  setUpList(core);
  setUpStepping();
  setUpSum(core, address);
  showSection(address.get('section') ?? 'programs');
  $('loading').textContent = '';
  if (state.section === 'lcs') runLCS(core);
  if (state.section === 'sum') runSum(core);
  document.body.dataset.ready = 'true';
}

start().catch((error) => {
  say($('loading'), 'The compiled code could not be loaded: ' + error, true);
});
