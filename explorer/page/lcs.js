// The LCS section: the reader's strings checked and costed by the
// recursion's rule, LCS run on them in the worker, with progress and a way
// to cancel, and LCSDemo's own strings as the fields' start.
'use strict';

// The LCS worker: a blob made of LCSWorkerSource, since a page opened from
// the file system may start no worker from a file.
const lcsWorker = {
  worker: null,
  url: URL.createObjectURL(new Blob([LCSWorkerSource], { type: 'text/javascript' })),
  get() {
    if (!this.worker) this.worker = new Worker(this.url);
    return this.worker;
  },
  stop() {
    if (this.worker) this.worker.terminate();
    this.worker = null;
  },
};

// shown: the strings (as keyOf gives them) of the result below the form,
// or null; the result shows only while the fields hold those strings.
const lcs = { running: false, lastCalls: 0, timer: null, shown: null, job: null };

function stringBytes(field) {
  return encoder.encode(field.value);
}

const keyOf = (x, y) => hex(x) + '/' + hex(y);
const fieldsKey = () => keyOf(stringBytes($('lcs-x')), stringBytes($('lcs-y')));

// Shows the result below the form only if it is for the strings in the fields.
function syncLCSResult() {
  $('lcs-result').hidden = lcs.shown === null || lcs.shown !== fieldsKey();
}

// Returns an error message for strings the page can't run, else null.
function checkStrings(x, y) {
  for (const [name, bytes] of [['X', x], ['Y', y]]) {
    if (bytes.length > Limits.stringBytes)
      return `${name} is ${bytes.length} bytes long; the page supports strings of up to ${Limits.stringBytes} bytes.`;
    if (bytes.includes(0))
      return `${name} holds a NUL byte, which would end it as a C string.`;
  }
  return null;
}

// The calls the plain recursion will make, by its rule, in the compiled code.
function callsByRule(core, x, y) {
  const px = cString(core, x);
  const py = cString(core, y);
  const calls = core._CallsByRule(px, py);
  core._free(px);
  core._free(py);
  return calls;
}

function updateEstimate(core) {
  const x = stringBytes($('lcs-x'));
  const y = stringBytes($('lcs-y'));
  $('lcs-x-bytes').textContent = counted(x.length, 'byte');
  $('lcs-y-bytes').textContent = counted(y.length, 'byte');
  const problem = checkStrings(x, y);
  if (problem) {
    say($('lcs-estimate'), problem, true);
    return null;
  }
  const calls = callsByRule(core, x, y);
  const over = calls > Limits.calls;
  say(
    $('lcs-estimate'),
    `These strings will cost ${counted(calls, 'call')} into LCS (by the recursion's rule)` +
      (over ? `: over the page's bound of ${thousands(Limits.calls)} calls, so it won't run them.` : '.'),
    over
  );
  return { x, y, calls };
}

// A run refused or failed: no result stays beside the strings.
function noLCSResult(text) {
  lcs.shown = null;
  syncLCSResult();
  say($('lcs-message'), text, true);
}

function runLCS(core) {
  if (lcs.running) return;
  const job = updateEstimate(core);
  if (!job) return noLCSResult('Nothing was run: ' + $('lcs-estimate').textContent);
  if (job.calls > Limits.calls)
    return noLCSResult(
      `Refused: ${thousands(job.calls)} calls is over the bound of ${thousands(Limits.calls)}. Shorten the strings, or give them more characters in common.`
    );
  lcs.running = true;
  lcs.job = job;
  lcs.lastCalls = 0;
  $('lcs-cancel').disabled = false;
  disableKeepingFocus($('lcs-run'), $('lcs-cancel'));
  say($('lcs-message'), 'Running…');
  $('lcs-progress').max = job.calls;
  $('lcs-progress').value = 0;
  $('lcs-progress-text').textContent = '';
  lcs.timer = setTimeout(() => ($('lcs-progress-row').hidden = false), 200);
  const worker = lcsWorker.get();
  worker.onmessage = (event) => {
    const message = event.data;
    if (message.type === 'progress') {
      lcs.lastCalls = message.calls;
      $('lcs-progress').value = message.calls;
      $('lcs-progress-text').textContent = `${thousands(message.calls)} of ${thousands(job.calls)}`;
      return;
    }
    finishLCS();
    if (message.type === 'error') return noLCSResult('The run failed: ' + message.text);
    showLCS(job, message);
    lcs.shown = keyOf(job.x, job.y);
    syncLCSResult();
    say($('lcs-message'), `Done: LCS = ${message.value}, in ${counted(message.counted, 'call')}.`);
  };
  worker.onerror = (event) => {
    finishLCS();
    lcsWorker.stop();
    noLCSResult('The worker stopped: ' + event.message);
  };
  worker.postMessage({ x: job.x, y: job.y });
}

function finishLCS() {
  lcs.running = false;
  lcs.job = null;
  clearTimeout(lcs.timer);
  $('lcs-progress-row').hidden = true;
  $('lcs-run').disabled = false;
  disableKeepingFocus($('lcs-cancel'), $('lcs-run'));
}

// Ends the run and its worker; says so, with why.
function stopLCS(why) {
  if (!lcs.running) return;
  lcsWorker.stop();
  finishLCS();
  syncLCSResult();
  say($('lcs-message'), why);
}

function cancelLCS() {
  const earlier = lcs.shown === fieldsKey() ? ' The table below is an earlier run\'s on the same strings.' : '';
  stopLCS(`Cancelled after about ${counted(lcs.lastCalls, 'call')}.${earlier}`);
}

// Puts strings into the fields, as typing them would.
function setLCSStrings(core, x, y) {
  $('lcs-x').value = x;
  $('lcs-y').value = y;
  lcsInputChanged(core);
}

function lcsInputChanged(core) {
  if (lcs.running && keyOf(lcs.job.x, lcs.job.y) !== fieldsKey())
    stopLCS('Stopped: X or Y changed while LCS ran on the earlier strings. Press Run LCS to run these.');
  updateEstimate(core);
  syncLCSResult();
}

// LCSDemo's own strings, read off the printout of its own run: the header
// holds Y's characters after four spaces, one every two columns, and each
// row after row 0 starts with its character of X.
function lcsDemoStrings(core) {
  takeOutput(core);
  core._RunLCSDemo();
  const lines = decoder.decode(takeOutput(core).out).split('\n');
  return {
    x: lines.slice(2).filter((line) => line !== '').map((line) => line[0]).join(''),
    y: Array.from(lines[0].slice(4)).filter((_, k) => k % 2 === 0).join(''),
  };
}

function setUpLCS(core, address) {
  $('lcs-max-bytes').textContent = String(Limits.stringBytes);
  const demo = lcsDemoStrings(core);
  $('lcs-x').value = address.get('x') ?? demo.x;
  $('lcs-y').value = address.get('y') ?? demo.y;
  for (const field of [$('lcs-x'), $('lcs-y')])
    field.addEventListener('input', () => {
      lcsInputChanged(core);
      writeAddress('typing');
    });
  $('lcs-form').addEventListener('submit', (event) => {
    event.preventDefault();
    runLCS(core);
    writeAddress('run');
  });
  $('lcs-cancel').addEventListener('click', cancelLCS);
  updateEstimate(core);
}
