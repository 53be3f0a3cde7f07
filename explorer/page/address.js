// The page's address and its sections: the tabs, and the section and input
// the address holds, so that a link reopens what the reader sees.
'use strict';

const Sections = ['programs', 'lcs', 'list', 'sum', 'steps'];
const state = { section: 'programs' };

function writeAddress() {
  const params = new URLSearchParams();
  params.set('section', state.section);
  params.set('x', $('lcs-x').value);
  params.set('y', $('lcs-y').value);
  if ($('sum-data').value.trim() !== DefaultSum.data)
    params.set('data', $('sum-data').value.trim());
  if ($('sum-count').value.trim() !== DefaultSum.count)
    params.set('n', $('sum-count').value.trim());
  for (const [key, value] of Object.entries(state.steps ?? {})) params.set(key, value);
  history.replaceState(null, '', '?' + params.toString());
}

function showSection(name, focus) {
  state.section = Sections.includes(name) ? name : 'programs';
  for (const section of Sections) {
    const tab = $('tab-' + section);
    const selected = section === state.section;
    tab.setAttribute('aria-selected', String(selected));
    tab.tabIndex = selected ? 0 : -1;
    $(section).hidden = !selected;
    if (selected && focus) tab.focus();
  }
  writeAddress();
}

function setUpTabs() {
  const tabs = Sections.map((s) => $('tab-' + s));
  tabs.forEach((tab, k) => {
    tab.addEventListener('click', () => showSection(tab.dataset.section));
    tab.addEventListener('keydown', (event) => {
      const step = { ArrowRight: 1, ArrowLeft: -1 }[event.key];
      if (!step) return;
      event.preventDefault();
      const next = tabs[(k + step + tabs.length) % tabs.length];
      showSection(next.dataset.section, true);
    });
  });
}
