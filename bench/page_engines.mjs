// The page in each browser engine that the page's checks drive (tests/web/engines/:
// Chromium and Firefox headless, WebKitGTK's MiniBrowser on the display given), side by
// side in one run, against reference pages in the same engine: bytes to the first frame
// and navigation to it against a page of one caption; the processor time of every
// process the engine's driver started over a 60-ball round against 61 discs drawn at
// 50 Hz on a canvas the size of the game's field as shown, and idle against a focused
// text field; and Set to the loss box of a 5-ball round against 7 s. Each engine first
// opens the game once unmeasured (its own start is no page's cost), and the game and
// its references take turns at going first. Prints medians and ratios as bench/run's
// other tables do, then Lighthouse's four scores for the page, in the machine's Chromium.
//   node bench/page_engines.mjs ADDRESS REPEATS SECONDS OUT   (ADDRESS: where web/serve serves)
import { execFileSync } from 'node:child_process';
import { createServer } from 'node:http';
import { writeFileSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { executablePath } from '../tests/web/engines/chromium.mjs';
import { lighthouseScores } from './lighthouse.mjs';
import { cpuOver, median, references, sleep } from './page_cpu.mjs';

const [address, repeats, seconds, out] = [process.argv[2], Number(process.argv[3]), Number(process.argv[4]),
  process.argv[5]];
const engines = ['chromium', 'firefox', 'webkit'];
const loadsPerRun = 5;

// The reference pages, served compressed as web/serve serves the game.
const pages = Object.fromEntries(Object.entries({ ...references,
  'caption.html': '<!DOCTYPE html><html lang="ru"><meta charset="utf-8"><title>Мельдина</title>' +
    '<b>Шариков, всего:</b></html>' }).map(([name, text]) => [name, gzipSync(text)]));
const server = createServer((request, response) => {
  const body = pages[request.url.slice(1)];
  if (!body) {
    response.writeHead(404).end();
    return;
  }
  response.writeHead(200, { 'content-type': 'text/html; charset=utf-8', 'content-encoding': 'gzip',
    'content-length': body.length });
  response.end(body);
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const referenceAddress = (name) => `http://127.0.0.1:${server.address().port}/${name}`;
const captionAddress = referenceAddress('caption.html');

// In the page: once the first frame is drawn and, on the game's page, its code runs (it
// has sized the field's canvas), the frame's time and the bytes (as they came, gzip)
// of the document and of each file that had come when the frame was begun. The time is
// that of the first frame with text as the engine times it painted (Paint Timing), not
// a mark in the frame's callback: callbacks come before the frame's layout and paint,
// and an engine may hold them back for work that holds back no paint (Firefox, for a
// field focused as the page loads). The game's page marks where its first frame
// begins, and asks for its code there: a file that comes after the mark or the paint,
// whichever is first, is not in the frame (Chromium times a paint once the frame is on
// the screen, by which time the whole game has often come).
function firstFrame() {
  return new Promise((resolve) => {
    const look = () => {
      const painted = performance.getEntriesByName('first-contentful-paint')[0];
      const canvas = document.querySelector('#frm > canvas');
      if (!painted || (canvas && !canvas.width)) {
        requestAnimationFrame(look);
        return;
      }
      const begun = Math.min(painted.startTime,
        performance.getEntriesByName('meldina-first-frame')[0]?.startTime ?? Infinity);
      const files = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')
        .filter((entry) => entry.responseEnd <= begun)];
      resolve({ frame: painted.startTime, bytes: files.reduce((sum, entry) => sum + entry.encodedBodySize, 0) });
    };
    look();
  });
}

// In the page: once its service worker is active, that is once the page's files are
// kept for playing offline. Each page opens in a context of its own, so each is a first
// visit, and keeping the files is its loading, not its play or idling (in Firefox it
// writes for a few tenths of a second, seconds after the load). A worker that never
// becomes active (a server without it) fails the measure rather than holding it.
function offlineKept(seconds) {
  if (!('serviceWorker' in navigator)) {
    return true;
  }
  return Promise.race([navigator.serviceWorker.ready.then(() => true), new Promise((resolve, reject) =>
    setTimeout(() => reject(new Error(`no service worker active after ${seconds} s`)), seconds * 1000))]);
}

// In the page: Set with 5 balls, and the seconds until the loss box opens.
function lossSeconds() {
  return new Promise((resolve) => {
    const box = document.getElementById('box');
    document.querySelector('#frm > input').value = '5';
    const start = performance.now();
    new MutationObserver(() => box.open && resolve((performance.now() - start) / 1000))
      .observe(box, { attributes: true });
    document.getElementById('cmdSet').click();
  });
}

// The field's canvas as the game's page lays it out, in CSS pixels: WIDTHxHEIGHT.
function fieldSize() {
  const shown = document.querySelector('#frm > canvas').getBoundingClientRect();
  return `${Math.round(shown.width)}x${Math.round(shown.height)}`;
}

// Processor time of all the engine's processes with the page at `url` open, once its
// first frame is drawn (and the game's code runs, and its files are kept offline) and
// `action` is done on it, over `seconds` after a second more, as the desktop's
// measures wait after theirs.
async function cpuWith(browser, url, action) {
  const page = await browser.open(url, { width: 800, height: 600 });
  if (url === address) {
    await page.run(firstFrame, []);
    await page.run(offlineKept, [60]);
  }
  await action(page);
  await sleep(1000);
  const cpu = await cpuOver(await browser.pids(), seconds);
  await page.close();
  return cpu;
}
const still = async () => {};
// The game's measure and its reference's, in the order of the run: the game first in
// every other one.
async function inTurn(run, game, reference) {
  if (run % 2) {
    const referenceFigure = await reference();
    return [await game(), referenceFigure];
  }
  const gameFigure = await game();
  return [gameFigure, await reference()];
}

const figures = {};
for (const name of engines) {
  const engine = await import(`../tests/web/engines/${name}.mjs`);
  const browser = await engine.launch();
  const runs = { gameBytes: [], captionBytes: [], gameFrame: [], captionFrame: [], playGame: [], playField: [],
    idleGame: [], idleText: [], loss: [] };
  try {
    const warmUp = await browser.open(address, { width: 800, height: 600 });
    await warmUp.run(firstFrame, []);
    const field = referenceAddress(`field.html#${await warmUp.run(fieldSize, [])}`);
    await warmUp.close();
    // Until the engine has settled: a second in which its processes kept a twentieth of
    // a processor or less busy (Firefox works on for some 14 s after its first page).
    let busy = true;
    for (let second = 0; second < 30 && busy; ++second) {
      busy = await cpuOver(await browser.pids(), 1) > 0.05;
    }
    const opened = async (url, then = () => {}) => {
      const page = await browser.open(url, { width: 800, height: 600 });
      const seen = await page.run(firstFrame, []);
      await then(page);
      await page.close();
      return seen;
    };
    const add = (names, values) => names.forEach((what, k) => runs[what].push(values[k]));
    for (let run = 0; run < repeats; ++run) {
      // A first frame takes tens of milliseconds, and spreads by about as much from one
      // load to the next: several loads of each page in each run.
      for (let load = 0; load < loadsPerRun; ++load) {
        const [game, caption] = await inTurn(run + load, () => opened(address), () => opened(captionAddress));
        add(['gameBytes', 'captionBytes'], [game.bytes, caption.bytes]);
        add(['gameFrame', 'captionFrame'], [game.frame, caption.frame]);
      }
      await opened(address, async (page) => runs.loss.push(await page.run(lossSeconds, [])));
      add(['idleGame', 'idleText'], (await inTurn(run, () => cpuWith(browser, address, still),
        () => cpuWith(browser, referenceAddress('field-text.html'), still))).map((cpu) => cpu * 10));
      add(['playGame', 'playField'], await inTurn(run, () => cpuWith(browser, address, async (page) => {
        await page.fill('#txt_Balls', '60');
        await page.click('#cmdSet');
      }), () => cpuWith(browser, field, still)));
    }
  } finally {
    await browser.close();
  }
  figures[name] = runs;
}
server.close();
const lighthouse = await lighthouseScores(address, executablePath());
writeFileSync(`${out}/engines.json`, JSON.stringify({ ...figures, lighthouse }, null, 1));

const ratio = (a, b) => (a / b).toFixed(2);
const rows = engines.map((name) => {
  const m = Object.fromEntries(Object.entries(figures[name]).map(([what, values]) => [what, median(values)]));
  return `| ${name} | ${(m.gameBytes / 1024).toFixed(1)} KiB (one caption: ${m.captionBytes} B) | ` +
    `${m.gameFrame.toFixed(0)} ms | ${m.captionFrame.toFixed(0)} ms | ${ratio(m.gameFrame, m.captionFrame)} | ` +
    `${m.playGame.toFixed(3)} / ${m.playField.toFixed(3)} = ${ratio(m.playGame, m.playField)} | ` +
    `${m.idleGame.toFixed(3)} / ${m.idleText.toFixed(3)} s, ${(m.idleGame - m.idleText).toFixed(3)} s | ` +
    `${m.loss.toFixed(3)} s (${((m.loss / 7 - 1) * 100).toFixed(2)} %) |`;
});
const chromiumVersion = execFileSync(executablePath(), ['--version']).toString().trim();
console.log(`
The page as web/build.sh builds it, in each engine, through the page's checks' drivers, at 800 × 600

| Engine | Bytes to the first frame, gzip (under 30 KiB) | First frame | One caption | Ratio (≤ 1.2) | Play: CPU per wall second, 60-ball round / 61 discs at 50 Hz (≤ 1.2) | Idle: CPU over 10 s / focused text field, margin (≤ +0.02 s) | Set to the loss of 5 balls (within 0.5 % of 7 s) |
|---|---|---|---|---|---|---|---|
${rows.join('\n')}

Medians of ${repeats} runs, each cost over ${seconds} s, of all the processes the engine's driver
started, and of ${repeats * loadsPerRun} loads of each page for the first frame; raw figures in
${out}/engines.json.

Lighthouse ${lighthouse.version}, mobile, in ${chromiumVersion}, headless: performance / accessibility /
best practices / SEO ${lighthouse.performance} / ${lighthouse.accessibility} / ${lighthouse['best-practices']} / \
${lighthouse.seo} (100 each): ${lighthouse.shortfalls.join('; ') || 'nothing short'}.`);
