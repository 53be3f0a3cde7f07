// lcs_source.js OUT SOURCE
// Writes OUT, JSON of the text of the function LCS in SOURCE (LCSDC/
// LCSDC.cpp), line by line, the number of its first line there, and which
// of its lines each part of a call runs, so that the stepper shows LCS's
// own code. Fails, writing nothing, if the function or any of those lines can't
// be found: the stepper would mark the wrong line.
const fs = require('fs');
const [out, source] = process.argv.slice(2);
const fail = (what) => {
  console.error(`lcs_source.js: ${what} not found in ${source}`);
  process.exit(1);
};
const text = fs.readFileSync(source, 'utf8').split('\n');
const first = text.findIndex((line) => /^int LCS\(/.test(line));
if (first < 0) fail('the function LCS');
const last = text.findIndex((line, k) => k > first && /^}/.test(line));
if (last < 0) fail("the end of LCS's body");
const lines = text.slice(first, last + 1);
// Each part of a call, and the one line of LCS that holds it.
const patterns = {
  entered: /^int LCS\(/,                              // the call, entered
  empty: /Table->Data\[i\]\[j\] = 0;/,                // an empty prefix: 0 written
  match: /= LCS\(X, Y, i - 1, j - 1, Table\) \+ 1;/,  // the diagonal's call, then its value plus 1
                                                      // written
  a: /int A = LCS\(X, Y, i - 1, j, Table\);/,         // A from the cell above
  b: /int B = LCS\(X, Y, i, j - 1, Table\);/,         // B from the cell to the left
  larger: /Table->Data\[i\]\[j\] = A > B \? A : B;/,  // the larger written
};
const marks = {};
for (const [part, pattern] of Object.entries(patterns)) {
  const found = lines.filter((line) => pattern.test(line));
  if (found.length !== 1) fail(`one line of LCS matching ${pattern}`);
  marks[part] = lines.indexOf(found[0]);
}
fs.writeFileSync(out, JSON.stringify({ firstLine: first + 1, lines, marks }) + '\n');
