// node rate.js MODULE X Y: calls into LCS per second in the WebAssembly
// module the explorer's worker runs (lcs_module.js), for LCS from the full
// lengths of X and Y: the best of three rounds of repeated runs. The calls are
// those the module counts as it runs.
const [modulePath, x, y] = process.argv.slice(2);
const createLCS = require(modulePath);

createLCS({ noInitialRun: true, onProgress: () => {} }).then((module) => {
  const bytes = (s) => {
    const b = Buffer.from(s);
    const p = module._malloc(b.length + 1);
    module.HEAPU8.set(b, p);
    module.HEAPU8[p + b.length] = 0;
    return [p, b.length];
  };
  const [px, lx] = bytes(x);
  const [py, ly] = bytes(y);
  const table = module._NewTable(lx + 1, ly + 1, 0);
  const counted = module._malloc(8);
  // Returns the calls per second over runs of at least least seconds.
  const rate = (least) => {
    let calls = 0;
    const start = process.hrtime.bigint();
    let seconds = 0;
    while (seconds < least) {
      module._RunLCS(px, py, lx, ly, table, counted);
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
