// The programs' section: each program's own main run at a button, its
// standard output shown byte for byte with its exit status. The page opens
// with LCSDemo's run shown, or the run its address names.
'use strict';

const Programs = ['ListDemo', 'LCSDemo', 'SumDemo'];

// Runs the program's main and shows what it wrote and its exit status.
function runProgram(core, name) {
  takeOutput(core);
  const status = core['_Run' + name]();
  const { out, err } = takeOutput(core);
  showBytes($('program-output'), out);
  $('program-output').dataset.program = name;
  $('program-output').dataset.status = String(status);
  const errText = err.length ? `; on standard error: ${decoder.decode(err)}` : '';
  say(
    $('program-status'),
    `${name} exited with status ${status}, having written ${counted(out.length, 'byte')} to standard output${errText}`,
    status !== 0
  );
}

// The run the address names, else LCSDemo's.
const programIn = (address) => (Programs.includes(address.get('program')) ? address.get('program') : 'LCSDemo');

function setUpPrograms(core, address) {
  for (const button of document.querySelectorAll('[data-program]')) {
    button.addEventListener('click', () => {
      state.program = button.dataset.program;
      runProgram(core, state.program);
      writeAddress('run');
    });
  }
  if (Programs.includes(address.get('program'))) state.program = address.get('program');
  runProgram(core, programIn(address));
}
