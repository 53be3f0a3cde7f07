// The page's sections as tabs: one shown at a time, chosen by click or by
// the arrow keys, Home and End on the tabs.
import {Sections} from './address.js';
import {$} from './dom.js';

// Shows the section named; moves the focus to its tab if focus.
export function showTab(name, focus) {
  for (const section of Sections) {
    const tab = $('tab-' + section);
    const selected = section === name;
    tab.setAttribute('aria-selected', String(selected));
    tab.tabIndex = selected ? 0 : -1;
    $(section).hidden = !selected;
    if (selected && focus) tab.focus();
  }
}

// Calls choose(name, focus) as the reader picks a tab.
export function setUpTabs(choose) {
  const tabs = Sections.map((s) => $('tab-' + s));
  tabs.forEach((tab, k) => {
    tab.addEventListener('click', () => choose(tab.dataset.section, false));
    tab.addEventListener('keydown', (event) => {
      const target = {
        ArrowRight: (k + 1) % tabs.length,
        ArrowLeft: (k - 1 + tabs.length) % tabs.length,
        Home: 0,
        End: tabs.length - 1
      }[event.key];
      if (target === undefined) return;
      event.preventDefault();
      choose(tabs[target].dataset.section, true);
    });
  });
}
