// node rate.js MODULE X Y: calls into LCS per second in the WebAssembly
// module the explorer's worker runs (lcs_module.js), for LCS from the full
// lengths of X and Y: the best of three rounds of repeated runs. The calls are
// those the module counts as it runs.
const path = require('path');
const { cString } = require(path.join(__dirname, '../page/heap.js'));

const [modulePath, x, y] = process.argv.slice(2);
const createLCS = require(path.resolve(modulePath));

createLCS({ noInitialRun: true, onProgress: () => {} }).then((module) => {
  const [bx, by] = [Buffer.from(x), Buffer.from(y)];
  const [px, py] = [cString(module, bx), cString(module, by)];
  const table = module._NewTable(bx.length + 1, by.length + 1, 0);
  const counted = module._malloc(8);
  // Returns the calls per second over runs of at least least seconds.
  const rate = (least) => {
    let calls = 0;
    const start = process.hrtime.bigint();
    let seconds = 0;
    while (seconds < least) {
      module._RunLCS(px, py, bx.length, by.length, table, counted);
      calls += module.HEAPF64[counted >> 3];
      seconds = Number(process.hrtime.bigint() - start) / 1e9;
    }
    return calls / seconds;
  };
  // The best of three rounds, after one to warm up (and let the engine
  // compile the module fully), as rate.cpp measures.
  rate(0.2);
  const best = Math.max(rate(0.3), rate(0.3), rate(0.3));
  console.log(best.toFixed(0));
});
