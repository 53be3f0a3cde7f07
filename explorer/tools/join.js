// join.js OUT FILE...
// Writes OUT, the FILEs' text joined in order, each after a line naming it
// by its file name, into one script.
const fs = require('fs');
const path = require('path');
const [out, ...files] = process.argv.slice(2);
const parts = files.map((file) => `// ---- ${path.basename(file)}\n${fs.readFileSync(file, 'utf8')}`);
fs.writeFileSync(out, parts.join('\n'));
