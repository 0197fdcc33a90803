// Measures the page in the machine's Chromium beside reference pages that do the least
// the page must do, in one browser, and prints medians and ratios as bench/run's other
// tables do: bytes to the first frame and navigation to it against a page of one
// caption, and Set to the loss box of a 5-ball round against 7 s (processor time, in
// each engine, is bench/page_engines.mjs's); then
// Lighthouse's four scores for the page, in the same browser build.
//   node bench/page_bench.mjs ADDRESS REPEATS OUT   (ADDRESS: where web/serve serves)
import { execFileSync } from 'node:child_process';
import { writeFileSync } from 'node:fs';
import { median } from './page_cpu.mjs';
import { gzipSync } from 'node:zlib';
import { chromium } from '../tests/web/node_modules/playwright-core/index.mjs';
import { lighthouseScores } from './lighthouse.mjs';

const [address, repeats, out] = [process.argv[2], Number(process.argv[3]), process.argv[4]];
const browserPath = process.env.CHROMIUM || execFileSync('sh', ['-c', 'command -v chromium']).toString().trim();

const references = {
  'caption.html': '<!DOCTYPE html><html lang="ru"><meta charset="utf-8"><title>Мельдина</title>' +
    '<b>Шариков, всего:</b><script>requestAnimationFrame(() => performance.mark("first-frame"))</script></html>',
};

const server = await chromium.launchServer({
  executablePath: browserPath,
  args: ['--disable-gpu', '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--no-first-run'],
});
const browser = await chromium.connect(server.wsEndpoint());

async function open(path) {
  const context = await browser.newContext({ viewport: { width: 800, height: 600 } });
  const page = await context.newPage();
  const bytes = new Map();  // gzip bytes by address
  await page.route(`${address}bench/*`, (route) => route.fulfill({
    contentType: 'text/html; charset=utf-8', body: references[route.request().url().split('/').pop()],
  }));
  const bodies = [];
  page.on('response', (response) => bodies.push(response.body().then((body) => {
    bytes.set(response.url(), gzipSync(body, { level: 9 }).length);
  }, () => {
    // a response without a body
  })));
  await page.goto(address + path);
  await page.waitForFunction(() => performance.getEntriesByName('first-frame').length ||
    performance.getEntriesByName('meldina-first-frame').length);
  // What had come by the first frame, by the page's own clock: the document, and each
  // file whose last byte was in before the frame (the page's code, the icons and the
  // service worker's copies may come after).
  const { firstFrame, arrived } = await page.evaluate(() => {
    const frame = (performance.getEntriesByName('first-frame')[0] ||
      performance.getEntriesByName('meldina-first-frame')[0]).startTime;
    return { firstFrame: frame, arrived: [location.href, ...performance.getEntriesByType('resource')
      .filter((entry) => entry.responseEnd <= frame).map((entry) => entry.name)] };
  });
  await Promise.all(bodies);
  // The game's code runs once it has sized the field's canvas (the reference pages have
  // no code to wait for).
  await page.waitForFunction(() => !document.getElementById('frm') ||
    document.querySelector('#frm > canvas').width > 0);
  const bytesToFirstFrame = arrived.reduce((sum, url) => sum + (bytes.get(url) || 0), 0);
  return { page, context, bytesToFirstFrame, firstFrame };
}

const figures = { gameBytes: [], captionBytes: [], gameFrame: [], captionFrame: [], loss: [] };
for (let run = 0; run < repeats; ++run) {
  for (const [path, bytes, frame] of [['', 'gameBytes', 'gameFrame'], ['bench/caption.html', 'captionBytes',
    'captionFrame']]) {
    const opened = await open(path);
    figures[bytes].push(opened.bytesToFirstFrame);
    figures[frame].push(opened.firstFrame);
    await opened.context.close();
  }
  const game = await open('');
  await game.page.fill('#txt_Balls', '5');
  figures.loss.push(await game.page.evaluate(() => new Promise((resolve) => {
    const box = document.getElementById('box');
    const start = performance.now();
    new MutationObserver(() => box.open && resolve((performance.now() - start) / 1000))
      .observe(box, { attributes: true });
    document.getElementById('cmdSet').click();
  })));
  await game.context.close();
}
await browser.close();
await server.close();
const lighthouse = await lighthouseScores(address, browserPath);
writeFileSync(`${out}/page.json`, JSON.stringify({ ...figures, lighthouse }, null, 1));

const m = Object.fromEntries(Object.entries(figures).map(([name, values]) => [name, median(values)]));
const ratio = (a, b) => (a / b).toFixed(2);
const version = execFileSync(browserPath, ['--version']).toString().trim();
console.log(`
The page: the game as web/build.sh builds it, in ${version}, headless

| Measure | Game | Reference | Ratio or margin | Target |
|---|---|---|---|---|
| Bytes to the first frame, gzip | ${(m.gameBytes / 1024).toFixed(1)} KiB | one caption: ${m.captionBytes} B | ${ratio(m.gameBytes, m.captionBytes)} | under 30 KiB |
| Navigation to the first frame | ${m.gameFrame.toFixed(0)} ms | one caption: ${m.captionFrame.toFixed(0)} ms | ${ratio(m.gameFrame, m.captionFrame)} | ≤ 1.2 |
| Set to the loss of a 5-ball round | ${m.loss.toFixed(3)} s | | ${((m.loss / 7 - 1) * 100).toFixed(2)} % from 7.00 s | within 0.5 % |
| Lighthouse ${lighthouse.version}, mobile: performance / accessibility / best practices / SEO | ${lighthouse.performance} / ${lighthouse.accessibility} / ${lighthouse['best-practices']} / ${lighthouse.seo} | | ${lighthouse.shortfalls.join('; ') || 'nothing short'} | 100 each |

Medians of ${repeats} runs; processor time in play and idle is in the engines' table
below; raw figures in ${out}/page.json.`);
