// The page's start and its loss in each browser engine that the page's checks drive
// (tests/web/engines/: Chromium and Firefox headless, WebKitGTK's MiniBrowser on the
// display given), side by side in one run: bytes to the first frame and navigation to
// it against a page of one caption in the same engine, and Set to the loss box of a
// 5-ball round against 7 s. Prints medians and ratios as bench/run's other tables do.
//   node bench/page_engines.mjs ADDRESS REPEATS OUT   (ADDRESS: where web/serve serves)
import { createServer } from 'node:http';
import { writeFileSync } from 'node:fs';
import { gzipSync } from 'node:zlib';

const [address, repeats, out] = [process.argv[2], Number(process.argv[3]), process.argv[4]];
const engines = ['chromium', 'firefox', 'webkit'];

// The one-caption page, served compressed as web/serve serves the game.
const caption = gzipSync('<!DOCTYPE html><html lang="ru"><meta charset="utf-8"><title>Мельдина</title>' +
  '<b>Шариков, всего:</b><script>requestAnimationFrame(() => performance.mark("meldina-first-frame"))</script></html>');
const references = createServer((request, response) => {
  response.writeHead(200, { 'content-type': 'text/html; charset=utf-8', 'content-encoding': 'gzip',
    'content-length': caption.length });
  response.end(caption);
});
await new Promise((resolve) => references.listen(0, '127.0.0.1', resolve));
const captionAddress = `http://127.0.0.1:${references.address().port}/caption.html`;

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

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

const figures = {};
for (const name of engines) {
  const engine = await import(`../tests/web/engines/${name}.mjs`);
  const browser = await engine.launch();
  const runs = { gameBytes: [], captionBytes: [], gameFrame: [], captionFrame: [], loss: [] };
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
    }
  } finally {
    await browser.close();
  }
  figures[name] = runs;
}
references.close();
writeFileSync(`${out}/engines.json`, JSON.stringify(figures, null, 1));

const ratio = (a, b) => (a / b).toFixed(2);
const rows = engines.map((name) => {
  const m = Object.fromEntries(Object.entries(figures[name]).map(([what, values]) => [what, median(values)]));
  return `| ${name} | ${(m.gameBytes / 1024).toFixed(1)} KiB (one caption: ${m.captionBytes} B) | ` +
    `${m.gameFrame.toFixed(0)} ms | ${m.captionFrame.toFixed(0)} ms | ${ratio(m.gameFrame, m.captionFrame)} | ` +
    `${m.loss.toFixed(3)} s (${((m.loss / 7 - 1) * 100).toFixed(2)} %) |`;
});
console.log(`
The page in each engine, through the page's checks' drivers, at 800 × 600

| Engine | Bytes to the first frame, gzip | First frame | One caption | Ratio (≤ 1.2) | Set to the loss of 5 balls (within 0.5 % of 7 s) |
|---|---|---|---|---|---|
${rows.join('\n')}

Medians of ${repeats} runs; raw figures in ${out}/engines.json.`);
