// The page's address and its sections: the tabs, and the section, input and
// program run the address holds, so that a link reopens what the reader
// sees. Each history entry is one thing the page showed: a section, a run,
// or strings being typed. A change of section and a run make an entry of
// their own; typing makes one entry when it starts and then rewrites it, and
// the run that follows takes that entry over. Back and Forward reopen them.
'use strict';

const Sections = ['programs', 'lcs', 'list', 'sum', 'steps'];
const state = { section: 'programs', program: null };

// Writes the page's state into its address, as what: 'start' and 'step' (a
// stepper moved) rewrite the current entry; 'typing' makes a new one unless
// typing made the current one; 'run' and 'section' make a new one, a run
// taking over typing's.
function writeAddress(what) {
  const params = new URLSearchParams();
  params.set('section', state.section);
  params.set('x', $('lcs-x').value);
  params.set('y', $('lcs-y').value);
  if ($('sum-data').value.trim() !== DefaultSum.data)
    params.set('data', $('sum-data').value.trim());
  if ($('sum-count').value.trim() !== DefaultSum.count)
    params.set('n', $('sum-count').value.trim());
  for (const [key, value] of Object.entries(state.steps ?? {})) params.set(key, value);
  if (state.program) params.set('program', state.program);
  const query = '?' + params.toString();
  const typing = history.state?.typing === true;
  const replace =
    what === 'start' ||
    what === 'step' ||
    (what === 'typing' && typing) ||
    (what === 'run' && (typing || query === location.search)) ||
    (what === 'section' && query === location.search);
  if (replace) history.replaceState({ typing: what === 'typing' }, '', query);
  else history.pushState({ typing: what === 'typing' }, '', query);
}

// Called with a section's name each time it is shown (main.js).
let onSectionShown = () => {};

// Shows the section named, or the programs for a name that is none; moves
// the focus to its tab if focus; writes the address as what (writeAddress),
// or not at all if what is null.
function showSection(name, focus, what = 'start') {
  state.section = Sections.includes(name) ? name : 'programs';
  for (const section of Sections) {
    const tab = $('tab-' + section);
    const selected = section === state.section;
    tab.setAttribute('aria-selected', String(selected));
    tab.tabIndex = selected ? 0 : -1;
    $(section).hidden = !selected;
    if (selected && focus) tab.focus();
  }
  onSectionShown(state.section);
  if (what !== null) writeAddress(what);
}

function setUpTabs() {
  const tabs = Sections.map((s) => $('tab-' + s));
  tabs.forEach((tab, k) => {
    tab.addEventListener('click', () => showSection(tab.dataset.section, false, 'section'));
    tab.addEventListener('keydown', (event) => {
      const target = {
        ArrowRight: (k + 1) % tabs.length,
        ArrowLeft: (k - 1 + tabs.length) % tabs.length,
        Home: 0,
        End: tabs.length - 1,
      }[event.key];
      if (target === undefined) return;
      event.preventDefault();
      showSection(tabs[target].dataset.section, true, 'section');
    });
  });
}
