// The LCS worker: runs the compiled LCS off the page's thread. It follows
// the LCS module's code (createLCS) and heap.js in the same blob. For each message
// { x, y } (the strings' bytes) it answers
//   { type: 'progress', calls }   now and then while LCS runs;
//   { type: 'result', value, counted, cells, marker, visits, ruleTotal,
//     printout }                  when it has run;
//   { type: 'error', text }       if the run failed.
// cells are the table as LCS left it, row by row, every cell first set to
// marker so that the cells it never reached show; visits are the times the
// recursion computed each cell, by its rule; printout is LCS_PrintTable's
// output for that table with the unreached cells at 0, as LCSDemo's
// zero-filled table leaves them.
'use strict';

const Marker = -1; // LCS's values are never negative
const output = [];
const ready = createLCS({
  noInitialRun: true,
  onProgress: (calls) => postMessage({ type: 'progress', calls }),
  preRun: [(m) => m.FS.init(null, (b) => b !== null && output.push(b), null)],
});

function run(module, x, y) {
  const rows = x.length + 1;
  const columns = y.length + 1;
  const px = cString(module, x);
  const py = cString(module, y);
  const table = module._NewTable(rows, columns, Marker);
  const scratch = module._malloc(8 * rows * columns);
  const value = module._RunLCS(px, py, x.length, y.length, table, scratch);
  const counted = module.HEAPF64[scratch >> 3];
  const cells = new Int32Array(rows * columns);
  for (let i = 0; i < rows; i++) {
    const row = module._TableRow(table, i) >> 2;
    cells.set(module.HEAP32.subarray(row, row + columns), i * columns);
    for (let j = 0; j < columns; j++)
      if (module.HEAP32[row + j] === Marker) module.HEAP32[row + j] = 0;
  }
  output.length = 0;
  module._PrintTable(table, px, py, x.length, y.length);
  const printout = Uint8Array.from(output);
  const ruleTotal = module._VisitsOfCells(px, py, scratch);
  const visits = Array.from(module.HEAPF64.subarray(scratch >> 3, (scratch >> 3) + rows * columns));
  module._FreeTable(table);
  for (const pointer of [px, py, scratch]) module._free(pointer);
  return { type: 'result', value, counted, cells: Array.from(cells), marker: Marker, visits, ruleTotal, printout };
}

onmessage = async (event) => {
  try {
    const module = await ready;
    postMessage(run(module, event.data.x, event.data.y));
  } catch (error) {
    postMessage({ type: 'error', text: String(error) });
  }
};
