// The page's half of the door to the LCS worker's module (worker.js is the
// other): starts the worker, speaks its messages, and ends it. The worker's
// script, the module and all, is loaded when first needed, and the worker
// made from it through a blob, since a page opened from the file system may
// start no worker from a file.
import {loadScript} from './scripts.js';

let worker = null;
let url = null;
let requests = 0;  // each run's id, which the worker's answers to it carry

async function startWorker() {
  await loadScript('lcs_worker.js');
  url ??= URL.createObjectURL(new Blob([globalThis.LCSWorkerSource], { type: 'text/javascript' }));
  worker ??= new Worker(url);
  return worker;
}

function stopWorker() {
  if (worker) worker.terminate();
  worker = null;
}

// Runs LCS from the full lengths of x and y (bytes) in the worker, calling
// onProgress(calls) now and then. Returns { result, cancel }: result
// resolves with the run's { value, counted, cells, marker, visits,
// ruleTotal, printout } (worker.js) or rejects with an Error saying why;
// cancel() ends the worker and rejects result with a Cancelled error.
export function lcsRun(x, y, onProgress) {
  let cancel = () => {};
  const result = new Promise((resolve, reject) => {
    let over = false;
    const end = (settle, value) => {
      if (over) return;
      over = true;
      settle(value);
    };
    cancel = () => {
      stopWorker();
      end(reject, Object.assign(new Error('cancelled'), { cancelled: true }));
    };
    const id = ++requests;
    startWorker().then((w) => {
      if (over) return;
      // An answer to an earlier run, still on its way, is not this run's.
      w.onmessage = ({ data }) => {
        if (data.id !== id) return;
        if (data.type === 'progress') return onProgress(data.calls);
        if (data.type === 'error') return end(reject, new Error(`The run failed: ${data.text}`));
        end(resolve, data);
      };
      w.onerror = (event) => {
        stopWorker();
        end(reject, new Error(`The worker stopped: ${event.message}`));
      };
      w.postMessage({ id, x, y });
    }, (error) => end(reject, error));
  });
  return { result, cancel };
}
