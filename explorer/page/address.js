// The page's address and its sections: the tabs, and the section, input and
// program run the address holds, so that a link reopens what the reader
// sees. A change of section and each run make a history entry of their own,
// so that Back and Forward step between them; typing only rewrites the
// current entry.
'use strict';

const Sections = ['programs', 'lcs', 'list', 'sum'];
const state = { section: 'programs', program: null };

// Writes the page's state into its address: a new history entry if push,
// else the current one rewritten.
function writeAddress(push) {
  const params = new URLSearchParams();
  params.set('section', state.section);
  params.set('x', $('lcs-x').value);
  params.set('y', $('lcs-y').value);
  if ($('sum-data').value.trim() !== DefaultSum.data)
    params.set('data', $('sum-data').value.trim());
  if ($('sum-count').value.trim() !== DefaultSum.count)
    params.set('n', $('sum-count').value.trim());
  if (state.program) params.set('program', state.program);
  const query = '?' + params.toString();
  if (push && query !== location.search) history.pushState(null, '', query);
  else history.replaceState(null, '', query);
}

// Shows the section named, or the programs for a name that is none; moves
// the focus to its tab if focus; records it as push says (writeAddress), or
// not at all if push is null.
function showSection(name, focus, push = false) {
  state.section = Sections.includes(name) ? name : 'programs';
  for (const section of Sections) {
    const tab = $('tab-' + section);
    const selected = section === state.section;
    tab.setAttribute('aria-selected', String(selected));
    tab.tabIndex = selected ? 0 : -1;
    $(section).hidden = !selected;
    if (selected && focus) tab.focus();
  }
  if (push !== null) writeAddress(push);
}

function setUpTabs() {
  const tabs = Sections.map((s) => $('tab-' + s));
  tabs.forEach((tab, k) => {
    tab.addEventListener('click', () => showSection(tab.dataset.section, false, true));
    tab.addEventListener('keydown', (event) => {
      const target = {
        ArrowRight: (k + 1) % tabs.length,
        ArrowLeft: (k - 1 + tabs.length) % tabs.length,
        Home: 0,
        End: tabs.length - 1,
      }[event.key];
      if (target === undefined) return;
      event.preventDefault();
      showSection(tabs[target].dataset.section, true, true);
    });
  });
}
