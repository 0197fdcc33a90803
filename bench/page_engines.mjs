// The page in each browser engine that the page's checks drive (tests/web/engines/:
// Chromium and Firefox headless, WebKitGTK's MiniBrowser on the display given), side by
// side in one run, against reference pages in the same engine: bytes to the first frame
// and navigation to it against a page of one caption; the processor time of every
// process the engine's driver started over a 60-ball round against 61 discs drawn at
// 50 Hz, and idle against a focused text field; and Set to the loss box of a 5-ball
// round against 7 s. Prints medians and ratios as bench/run's other tables do.
//   node bench/page_engines.mjs ADDRESS REPEATS SECONDS OUT   (ADDRESS: where web/serve serves)
import { createServer } from 'node:http';
import { writeFileSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { cpuOver, median, references } from './page_cpu.mjs';

const [address, repeats, seconds, out] = [process.argv[2], Number(process.argv[3]), Number(process.argv[4]),
  process.argv[5]];
const engines = ['chromium', 'firefox', 'webkit'];

// The reference pages, served compressed as web/serve serves the game.
const pages = Object.fromEntries(Object.entries({ ...references,
  'caption.html': '<!DOCTYPE html><html lang="ru"><meta charset="utf-8"><title>Мельдина</title>' +
    '<b>Шариков, всего:</b><script>requestAnimationFrame(() => performance.mark("meldina-first-frame"))</script>' +
    '</html>' }).map(([name, text]) => [name, gzipSync(text)]));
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
// of the document and of each file whose last byte came before it.
function firstFrame() {
  return new Promise((resolve) => {
    const look = () => {
      const mark = performance.getEntriesByName('meldina-first-frame')[0];
      const canvas = document.querySelector('#frm > canvas');
      if (!mark || (canvas && !canvas.width)) {
        requestAnimationFrame(look);
        return;
      }
      const files = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')
        .filter((entry) => entry.responseEnd <= mark.startTime)];
      resolve({ frame: mark.startTime, bytes: files.reduce((sum, entry) => sum + entry.encodedBodySize, 0) });
    };
    look();
  });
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

// Processor time of all the engine's processes with the page at `url` open, once its
// first frame is drawn (and the game's code runs), over `seconds` after `action` on it.
async function cpuWith(browser, url, action) {
  const page = await browser.open(url, { width: 800, height: 600 });
  if (url === address) {
    await page.run(firstFrame, []);
  }
  const cpu = await cpuOver(await browser.pids(), seconds, () => action(page));
  await page.close();
  return cpu;
}
const still = async () => {};

const figures = {};
for (const name of engines) {
  const engine = await import(`../tests/web/engines/${name}.mjs`);
  const browser = await engine.launch();
  const runs = { gameBytes: [], captionBytes: [], gameFrame: [], captionFrame: [], playGame: [], playField: [],
    idleGame: [], idleText: [], loss: [] };
  try {
    for (let run = 0; run < repeats; ++run) {
      for (const [url, bytes, frame] of [[address, 'gameBytes', 'gameFrame'],
        [captionAddress, 'captionBytes', 'captionFrame']]) {
        const page = await browser.open(url, { width: 800, height: 600 });
        const seen = await page.run(firstFrame, []);
        runs[bytes].push(seen.bytes);
        runs[frame].push(seen.frame);
        if (url === address) {
          runs.loss.push(await page.run(lossSeconds, []));
        }
        await page.close();
      }
      runs.idleGame.push(await cpuWith(browser, address, still) * 10);
      runs.idleText.push(await cpuWith(browser, referenceAddress('field-text.html'), still) * 10);
      runs.playGame.push(await cpuWith(browser, address, async (page) => {
        await page.fill('#txt_Balls', '60');
        await page.click('#cmdSet');
      }));
      runs.playField.push(await cpuWith(browser, referenceAddress('field.html'), still));
    }
  } finally {
    await browser.close();
  }
  figures[name] = runs;
}
server.close();
writeFileSync(`${out}/engines.json`, JSON.stringify(figures, null, 1));

const ratio = (a, b) => (a / b).toFixed(2);
const rows = engines.map((name) => {
  const m = Object.fromEntries(Object.entries(figures[name]).map(([what, values]) => [what, median(values)]));
  return `| ${name} | ${(m.gameBytes / 1024).toFixed(1)} KiB (one caption: ${m.captionBytes} B) | ` +
    `${m.gameFrame.toFixed(0)} ms | ${m.captionFrame.toFixed(0)} ms | ${ratio(m.gameFrame, m.captionFrame)} | ` +
    `${m.playGame.toFixed(3)} / ${m.playField.toFixed(3)} = ${ratio(m.playGame, m.playField)} | ` +
    `${m.idleGame.toFixed(3)} / ${m.idleText.toFixed(3)} s, ${(m.idleGame - m.idleText).toFixed(3)} s | ` +
    `${m.loss.toFixed(3)} s (${((m.loss / 7 - 1) * 100).toFixed(2)} %) |`;
});
console.log(`
The page in each engine, through the page's checks' drivers, at 800 × 600

| Engine | Bytes to the first frame, gzip | First frame | One caption | Ratio (≤ 1.2) | Play: CPU per wall second, 60-ball round / 61 discs at 50 Hz (≤ 1.2) | Idle: CPU over 10 s / focused text field, margin (≤ +0.02 s) | Set to the loss of 5 balls (within 0.5 % of 7 s) |
|---|---|---|---|---|---|---|---|
${rows.join('\n')}

Medians of ${repeats} runs, each cost over ${seconds} s, of all the processes the engine's driver
started; raw figures in ${out}/engines.json.`);
