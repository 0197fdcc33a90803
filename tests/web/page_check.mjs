// Plays the built page in the machine's own Chromium, headless, as a player would: the
// form's places and texts, the boxes, a lost and a won round, the keys and the touch
// controls, the colour schemes, a reload or a closed page at any moment, a throttled
// timer, an offline start; and no error or warning in the page's console.
//   node --test tests/web/page_check.mjs   (MELDINA_ADDRESS: where the page is served;
//   CHROMIUM: the browser, else chromium on PATH)
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { after, before, describe, test } from 'node:test';
import { chromium } from 'playwright-core';

const address = process.env.MELDINA_ADDRESS;
assert.ok(address, 'MELDINA_ADDRESS names where the page is served');
const browserPath = process.env.CHROMIUM || execFileSync('sh', ['-c', 'command -v chromium']).toString().trim();

let browser;
const consoleProblems = [];

before(async () => {
  // Playwright passes --no-sandbox itself; the rest keeps Chromium off the network.
  browser = await chromium.launch({
    executablePath: browserPath,
    args: ['--disable-gpu', '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--no-first-run'],
  });
});

after(async () => {
  await browser?.close();
});

// A page of its own context, its console watched.
async function openPage(options = {}) {
  const context = await browser.newContext({ viewport: { width: 398, height: 356 }, ...options });
  const page = await context.newPage();
  page.on('console', (message) => {
    if (message.type() === 'error' || message.type() === 'warning') {
      consoleProblems.push(`${message.type()}: ${message.text()}`);
    }
  });
  page.on('pageerror', (error) => consoleProblems.push(`error: ${error.message}`));
  await page.goto(address);
  await page.waitForFunction(() => document.getElementById('cmdSet') !== null);
  return page;
}

async function setCount(page, text) {
  await page.fill('#txt_Balls', text);
  await page.click('#cmdSet');
}

async function boxText(page) {
  await page.waitForSelector('#box[open]');
  return page.evaluate(() => ({
    title: document.getElementById('boxTitle').textContent,
    lines: [...document.querySelectorAll('#boxPrompt p')].map((line) => line.textContent),
  }));
}

// Clicks Задать and times, on the page's own clock, how long until a box opens.
const secondsFromSetToBox = (page) => page.evaluate(() => new Promise((resolve) => {
  const box = document.getElementById('box');
  const start = performance.now();
  new MutationObserver(() => box.open && resolve((performance.now() - start) / 1000)).observe(box, { attributes: true });
  document.getElementById('cmdSet').click();
}));

const roundRunning = (page) => page.evaluate(() => document.getElementById('txt_Balls').disabled);

// The field as drawn: the lead ball's centre (its silver fill), and each coloured pixel.
function readField() {
  const canvas = document.getElementById('fraBalls');
  const { width, height } = canvas;
  // Read through a copy made for reading, which the browser keeps in memory.
  const copy = Object.assign(document.createElement('canvas'), { width, height });
  const reader = copy.getContext('2d', { willReadFrequently: true });
  reader.drawImage(canvas, 0, 0);
  const pixels = reader.getImageData(0, 0, width, height).data;
  const background = [...pixels.slice(0, 3)];
  const silver = [];
  const balls = [];
  for (let y = 0; y < height; y += 2) {
    for (let x = 0; x < width; x += 2) {
      const at = 4 * (y * width + x);
      const [r, g, b] = pixels.slice(at, at + 3);
      if (r === 192 && g === 192 && b === 192) {
        silver.push([x, y]);
      } else if ((r || g || b) && !(r === background[0] && g === background[1] && b === background[2])) {
        balls.push([x, y]);
      }
    }
  }
  const scale = width / canvas.clientWidth;
  // The lead ball is the silver near the silver's median: the soft edge of a grey ball
  // can pass through silver too, and one such pixel far off pulls a plain mean by half a
  // pixel. Near: the ball's radius of 15, and room for the median to miss the centre.
  const median = (values) => values.sort((a, b) => a - b)[values.length >> 1];
  const centre = silver.length && [median(silver.map(([x]) => x)), median(silver.map(([, y]) => y))];
  const radius = 20 * scale;
  const lead = silver.filter(([x, y]) => Math.hypot(x - centre[0], y - centre[1]) <= radius);
  const mean = (values) => values.reduce((sum, v) => sum + v, 0) / values.length;
  return {
    lead: lead.length ? [mean(lead.map(([x]) => x)) / scale, mean(lead.map(([, y]) => y)) / scale] : null,
    balls: balls.map(([x, y]) => [x / scale, y / scale]),
  };
}

const leadAt = async (page) => (await page.evaluate(readField)).lead;

// Asks again until the answer holds, for up to `seconds`; the last answer.
async function poll(ask, holds, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const answer = await ask();
    if (holds(answer) || Date.now() > end) {
      return answer;
    }
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}

test('the server gives each file its content type', async () => {
  const types = {};
  for (const file of ['', 'page.js', 'meldina.js', 'meldina.wasm', 'manifest.webmanifest', 'icons/192.png']) {
    const response = await fetch(address + file);
    assert.equal(response.status, 200, file);
    types[file] = response.headers.get('content-type');
  }
  assert.deepEqual(types, {
    '': 'text/html; charset=utf-8', 'page.js': 'text/javascript; charset=utf-8',
    'meldina.js': 'text/javascript; charset=utf-8', 'meldina.wasm': 'application/wasm',
    'manifest.webmanifest': 'application/manifest+json', 'icons/192.png': 'image/png',
  });
});

describe('the form', () => {
  test('every control at the desktop window\'s place, with its text', async () => {
    const page = await openPage();
    // Logical pixels at 96 dpi, as the desktop window has them.
    const expected = {
      frm: [0, 0, 398, 356, ''],
      lblBalls: [12, 4, 129, 22, 'Шариков, всего:'],
      txt_Balls: [148, 4, 32, 28, null],
      cmdSet: [192, 8, 89, 25, 'Задать'],
      cmdReference: [296, 8, 89, 25, 'Справка'],
      lblBallRemain: [192, 4, 160, 22, 'Осталось шариков:'],
      lbl_BallRemain: [358, 4, 32, 22, ''],
      lblTimePassed: [16, 32, 133, 22, 'Прошло секунд:'],
      lbl_TimePassed: [156, 32, 32, 22, '0'],
      lblTimeRemain: [200, 32, 148, 22, 'Осталось секунд:'],
      lbl_TimeRemain: [352, 32, 32, 22, ''],
      fraBalls: [0, 60, 397, 297, ''],
    };
    // The buttons' row while idle; the round labels, which take its place, in a round.
    const measure = (names) => page.evaluate((shown) => Object.fromEntries(shown.map((name) => {
      const element = document.getElementById(name);
      const text = element.tagName === 'INPUT' ? null : (name === 'frm' ? '' : element.textContent);
      return [name, [element.offsetLeft, element.offsetTop, element.offsetWidth, element.offsetHeight, text]];
    })), names);
    const roundLabels = ['lblBallRemain', 'lbl_BallRemain', 'lblTimePassed', 'lbl_TimePassed', 'lblTimeRemain',
      'lbl_TimeRemain'];
    const shown = await page.evaluate(() => [...document.querySelectorAll('#frm > *')]
      .filter((element) => !element.hidden).map((element) => element.id));
    assert.deepEqual(shown, ['lblBalls', 'txt_Balls', 'cmdSet', 'cmdReference', 'fraBalls']);
    const found = await measure(Object.keys(expected).filter((name) => !roundLabels.includes(name)));
    await page.fill('#txt_Balls', '60');
    await page.evaluate(() => document.getElementById('cmdSet').click());
    Object.assign(found, await measure(roundLabels));
    await page.waitForFunction(() => document.getElementById('lbl_BallRemain').textContent !== '');
    expected.lbl_BallRemain[4] = expected.lbl_TimeRemain[4] = null;
    found.lbl_BallRemain[4] = found.lbl_TimeRemain[4] = null;
    assert.deepEqual(found, expected);
    assert.equal(await page.title(), 'Мельдина');
    await page.context().close();
  });

  test('the count suggested, selected and focused; Tab goes to Задать, then Справка', async () => {
    const page = await openPage();
    const count = await page.evaluate(() => {
      const input = document.getElementById('txt_Balls');
      return { value: input.value, from: input.selectionStart, to: input.selectionEnd,
        focused: document.activeElement === input };
    });
    assert.match(count.value, /^\d+$/);
    assert.ok(Number(count.value) >= 5 && Number(count.value) <= 60, count.value);
    assert.deepEqual([count.from, count.to, count.focused], [0, count.value.length, true]);
    const focusAfterTab = [];
    for (let i = 0; i < 2; ++i) {
      await page.keyboard.press('Tab');
      focusAfterTab.push(await page.evaluate(() => document.activeElement.id));
    }
    assert.deepEqual(focusAfterTab, ['cmdSet', 'cmdReference']);
    await page.context().close();
  });

  test('the help box: its title and ten lines, 2 and 9 empty; Escape closes it as OK would', async () => {
    const page = await openPage();
    await page.click('#cmdReference');
    const { title, lines } = await boxText(page);
    assert.equal(title, 'Справка');
    assert.equal(lines.length, 10);
    assert.equal(lines[0], 'Программа для досуга - "Мельдина"');
    assert.equal(lines[1], '\u00a0');
    assert.equal(lines[8], '\u00a0');
    assert.match(lines[9], /^Автор: /);
    await page.keyboard.press('Escape');
    await page.waitForSelector('#box:not([open])', { state: 'attached' });
    await setCount(page, '5');
    assert.ok(await roundRunning(page), 'the game takes clicks again once the box is closed');
    await page.context().close();
  });
});

describe('the count', () => {
  // The desktop's hostile counts: each is refused with the warning, the window idle.
  const refused = ['', ' ', '\t', 'abc', '-5', '-0', '+5', '5.5', '5,5', '1e1', '0x10', '0b101', '6O', 'NaN', 'inf',
    '99999999999999999999', '9'.repeat(400), '256', '255', '4', '61', '0', '\u0665', '\uFF15\uFF10', '\u{1D7D3}',
    '\u00A05', '5\u200F', '\u202E06', '\u00015', '\u00007', '5\u0000'];
  test('a count outside 5 to 60, or no count, brings "Внимание!" and leaves the form idle', async () => {
    const page = await openPage();
    for (const text of refused) {
      await setCount(page, text);
      assert.deepEqual(await boxText(page), { title: 'Внимание!', lines: ['Число должно быть от 5 до 60'] },
        JSON.stringify(text));
      await page.click('#boxOk');
      await page.waitForSelector('#box:not([open])', { state: 'attached' });
      assert.equal(await roundRunning(page), false, JSON.stringify(text));
    }
    await page.context().close();
  });

  test('while a box waits, a click of Задать does not reach the game', async () => {
    const page = await openPage();
    await setCount(page, '4');
    await page.waitForSelector('#box[open]');
    // Past the dialog, which keeps the player's own clicks from the form.
    await page.evaluate(() => {
      document.getElementById('txt_Balls').value = '5';
      document.getElementById('cmdSet').click();
    });
    await page.click('#boxOk');
    await page.waitForSelector('#box:not([open])', { state: 'attached' });
    await page.waitForTimeout(200);
    assert.equal(await roundRunning(page), false);
    assert.equal(await page.evaluate(() => document.getElementById('box').open), false);
    await page.context().close();
  });

  test('Enter in the count field starts a round of that many balls', async () => {
    const page = await openPage();
    await page.fill('#txt_Balls', '  12 ');
    await page.press('#txt_Balls', 'Enter');
    // 7 seconds for 12 balls (a ball placed in the lead ball's reach is caught at once).
    await page.waitForFunction(() => document.getElementById('txt_Balls').disabled);
    assert.equal(await page.textContent('#lbl_TimeRemain'), '7');
    await page.context().close();
  });
});

describe('a round', () => {
  test('5 balls are lost 6.5 to 7.5 s after Задать, with "Вы проиграли!"', async () => {
    const page = await openPage();
    await page.fill('#txt_Balls', '5');
    const seconds = await secondsFromSetToBox(page);
    const { title, lines } = await boxText(page);
    assert.equal(title, 'Вы проиграли!');
    assert.deepEqual(lines, ['Закончилось время!']);
    assert.ok(seconds >= 6.5 && seconds <= 7.5, `${seconds} s`);
    await page.click('#boxOk');
    // The game goes on from the box once the page has seen it closed.
    await page.waitForFunction(() => !document.getElementById('txt_Balls').disabled);
    const idle = await page.evaluate(() => {
      const input = document.getElementById('txt_Balls');
      return { enabled: !input.disabled, focused: document.activeElement === input, set: !cmdSet.hidden,
        help: !cmdReference.hidden, selected: input.selectionEnd - input.selectionStart, count: input.value };
    });
    assert.deepEqual({ ...idle, count: undefined },
      { enabled: true, focused: true, set: true, help: false, selected: idle.count.length, count: undefined });
    await page.context().close();
  });

  test('each arrow heads the lead ball its way, Esc stops it', async () => {
    const page = await openPage();
    await setCount(page, '30');
    await page.waitForFunction(() => document.getElementById('txt_Balls').disabled);
    // So many pixels or more that way within 5 s. Up and Left go back the way Down and
    // Right came, and turn at the wall they reach: these go 40 first, to leave room.
    const went = async (key, dx, dy, far) => {
      const from = await leadAt(page);
      await page.keyboard.press(key);
      const gone = (lead) => lead && (dx === 0 || (lead[0] - from[0]) * dx >= far) &&
        (dy === 0 || (lead[1] - from[1]) * dy >= far);
      assert.ok(gone(await poll(() => leadAt(page), gone, 5)), `${key} did not head the lead ball that way`);
    };
    await went('ArrowDown', 0, 1, 40);
    await went('ArrowRight', 1, 0, 40);
    await went('ArrowUp', 0, -1, 10);
    await went('ArrowLeft', -1, 0, 10);
    await page.keyboard.press('Escape');
    await page.waitForTimeout(100);
    const stopped = await leadAt(page);
    await page.waitForTimeout(300);
    assert.deepEqual(await leadAt(page), stopped, 'Esc stops the lead ball');
    await page.context().close();
  });

  // In a round of its own: on a busy machine the arrows above took 15 s, and a round of
  // 30 balls had ended before the last speed was read.
  test('keypad + and - change the lead ball\'s speed', async () => {
    const page = await openPage();
    await setCount(page, '60');
    await page.waitForFunction(() => document.getElementById('txt_Balls').disabled);
    // The lead ball's speed heading right at the levels that keys set, in pixels a second
    // of the page's own clock: two looks while it runs, each with the moment it was taken
    // (a window timed from here, between two key presses, stretched with the round trips
    // to a busy browser).
    const look = () => page.evaluate(`({ at: performance.now(), lead: (${readField})().lead })`);
    const pace = async () => {
      await page.keyboard.press('ArrowRight');
      await page.waitForTimeout(100);
      const from = await look();
      await page.waitForTimeout(200);
      const to = await look();
      await page.keyboard.press('Escape');
      return Math.round(((to.lead[0] - from.lead[0]) / (to.at - from.at)) * 1000);
    };
    await page.keyboard.press('ArrowLeft');
    await page.waitForTimeout(800);  // back at the left wall, where it runs down
    await page.keyboard.press('Escape');
    const atTen = await pace();
    for (let i = 0; i < 10; ++i) {
      await page.keyboard.press('NumpadAdd');
      await page.keyboard.press('Equal');  // the main keyboard's + does nothing
    }
    await page.keyboard.press('ArrowLeft');
    await page.waitForTimeout(500);
    await page.keyboard.press('Escape');
    const atTwenty = await pace();
    assert.ok(atTwenty > atTen * 1.5, `keypad +: ${atTen} px/s, then ${atTwenty} px/s`);
    for (let i = 0; i < 18; ++i) {
      await page.keyboard.press('NumpadSubtract');
      await page.keyboard.press('Minus');  // the main keyboard's - does nothing
    }
    await page.keyboard.press('ArrowLeft');
    await page.waitForTimeout(1500);
    await page.keyboard.press('Escape');
    const atTwo = await pace();
    assert.ok(atTwo < atTen / 2, `keypad -: ${atTen} px/s, then ${atTwo} px/s`);
    await page.context().close();
  });

  test('a chaser that reads the field wins a round of 5 balls, with "Вы выиграли!"', async () => {
    const page = await openPage();
    let won = null;
    for (let round = 0; round < 6 && !won; ++round) {
      await setCount(page, '5');
      for (let i = 0; i < 10; ++i) {
        await page.keyboard.press('NumpadAdd');
      }
      while (!(await page.evaluate(() => document.getElementById('box').open))) {
        const { lead, balls: seen } = await page.evaluate(readField);
        // Not the lead ball's own rim, where its silver blends into the black outline.
        const balls = lead ? seen.filter((ball) => Math.hypot(ball[0] - lead[0], ball[1] - lead[1]) > 18) : [];
        if (balls.length) {
          const [x, y] = balls.reduce((near, ball) => Math.hypot(ball[0] - lead[0], ball[1] - lead[1]) <
            Math.hypot(near[0] - lead[0], near[1] - lead[1]) ? ball : near);
          const dx = x - lead[0];
          const dy = y - lead[1];
          await page.keyboard.press(Math.abs(dx) > Math.abs(dy) ? (dx > 0 ? 'ArrowRight' : 'ArrowLeft')
            : (dy > 0 ? 'ArrowDown' : 'ArrowUp'));
        }
        await page.waitForTimeout(30);
      }
      const box = await boxText(page);
      if (box.title === 'Вы выиграли!') {
        won = box;
      }
      await page.click('#boxOk');
    }
    assert.ok(won, 'no round won in six');
    assert.match(won.lines[0], /^Прошло времени - \d с$/);
    await page.context().close();
  });

  test('a throttled timer, as in a hidden tab, keeps the round\'s clock on real time', async () => {
    // Headless Chromium shows every page, so a hidden tab's timers, run about once a
    // second, are made here: every interval timer of the page fires once a second.
    const page = await openPage();
    await page.evaluate(() => {
      const plain = window.setInterval;
      window.setInterval = (handler, ms, ...rest) => plain(handler, Math.max(ms, 1000), ...rest);
    });
    await page.fill('#txt_Balls', '5');
    const seconds = await secondsFromSetToBox(page);
    assert.ok(seconds >= 6.5 && seconds <= 8.1, `${seconds} s (the timer runs once a second)`);
    assert.equal((await boxText(page)).title, 'Вы проиграли!');
    await page.context().close();
  });
});

describe('a page that goes away', () => {
  for (const moment of ['idle', 'round', 'box']) {
    test(`a reload ${moment === 'idle' ? 'when idle' : `during a ${moment}`} starts the form afresh`, async () => {
      const page = await openPage();
      if (moment !== 'idle') {
        await setCount(page, moment === 'box' ? '4' : '20');
      }
      if (moment === 'box') {
        await page.waitForSelector('#box[open]');
      }
      await page.reload();
      await page.waitForFunction(() => document.getElementById('cmdSet') && !cmdSet.hidden);
      await setCount(page, '5');
      assert.ok(await roundRunning(page));
      await page.context().close();
    });
  }
  test('a page closed mid-round leaves the browser well', async () => {
    const page = await openPage();
    await setCount(page, '60');
    await page.waitForTimeout(300);
    await page.close();
    const next = await openPage();
    assert.equal(await next.title(), 'Мельдина');
    await next.context().close();
  });
});

describe('phones and colour schemes', () => {
  for (const [width, height] of [[360, 640], [844, 390], [1280, 800]]) {
    test(`at ${width} × ${height} the form fits the screen, its proportions kept`, async () => {
      const page = await openPage({ viewport: { width, height }, hasTouch: width < 1000, isMobile: width < 1000 });
      const stage = await page.evaluate(() => {
        const box = document.getElementById('stage').getBoundingClientRect();
        return { left: box.left, right: box.right, bottom: box.bottom, width: box.width, height: box.height,
          below: document.getElementById('pad').getBoundingClientRect().bottom };
      });
      assert.ok(stage.left >= 0 && stage.right <= width && stage.below <= height, JSON.stringify(stage));
      assert.ok(Math.abs(stage.width / stage.height - 398 / 356) < 0.01, JSON.stringify(stage));
      await page.context().close();
    });
  }

  test('on a phone the touch controls steer the lead ball, and the form fits the screen', async () => {
    const page = await openPage({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });
    assert.ok(await page.isVisible('#pad'));
    const fits = await page.evaluate(() => {
      const form = document.getElementById('stage').getBoundingClientRect();
      return { right: form.right, width: form.width, height: form.height };
    });
    assert.ok(fits.right <= 390, JSON.stringify(fits));
    assert.ok(Math.abs(fits.width / fits.height - 398 / 356) < 0.01, JSON.stringify(fits));
    await page.fill('#txt_Balls', '30');
    await page.tap('#cmdSet');
    await page.waitForFunction(() => document.getElementById('txt_Balls').disabled);
    const from = await leadAt(page);
    await page.tap('[data-code="ArrowDown"]');
    await page.waitForTimeout(400);
    await page.tap('[data-code="Escape"]');
    const to = await leadAt(page);
    assert.ok(to[1] - from[1] >= 10 && Math.abs(to[0] - from[0]) < 3, `${from} to ${to}`);
    await page.context().close();
  });

  for (const scheme of [{ colorScheme: 'dark' }, { forcedColors: 'active' }, { colorScheme: 'light' }]) {
    test(`every caption reads (4.5 : 1) under ${JSON.stringify(scheme)}`, async () => {
      const page = await openPage({ colorScheme: scheme.colorScheme, forcedColors: scheme.forcedColors });
      await setCount(page, '5');
      const contrasts = await page.evaluate(() => {
        const luminance = (rgb) => {
          const [r, g, b] = rgb.match(/\d+/g).map(Number).map((c) => {
            const s = c / 255;
            return s <= 0.04045 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
          });
          return 0.2126 * r + 0.7152 * g + 0.0722 * b;
        };
        const ratio = (a, b) => (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05);
        const ground = luminance(getComputedStyle(document.getElementById('frm')).backgroundColor);
        return [...document.querySelectorAll('#frm > span')].filter((label) => !label.hidden)
          .map((label) => [label.id, ratio(luminance(getComputedStyle(label).color), ground)]);
      });
      assert.equal(contrasts.length, 7);
      for (const [name, contrast] of contrasts) {
        assert.ok(contrast >= 4.5, `${name}: ${contrast.toFixed(2)} : 1`);
      }
      await page.context().close();
    });
  }
});

test('after a first visit the page starts offline', async () => {
  const page = await openPage();
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.context().setOffline(true);
  await page.reload();
  await page.waitForFunction(() => document.getElementById('cmdSet') !== null);
  await setCount(page, '5');
  assert.ok(await roundRunning(page));
  await page.context().close();
});

test('no error or warning in the page\'s console', () => {
  assert.deepEqual(consoleProblems, []);
});
