// The LCS worker: runs the compiled LCS off the page's thread. Bundled
// after the LCS module's code (createLCS) into one blob (lcs_worker.js);
// its half of the door to that module, with lcs_door.js the page's half.
// For each message { id, x, y } (a request's number and the strings'
// bytes) it answers, each answer carrying the request's id,
//   { id, type: 'progress', calls }   now and then while LCS runs;
//   { id, type: 'result', value, counted, cells, marker, visits,
//     ruleTotal, printout }           when it has run;
//   { id, type: 'error', text }       if the run failed.
// cells are the table as LCS left it, row by row, every cell first set to
// marker so that the cells it never reached show; visits are the times the
// recursion computed each cell, by its rule; printout is LCS_PrintTable's
// output for that table with the unreached cells at 0, as LCSDemo's
// zero-filled table leaves them.
import {withBlocks, withStrings} from './heap.js';

const Marker = -1;  // LCS's values are never negative
const output = [];
let request = null;  // the id of the request being run
const ready = globalThis.createLCS({
  noInitialRun: true,
  onProgress: (calls) => postMessage({ id: request, type: 'progress', calls }),
  preRun: [(m) => m.FS.init(null, (b) => b !== null && output.push(b), null)],
});

// The table's cells, row by row; the unreached ones then set to 0 in the
// module's table, for the printout.
function readCells(module, table, rows, columns) {
  const cells = new Int32Array(rows * columns);
  for (let i = 0; i < rows; i++) {
    const row = module._TableRow(table, i) >> 2;
    cells.set(module.HEAP32.subarray(row, row + columns), i * columns);
    for (let j = 0; j < columns; j++)
      if (module.HEAP32[row + j] === Marker) module.HEAP32[row + j] = 0;
  }
  return cells;
}

function run(module, x, y) {
  const rows = x.length + 1;
  const columns = y.length + 1;
  return withStrings(
      module, x, y, (px, py) => withBlocks(module, [8 * rows * columns], (scratch) => {
                      const table = module._NewTable(rows, columns, Marker);
                      try {
                        const value = module._RunLCS(px, py, x.length, y.length, table, scratch);
                        const counted = module.HEAPF64[scratch >> 3];
                        const cells = readCells(module, table, rows, columns);
                        output.length = 0;
                        module._PrintTable(table, px, py, x.length, y.length);
                        const printout = Uint8Array.from(output);
                        const ruleTotal = module._VisitsOfCells(px, py, scratch);
                        const visits = Array.from(
                            module.HEAPF64.subarray(scratch >> 3, (scratch >> 3) + rows * columns));
                        return {
                          type: 'result',
                          value,
                          counted,
                          cells: Array.from(cells),
                          marker: Marker,
                          visits,
                          ruleTotal,
                          printout
                        };
                      } finally {
                        module._FreeTable(table);
                      }
                    }));
}

self.onmessage = async (event) => {
  const { id, x, y } = event.data;
  try {
    const module = await ready;
    request = id;
    postMessage({ id, ...run(module, x, y) });
  } catch (error) {
    postMessage({ id, type: 'error', text: String(error) });
  }
};
