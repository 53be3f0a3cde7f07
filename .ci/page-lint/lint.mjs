// node lint.mjs MODULES FILE...: ESLint, from MODULES (the node_modules
// that package-lock.json here pins, installed), on each FILE, a path from
// the top of the tree (the current folder), by config.mjs: prints each
// problem, as FILE:LINE:COLUMN: MESSAGE [RULE], and fails if there is any.
import {createRequire} from 'node:module';
import {join, relative} from 'node:path';

import {config} from './config.mjs';

const [modules, ...files] = process.argv.slice(2);
if (!modules || files.length === 0) {
  console.error('usage: node lint.mjs MODULES FILE...');
  process.exit(2);
}
const require = createRequire(join(modules, 'lint.cjs'));
const { ESLint } = require('eslint');
const eslint = new ESLint({
  overrideConfigFile: true,
  overrideConfig: config(require('@eslint/js'), require('globals')),
});
let problems = 0;
for (const { filePath, messages } of await eslint.lintFiles(files)) {
  for (const { line, column, message, ruleId } of messages) {
    console.log(`${relative('.', filePath)}:${line}:${column}: ${message} [${ruleId}]`);
    problems++;
  }
}
if (problems > 0) {
  console.log(`eslint: ${problems} problems`);
  process.exit(1);
}
console.log(`ok: eslint finds nothing in ${files.length} files`);
