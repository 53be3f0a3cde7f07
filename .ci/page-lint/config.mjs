// ESLint's configuration for the tree's JavaScript, made of the packages it
// needs (js, @eslint/js; globals) since lint.mjs installs those outside the
// tree, where a config file's own imports would not find them. Every file
// gets ESLint's recommended rules and no line over 100 characters, and the
// globals of where it runs; a file of no group below gets none.
export function config(js, globals) {
  return [
    js.configs.recommended,
    { rules: { 'max-len': ['error', { code: 100 }] } },
    {
      files: ['explorer/page/*.js'],
      ignores: ['explorer/page/worker.js'],
      languageOptions: { globals: globals.browser },
    },
    { files: ['explorer/page/worker.js'], languageOptions: { globals: globals.worker } },
    // The build's tools and the scripts of CI run under node.
    { files: ['explorer/tools/*.js', '.ci/**/*.mjs'], languageOptions: { globals: globals.node } },
    // The tests, the cost measurement and the screenshots run under node,
    // and hand functions to the page they drive (page.evaluate), which run
    // there.
    {
      files: ['explorer/tests/**/*.mjs', 'explorer/cost/*.mjs', 'explorer/tools/*.mjs'],
      languageOptions: { globals: {...globals.node, ...globals.browser } },
    },
  ];
}
