// The programs' section: each program's own main run at a button, its
// standard output shown byte for byte with its exit status.
'use strict';

function setUpPrograms(core) {
  for (const button of document.querySelectorAll('[data-program]')) {
    button.addEventListener('click', () => {
      const name = button.dataset.program;
      takeOutput(core);
      const status = core['_Run' + name]();
      const { out, err } = takeOutput(core);
      showBytes($('program-output'), out);
      $('program-output').dataset.program = name;
      $('program-output').dataset.status = String(status);
      const errText = err.length ? `; on standard error: ${decoder.decode(err)}` : '';
      say(
        $('program-status'),
        `${name} exited with status ${status}, having written ${thousands(out.length)} bytes to standard output${errText}`,
        status !== 0
      );
    });
  }
}
