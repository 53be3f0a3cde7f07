// lcs_sources.js OUT ROOT PLAIN WAYS
// Writes OUT, JSON of the text of each way's function to LCS's table, line
// by line: LCS in PLAIN (LCSDC/LCSDC.cpp), LCS_Memoised and LCS_RowByRow in
// WAYS (explorer/src/LCSWays.cpp). For each, its file from ROOT, the number
// of its first line there, and which of its lines each part of a call (or
// each kind of fill) runs, so that each way's stepper shows the code that
// ran. Fails, writing nothing, if a function or any of those lines can't
// be found, or is found twice: the stepper would mark the wrong line.
const fs = require('fs');
const path = require('path');
const [out, root, plain, ways] = process.argv.slice(2);

// Each way's function, and the one line of it that holds each part: a
// pattern, or { after } for the line after the one it matches.
const Functions = {
  plain: {
    file: plain,
    name: 'LCS',
    marks: {
      entered: /^int LCS\(/,                              // the call, entered
      empty: /Table->Data\[i\]\[j\] = 0;/,                // an empty prefix: 0 written
      match: /= LCS\(X, Y, i - 1, j - 1, Table\) \+ 1;/,  // the diagonal's call, then its
                                                          // value plus 1 written
      a: /int A = LCS\(X, Y, i - 1, j, Table\);/,         // A from the cell above
      b: /int B = LCS\(X, Y, i, j - 1, Table\);/,         // B from the cell to the left
      larger: /Table->Data\[i\]\[j\] = A > B \? A : B;/,  // the larger written
    }
  },
  memoised: {
    file: ways,
    name: 'LCS_Memoised',
    marks: {
      entered: /^int LCS_Memoised\(/,
      reuse: { after: /if \(Table->Data\[i\]\[j\] != LCS_NOT_COMPUTED\)/},  // found computed
      empty: /Table->Data\[i\]\[j\] = 0;/,
      match: /= LCS_Memoised\(X, Y, i - 1, j - 1, Table\) \+ 1;/,
      a: /int A = LCS_Memoised\(X, Y, i - 1, j, Table\);/,
      b: /int B = LCS_Memoised\(X, Y, i, j - 1, Table\);/,
      larger: /Table->Data\[i\]\[j\] = A > B \? A : B;/,
    }
  },
  rows: {
    file: ways,
    name: 'LCS_RowByRow',
    marks: {
      empty: /Table->Data\[i\]\[j\] = 0;/,                // a fill of 0
      match: /= Table->Data\[i - 1\]\[j - 1\] \+ 1;/,     // the diagonal plus 1
      larger: /Table->Data\[i\]\[j\] = A > B \? A : B;/,  // the larger
    }
  }
};

const fail = (what, file) => {
  console.error(`lcs_sources.js: ${what} not found in ${file}`);
  process.exit(1);
};

// The text of the function name in file, and its marks.
function read({ file, name, marks }) {
  const text = fs.readFileSync(file, 'utf8').split('\n');
  const first = text.findIndex((line) => line.startsWith(`int ${name}(`));
  if (first < 0) fail(`the function ${name}`, file);
  const last = text.findIndex((line, k) => k > first && /^}/.test(line));
  if (last < 0) fail(`the end of ${name}'s body`, file);
  const lines = text.slice(first, last + 1);
  const found = {};
  for (const [part, mark] of Object.entries(marks)) {
    const pattern = mark.after ?? mark;
    const at = lines.flatMap((line, k) => (pattern.test(line) ? [k] : []));
    if (at.length !== 1) fail(`one line of ${name} matching ${pattern}`, file);
    found[part] = at[0] + (mark.after ? 1 : 0);
  }
  return {
    file: path.relative(root, file).split(path.sep).join('/'),
    name,
    firstLine: first + 1,
    lines,
    marks: found
  };
}

const sources = Object.fromEntries(Object.entries(Functions).map(([way, f]) => [way, read(f)]));
fs.writeFileSync(out, JSON.stringify(sources) + '\n');
