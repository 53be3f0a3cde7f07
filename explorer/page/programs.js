// The programs' section: each program's own main run at a button, its
// standard output shown byte for byte with its exit status. It shows the
// run the address names, else LCSDemo's.
import derived from 'built/derived.json';

import {$, element, say, showBytes} from './dom.js';
import {counted} from './words.js';

const decoder = new TextDecoder('utf-8');

// A program's button, and the words for a run of it.
export const buttonLabel = (name) => `Run ${name}`;
export function statusWords(name, {status, out, err}) {
  const errText = err.length ? `; on standard error: ${decoder.decode(err)}` : '';
  return `${name} exited with status ${status}, having written ${
      counted(out.length, 'byte')} to standard output${errText}`;
}

export function setUpPrograms(core, page) {
  // chosen: the program the reader ran (null: none, LCSDemo's shown);
  // shown: the run on screen, { name, status, out, err }.
  const state = { chosen: null, shown: null };
  const showing = () => state.chosen ?? 'LCSDemo';
  const render = () => {
    const { name, status, out, err } = state.shown;
    const output = $('program-output');
    showBytes(output, out);
    say($('program-status'), statusWords(name, { status, out, err }), status !== 0);
  };
  // Runs the program shown unless its run is on screen already.
  const sync = () => {
    if (state.shown?.name === showing()) return;
    state.shown = { name: showing(), ...core.runProgram(showing()) };
    render();
  };
  // The buttons the build wrote in the page, made again with their actions.
  const buttons = $('program-buttons');
  buttons.replaceChildren();
  for (const name of derived.programs) {
    const button = buttons.appendChild(element('button', { type: 'button' }, buttonLabel(name)));
    button.addEventListener('click', () => {
      state.chosen = name;
      state.shown = null;  // each press is a run of its own
      sync();
      page.write('run');
    });
  }
  return {
    address: (into) => (into.program = state.chosen),
    reopen(address) {
      state.chosen = address.program;
      sync();
    },
  };
}
