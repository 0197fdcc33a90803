// Measures the page in the machine's Chromium beside reference pages that do the least
// the page must do, in one browser, and prints medians and ratios as bench/run's other
// tables do: bytes to the first frame and navigation to it against a page of one
// caption, the processor time of all the browser's processes over a 60-ball round
// against a canvas of the field's size with 61 discs drawn at 50 Hz, idle against a
// focused text field, and Set to the loss box of a 5-ball round against 7 s; then
// Lighthouse's four scores for the page, in the same browser build.
//   node bench/page_bench.mjs ADDRESS REPEATS SECONDS OUT   (ADDRESS: where web/serve serves)
import { execFileSync } from 'node:child_process';
import { readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { chromium } from '../tests/web/node_modules/playwright-core/index.mjs';
import { lighthouseScores } from './lighthouse.mjs';

const [address, repeats, seconds, out] = [process.argv[2], Number(process.argv[3]), Number(process.argv[4]),
  process.argv[5]];
const browserPath = process.env.CHROMIUM || execFileSync('sh', ['-c', 'command -v chromium']).toString().trim();

const references = {
  'caption.html': '<!DOCTYPE html><html lang="ru"><meta charset="utf-8"><title>Мельдина</title>' +
    '<b>Шариков, всего:</b><script>requestAnimationFrame(() => performance.mark("first-frame"))</script></html>',
  'field.html': `<!DOCTYPE html><html><meta charset="utf-8"><canvas id="c" style="width:397px;height:297px"></canvas>
<script>
const canvas = document.getElementById('c');
canvas.width = 397 * devicePixelRatio; canvas.height = 297 * devicePixelRatio;
const pen = canvas.getContext('2d');
const discs = Array.from({ length: 61 }, (_, i) => ({ x: (i * 37) % 367, y: (i * 53) % 267, dx: 1, dy: 1 }));
let dirty = false;
setInterval(() => {
  for (const d of discs) {
    d.x += d.dx; d.y += d.dy;
    if (d.x < 0 || d.x > 367) d.dx = -d.dx;
    if (d.y < 0 || d.y > 267) d.dy = -d.dy;
  }
  if (!dirty) { dirty = true; requestAnimationFrame(draw); }
}, 20);
function draw() {
  dirty = false;
  pen.setTransform(devicePixelRatio, 0, 0, devicePixelRatio, 0, 0);
  pen.fillStyle = '#fff'; pen.fillRect(0, 0, 397, 297);
  for (const [i, d] of discs.entries()) {
    pen.beginPath(); pen.fillStyle = i ? 'hsl(' + i * 6 + ',60%,50%)' : '#c0c0c0';
    pen.ellipse(d.x + 15, d.y + 15, 15, 15, 0, 0, 2 * Math.PI); pen.fill();
  }
}
</script></html>`,
  'field-text.html': '<!DOCTYPE html><html><meta charset="utf-8"><input id="t" value="25" autofocus>' +
    '<script>document.getElementById("t").select()</script></html>',
};

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Processor seconds so far of a process and all that descends from it (scheduler
// statistics of every thread, in ns).
function treeCpuSeconds(root) {
  const parents = new Map();
  for (const name of readdirSync('/proc').filter((entry) => /^\d+$/.test(entry))) {
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      parents.set(Number(name), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
    } catch {
      // ended meanwhile
    }
  }
  const tree = new Set([root]);
  for (let grown = true; grown;) {
    grown = false;
    for (const [pid, parent] of parents) {
      if (!tree.has(pid) && tree.has(parent)) {
        tree.add(pid);
        grown = true;
      }
    }
  }
  let ns = 0;
  for (const pid of tree) {
    try {
      for (const task of readdirSync(`/proc/${pid}/task`)) {
        ns += Number(readFileSync(`/proc/${pid}/task/${task}/schedstat`, 'utf8').split(' ')[0]);
      }
    } catch {
      // ended meanwhile
    }
  }
  return ns / 1e9;
}

const server = await chromium.launchServer({
  executablePath: browserPath,
  args: ['--disable-gpu', '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--no-first-run'],
});
const browserPid = server.process().pid;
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

async function cpuOver(action) {
  const before = treeCpuSeconds(browserPid);
  await action();
  await sleep(seconds * 1000);
  return (treeCpuSeconds(browserPid) - before) / seconds;
}

const figures = { gameBytes: [], captionBytes: [], gameFrame: [], captionFrame: [], playGame: [], playField: [],
  idleGame: [], idleText: [], loss: [] };
for (let run = 0; run < repeats; ++run) {
  for (const [path, bytes, frame] of [['', 'gameBytes', 'gameFrame'], ['bench/caption.html', 'captionBytes',
    'captionFrame']]) {
    const opened = await open(path);
    figures[bytes].push(opened.bytesToFirstFrame);
    figures[frame].push(opened.firstFrame);
    await opened.context.close();
  }
  let game = await open('');
  figures.idleGame.push(await cpuOver(async () => {}) * 10);
  figures.playGame.push(await cpuOver(async () => {
    await game.page.fill('#txt_Balls', '60');
    await game.page.click('#cmdSet');
  }));
  await game.context.close();
  const idleText = await browser.newContext().then((context) => context.newPage().then(async (page) => {
    await page.route(`${address}bench/*`, (route) => route.fulfill({ contentType: 'text/html; charset=utf-8',
      body: references['field-text.html'] }));
    await page.goto(`${address}bench/field-text.html`);
    const cpu = await cpuOver(async () => {}) * 10;
    await context.close();
    return cpu;
  }));
  figures.idleText.push(idleText);
  const field = await browser.newContext().then((context) => context.newPage().then(async (page) => {
    await page.route(`${address}bench/*`, (route) => route.fulfill({ contentType: 'text/html; charset=utf-8',
      body: references['field.html'] }));
    await page.goto(`${address}bench/field.html`);
    const cpu = await cpuOver(async () => {});
    await context.close();
    return cpu;
  }));
  figures.playField.push(field);
  game = await open('');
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
| CPU per wall second of all the browser's processes, 60-ball round | ${m.playGame.toFixed(3)} | 61 discs at 50 Hz: ${m.playField.toFixed(3)} | ${ratio(m.playGame, m.playField)} | ≤ 1.2 |
| CPU over 10 idle s | ${m.idleGame.toFixed(3)} s | focused text field: ${m.idleText.toFixed(3)} s | ${(m.idleGame - m.idleText).toFixed(3)} s | ≤ +0.02 s |
| Set to the loss of a 5-ball round | ${m.loss.toFixed(3)} s | | ${((m.loss / 7 - 1) * 100).toFixed(2)} % from 7.00 s | within 0.5 % |
| Lighthouse ${lighthouse.version}, mobile: performance / accessibility / best practices / SEO | ${lighthouse.performance} / ${lighthouse.accessibility} / ${lighthouse['best-practices']} / ${lighthouse.seo} | | ${lighthouse.shortfalls.join('; ') || 'nothing short'} | 100 each |

Medians of ${repeats} runs, each cost over ${seconds} s; raw figures in ${out}/page.json.`);
