// embed.js OUT NAME FILE...
// Writes OUT, a script that sets the global NAME to the text of the FILEs
// joined, so that a page opened from the file system can make a worker of
// them through a blob.
const fs = require('fs');
const [out, name, ...files] = process.argv.slice(2);
const text = files.map((file) => fs.readFileSync(file, 'utf8')).join('\n;\n');
fs.writeFileSync(out, `var ${name} = ${JSON.stringify(text)};\n`);
