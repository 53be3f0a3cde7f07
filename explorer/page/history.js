// The page's history: each entry is one thing the page showed, its
// address written from the sections' states (address.js's schema). A
// change of section, a run and a recording make an entry of their own;
// typing makes one entry when it starts and then rewrites it, and the run
// that follows takes that entry over; a stepper's moves rewrite the entry
// they are in. Back and Forward hand the address to reopen.
import {readAddress, writeAddress} from './address.js';

// what() returns the page's state in the address's shape; reopen(address)
// shows what an address holds.
export function pageHistory(defaults, what, reopen) {
  const write = (kind) => {
    const query = writeAddress(what(), defaults);
    const typing = history.state?.typing === true;
    const same = query === location.search;
    const replace = kind === 'start' || kind === 'move' || (kind === 'typing' && typing) ||
        (kind === 'run' && (typing || same)) || (kind === 'section' && same);
    const entry = { typing: kind === 'typing' || (kind === 'move' && typing) };
    if (replace) history.replaceState(entry, '', query);
    else history.pushState(entry, '', query);
  };
  window.addEventListener('popstate', () => reopen(readAddress(location.search, defaults)));
  return {
    initial: readAddress(location.search, defaults),
    // Writes the address as kind: 'start', 'move' (a stepper moved),
    // 'typing', 'run' (a run or recording), 'section'.
    write,
    // Goes to an address of the page's own, as a new entry, and shows it.
    go(address) {
      history.pushState({ typing: false }, '', writeAddress(address, defaults));
      reopen(readAddress(location.search, defaults));
    },
  };
}
