// eslint's settings for the project's JavaScript: the page's scripts, its service worker
// (a template that CMake fills in), and the Node scripts that check and measure the page.
// Run from the tree's root by tests/web/lint.sh.
import js from '@eslint/js';
import globals from 'globals';

export default [
  js.configs.recommended,
  {
    rules: {
      eqeqeq: 'error',
      'prefer-const': 'error',
      'no-unused-vars': ['error', { args: 'after-used' }],
    },
  },
  {
    // The page's own scripts, classic ones: their globals are what the game's code calls.
    files: ['web/*.js'],
    languageOptions: { sourceType: 'script', globals: globals.browser },
  },
  {
    files: ['web/service_worker.js.in'],
    languageOptions: { sourceType: 'script', globals: globals.serviceworker },
  },
  {
    // Node scripts that hand functions to the page to run there: both sets of names.
    files: ['tests/web/**/*.mjs', 'bench/*.mjs'],
    languageOptions: { ecmaVersion: 2022, sourceType: 'module', globals: { ...globals.node, ...globals.browser } },
  },
];
