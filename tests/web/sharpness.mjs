// Compares how sharp each engine draws the form's first caption at desktop size, from
// what the page's checks wrote for each (page_check.mjs): the share of its darkened
// pixels that are grey rather than ink. Text laid out at the screen's resolution comes
// out at about a fifth grey in all three engines; a form enlarged as a drawn picture
// comes out at half grey in WebKit. An engine whose share is over 1.6 times the
// sharpest engine's draws the caption much softer than another does, and fails.
//   node tests/web/sharpness.mjs DIR ENGINE...
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';

const [folder, ...engines] = process.argv.slice(2);
assert.ok(folder && engines.length >= 2, 'usage: sharpness.mjs DIR ENGINE ENGINE...');
const shares = Object.fromEntries(engines.map((engine) =>
  [engine, JSON.parse(readFileSync(join(folder, `sharpness-${engine}.json`), 'utf8')).greyShare]));
const sharpest = Math.min(...Object.values(shares));
for (const [engine, share] of Object.entries(shares)) {
  console.log(`${engine}: ${(100 * share).toFixed(1)} % of the caption's pixels grey, ` +
    `${(share / sharpest).toFixed(2)} times the sharpest engine's`);
}
const soft = Object.entries(shares).filter(([, share]) => share > 1.6 * sharpest);
assert.deepEqual(soft.map(([engine]) => engine), [], 'an engine draws "Шариков, всего:" much softer than another');
