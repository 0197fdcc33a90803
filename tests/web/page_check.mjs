// Plays the built page in a browser engine as a player would: the form's places and
// texts, the boxes, a lost and a won round, the keys and the touch controls, the colour
// schemes, a reload or a closed page at any moment, a throttled timer, an offline start;
// and no error or warning in the page's console. Written once for every engine: an
// engine (engines/NAME.mjs) opens pages and presses, clicks, taps and types into them,
// and each wait is for what the page shows, read in the page itself.
//   node --test tests/web/page_check.mjs   (MELDINA_ADDRESS: where the page is served;
//   MELDINA_ENGINE: chromium, firefox or webkit, chromium unless given)
import assert from 'node:assert/strict';
import { mkdirSync, rmSync, writeFileSync } from 'node:fs';
import http from 'node:http';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

const address = process.env.MELDINA_ADDRESS;
assert.ok(address, 'MELDINA_ADDRESS names where the page is served');
const engine = await import(`./engines/${process.env.MELDINA_ENGINE || 'chromium'}.mjs`);

let browser;

before(async () => {
  browser = await engine.launch();
});

after(async () => {
  await browser?.close();
});

// In the page, as a player sees it: the field as drawn, and waits that look again at
// every frame until what the page shows holds, each with a deadline that is a safety
// net only (a busy machine makes a check slower, never red).
function pageTools() {
  const seconds = 90;
  const $ = (id) => document.getElementById(id);
  const frame = () => new Promise((resolve) => requestAnimationFrame(() => resolve()));
  async function until(what, holds) {
    const end = performance.now() + seconds * 1000;
    for (;;) {
      const answer = holds();
      if (answer) {
        return answer;
      }
      if (performance.now() > end) {
        throw new Error(`timed out after ${seconds} s waiting for ${what}`);
      }
      await frame();
    }
  }

  // The field as drawn, at a moment of the page's clock: the lead ball's centre (its
  // silver fill), each coloured pixel, and a digest that tells one picture from another.
  function picture() {
    const canvas = $('fraBalls');
    const { width, height } = canvas;
    // Read through a copy made for reading, which the browser keeps in memory.
    const copy = Object.assign(document.createElement('canvas'), { width, height });
    const reader = copy.getContext('2d', { willReadFrequently: true });
    reader.drawImage(canvas, 0, 0);
    const at = performance.now();
    const pixels = reader.getImageData(0, 0, width, height).data;
    const background = [...pixels.slice(0, 3)];
    const silver = [];
    const balls = [];
    let digest = 0;
    for (let y = 0; y < height; y += 2) {
      for (let x = 0; x < width; x += 2) {
        const i = 4 * (y * width + x);
        const [r, g, b] = pixels.slice(i, i + 3);
        digest = (Math.imul(digest, 31) + (r << 16 | g << 8 | b)) | 0;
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
    const lead = silver.filter(([x, y]) => Math.hypot(x - centre[0], y - centre[1]) <= 20 * scale);
    const mean = (values) => values.reduce((sum, v) => sum + v, 0) / values.length;
    return {
      at, digest,
      lead: lead.length ? [mean(lead.map(([x]) => x)) / scale, mean(lead.map(([, y]) => y)) / scale] : null,
      balls: balls.map(([x, y]) => [x / scale, y / scale]),
      size: [canvas.clientWidth, canvas.clientHeight],
    };
  }

  // The next picture that differs from the one whose digest is given (the game has moved
  // something), or { box: true } once a box is open.
  const nextPicture = (digest) => until('the field to change', () => {
    if ($('box').open) {
      return { box: true };
    }
    const seen = picture();
    return seen.digest !== digest && seen;
  });
  // The next picture during the round; a box there means the round ended too soon.
  async function nextInRound(digest) {
    const seen = await nextPicture(digest);
    if (seen.box) {
      throw new Error('the round ended before the check had seen the lead ball');
    }
    return seen;
  }
  const samePlace = (a, b) => Math.hypot(a[0] - b[0], a[1] - b[1]) <= 0.3;
  // The lead ball once two pictures in a row, with the field changed between them, show
  // it in one place.
  async function standing() {
    let last = await nextInRound(picture().digest);
    for (;;) {
      const seen = await nextInRound(last.digest);
      if (samePlace(seen.lead, last.lead)) {
        return seen;
      }
      last = seen;
    }
  }
  // From the first picture after a key to the first where the lead ball has left that
  // place.
  async function firstMove() {
    const from = picture();
    let seen = from;
    do {
      seen = await nextInRound(seen.digest);
    } while (samePlace(seen.lead, from.lead));
    return { from, to: seen };
  }
  return { $, frame, until, picture, nextPicture, standing, firstMove, nextInRound };
}

// Runs `body(tools, ...args)` in the page; what it returns or throws comes back here.
const see = (page, body, ...args) => page.run(`(...args) => (${body})((${pageTools})(), ...args)`, args);

// A page of its own, the form drawn.
async function openPage(options = {}) {
  const page = await browser.open(address, { width: 398, height: 356, ...options });
  await formDrawn(page);
  return page;
}

// A page of exactly that size, or none where the engine cannot show one (the test is
// then skipped, saying why).
async function openExactly(t, options) {
  try {
    return await openPage({ ...options, exactSize: true });
  } catch (error) {
    if (engine.CannotShow && error instanceof engine.CannotShow) {
      t.skip(error.message);
      return null;
    }
    throw error;
  }
}

const formDrawn = (page) => see(page, (t) => t.until('the form', () => t.$('cmdSet') && !t.$('cmdSet').hidden &&
  t.$('fraBalls')?.width > 0));

async function setCount(page, text) {
  await page.fill('#txt_Balls', text);
  await page.click('#cmdSet');
}

const boxText = (page) => see(page, (t) => t.until('a box', () => t.$('box').open && {
  title: t.$('boxTitle').textContent,
  lines: [...document.querySelectorAll('#boxPrompt p')].map((line) => line.textContent),
}));

const boxClosed = (page) => see(page, (t) => t.until('the box to close', () => !t.$('box').open));

const roundRunning = (page) => see(page, (t) => t.$('txt_Balls').disabled);
const roundStarted = (page) => see(page, (t) => t.until('a round', () => t.$('txt_Balls').disabled));

// Clicks Задать and times, on the page's own clock, from the click to the box.
async function secondsFromSetToBox(page) {
  await see(page, (t) => {
    window.meldinaCheckTimes = {};
    document.addEventListener('click', (event) => {
      if (event.target === t.$('cmdSet')) {
        window.meldinaCheckTimes.click = performance.now();
      }
    }, { capture: true, once: true });
    new MutationObserver(() => t.$('box').open && (window.meldinaCheckTimes.box ??= performance.now()))
      .observe(t.$('box'), { attributes: true });
  });
  await page.click('#cmdSet');
  return see(page, (t) => t.until('a box after Задать', () => window.meldinaCheckTimes.box &&
    (window.meldinaCheckTimes.box - window.meldinaCheckTimes.click) / 1000));
}

// A watch that the round must NOT start: the form stays idle, with no box open, for ten
// frames and half a second of the page's clock, which a click that got through would
// have started by far.
const noRoundStarts = (page) => see(page, async (t) => {
  const end = performance.now() + 500;
  for (let frames = 0; frames < 10 || performance.now() < end; ++frames) {
    if (t.$('txt_Balls').disabled || t.$('box').open) {
      return false;
    }
    await new Promise((resolve) => requestAnimationFrame(resolve));
  }
  return true;
});

// Esc, then the lead ball where it stands.
async function standingLead(page, stop = () => page.press('Escape')) {
  await stop();
  return (await see(page, (t) => t.standing())).lead;
}

// The lead ball's first move after the key, on a standing lead ball: its heading.
async function headingAfter(page, press) {
  await press();
  const { from, to } = await see(page, (t) => t.firstMove());
  const [dx, dy] = [to.lead[0] - from.lead[0], to.lead[1] - from.lead[1]];
  const way = (d) => (Math.abs(d) <= 1 ? 0 : Math.sign(d));
  return { heading: [way(dx), way(dy)], from: from.lead, to: to.lead };
}

// A touch control once its tap has ended and a frame has been drawn since: drawn as
// + is, which no check ever touches (no pressed, hovered or focused look left behind).
async function releasedLikeItsTwin(page, code) {
  const looks = await see(page, async (t, code) => {
    await t.frame();
    await t.frame();
    const look = (button) => {
      const style = getComputedStyle(button);
      return ['backgroundColor', 'color', 'borderTopColor', 'borderTopStyle', 'outlineStyle', 'boxShadow']
        .map((name) => `${name} ${style[name]}`).join('; ');
    };
    const button = (key) => document.querySelector(`#pad [data-code="${key}"]`);
    return { tapped: look(button(code)), twin: look(button('NumpadAdd')) };
  }, code);
  assert.equal(looks.tapped, looks.twin, `${code} after its tap`);
}

// The lead ball once it has passed the field's middle on one axis (0 across, 1 down).
const leadPastMiddle = (page, axis) => see(page, (t, axis) => t.until('the lead ball past the middle', () => {
  const seen = t.picture();
  return seen.lead && seen.lead[axis] >= seen.size[axis] / 2 && seen;
}), axis);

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
    // In the form's own pixels: the page lays the form out at the scale that fits the
    // screen (an engine's viewport may be a little smaller than asked), which the form's
    // width of 398 of them tells.
    const measure = (names) => see(page, (t, shown) => {
      const form = t.$('frm').getBoundingClientRect();
      const unit = form.width / 398;
      return Object.fromEntries(shown.map((name) => {
        const element = t.$(name);
        const box = element.getBoundingClientRect();
        const text = element.tagName === 'INPUT' ? null : (name === 'frm' ? '' : element.textContent);
        return [name, [box.left - form.left, box.top - form.top, box.width, box.height]
          .map((length) => Math.round(length / unit)).concat([text])];
      }));
    }, names);
    const roundLabels = ['lblBallRemain', 'lbl_BallRemain', 'lblTimePassed', 'lbl_TimePassed', 'lblTimeRemain',
      'lbl_TimeRemain'];
    const shown = await see(page, () => [...document.querySelectorAll('#frm > *')]
      .filter((element) => !element.hidden).map((element) => element.id));
    assert.deepEqual(shown, ['lblBalls', 'txt_Balls', 'cmdSet', 'cmdReference', 'fraBalls']);
    const found = await measure(Object.keys(expected).filter((name) => !roundLabels.includes(name)));
    await setCount(page, '60');
    await roundStarted(page);
    Object.assign(found, await measure(roundLabels));
    await see(page, (t) => t.until('the balls left', () => t.$('lbl_BallRemain').textContent !== ''));
    expected.lbl_BallRemain[4] = expected.lbl_TimeRemain[4] = null;
    found.lbl_BallRemain[4] = found.lbl_TimeRemain[4] = null;
    // The clock may have shown its first second by the time it is read.
    assert.match(found.lbl_TimePassed[4], /^[0-9]$/);
    found.lbl_TimePassed[4] = '0';
    assert.deepEqual(found, expected);
    assert.equal(await see(page, () => document.title), 'Мельдина');
    await page.close();
  });

  test('the count suggested, selected and focused; Tab goes to Задать, then Справка', async () => {
    const page = await openPage();
    const count = await see(page, (t) => {
      const input = t.$('txt_Balls');
      return { value: input.value, from: input.selectionStart, to: input.selectionEnd,
        focused: document.activeElement === input };
    });
    assert.match(count.value, /^\d+$/);
    assert.ok(Number(count.value) >= 5 && Number(count.value) <= 60, count.value);
    assert.deepEqual([count.from, count.to, count.focused], [0, count.value.length, true]);
    const focusAfterTab = [];
    for (let i = 0; i < 2; ++i) {
      await page.press('Tab');
      focusAfterTab.push(await see(page, () => document.activeElement.id));
    }
    assert.deepEqual(focusAfterTab, ['cmdSet', 'cmdReference']);
    await page.close();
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
    await page.press('Escape');
    await boxClosed(page);
    await setCount(page, '5');
    await roundStarted(page);
    await page.close();
  });

  test('a new size while a box is open keeps the field as drawn; closed, the field is drawn anew', async () => {
    const page = await openPage();
    const drawn = await see(page, (t) => t.picture());
    await page.click('#cmdReference');
    await boxText(page);
    // The form twice as large, as a turned or enlarged screen gives it.
    const kept = await see(page, async (t) => {
      document.documentElement.style.setProperty('--unit', '2px');
      window.dispatchEvent(new Event('resize'));
      await t.frame();
      return t.picture();
    });
    const grown = kept.size[0] / drawn.size[0];
    assert.ok(grown > 1.5, `the field ${drawn.size} became ${kept.size}`);
    const near = (seen, what) => assert.ok(seen.lead && Math.hypot(seen.lead[0] - drawn.lead[0] * grown,
      seen.lead[1] - drawn.lead[1] * grown) <= 2, `${what}: the lead ball at ${seen.lead}, drawn at ${drawn.lead}`);
    near(kept, 'under the box');
    await page.press('Escape');
    await boxClosed(page);
    near(await see(page, (t, digest) => t.nextPicture(digest), kept.digest), 'drawn anew');
    await page.close();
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
      await boxClosed(page);
      assert.equal(await roundRunning(page), false, JSON.stringify(text));
    }
    await page.close();
  });

  test('while a box waits, a click of Задать does not reach the game', async () => {
    const page = await openPage();
    await setCount(page, '4');
    await boxText(page);
    // Past the dialog, which keeps the player's own clicks from the form.
    await see(page, (t) => {
      t.$('txt_Balls').value = '5';
      t.$('cmdSet').click();
    });
    await page.click('#boxOk');
    await boxClosed(page);
    assert.ok(await noRoundStarts(page), 'the click made while the box waited started a round');
    await page.close();
  });

  test('Enter in the count field starts a round of that many balls', async () => {
    const page = await openPage();
    // The time the round is given, as first shown: the clock counts it down from there.
    await see(page, (t) => new MutationObserver((changes, observer) => {
      window.meldinaCheckTimeGiven = t.$('lbl_TimeRemain').textContent;
      observer.disconnect();
    }).observe(t.$('lbl_TimeRemain'), { childList: true, characterData: true, subtree: true }));
    await page.fill('#txt_Balls', '  12 ');
    await page.press('Enter');
    await roundStarted(page);
    // 7 seconds for 12 balls (a ball placed in the lead ball's reach is caught at once).
    assert.equal(await see(page, (t) => t.until('the time given', () => window.meldinaCheckTimeGiven)), '7');
    await page.close();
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
    const idle = await see(page, (t) => t.until('the form idle again', () => !t.$('txt_Balls').disabled && {
      focused: document.activeElement === t.$('txt_Balls'), set: !t.$('cmdSet').hidden,
      help: !t.$('cmdReference').hidden,
      selected: t.$('txt_Balls').selectionEnd - t.$('txt_Balls').selectionStart, count: t.$('txt_Balls').value }));
    assert.deepEqual({ ...idle, count: undefined },
      { focused: true, set: true, help: false, selected: idle.count.length, count: undefined });
    await page.close();
  });

  test('each arrow heads the standing lead ball its way, Esc stops it', async () => {
    const page = await openPage();
    await setCount(page, '60');
    await roundStarted(page);
    // Down and Right take it from its corner past the field's middle, so that Up and Left
    // have room to show their heading before a wall turns it.
    for (const [key, heading, middle] of [['ArrowDown', [0, 1], 1], ['ArrowRight', [1, 0], 0],
      ['ArrowUp', [0, -1]], ['ArrowLeft', [-1, 0]]]) {
      await standingLead(page);
      const move = await headingAfter(page, () => page.press(key));
      assert.deepEqual(move.heading, heading, `${key}: the lead ball went from ${move.from} to ${move.to}`);
      if (middle !== undefined) {
        await leadPastMiddle(page, middle);
      }
    }
    await standingLead(page);
    await page.close();
  });

  test('keypad + and - change the lead ball\'s speed; the main keyboard\'s do not', async () => {
    // The lead ball's speed heading right from its corner, each in a round of its own
    // (a round of 60 balls lasts 17 s): from its first move after the key to the first
    // picture 250 pixels on, in pixels a second of the page's own clock.
    const pace = async (keys) => {
      const page = await openPage();
      await setCount(page, '60');
      await roundStarted(page);
      for (const key of keys) {
        await page.press(key);
      }
      await standingLead(page);
      await page.press('ArrowRight');
      const [from, to] = await see(page, async (t) => {
        const { to: moved } = await t.firstMove();
        const far = await t.until('the lead ball 250 pixels on', () => {
          const seen = t.picture();
          return seen.lead && seen.lead[0] >= moved.lead[0] + 250 && seen;
        });
        return [moved, far];
      });
      await page.close();
      return Math.round(((to.lead[0] - from.lead[0]) / (to.at - from.at)) * 1000);
    };
    const atTen = await pace([]);
    const atTwenty = await pace(Array(10).fill(['NumpadAdd', 'Equal']).flat());
    assert.ok(atTwenty > atTen * 1.5, `keypad +: ${atTen} px/s, then ${atTwenty} px/s`);
    const atTwo = await pace(Array(18).fill(['NumpadSubtract', 'Minus']).flat());
    assert.ok(atTwo < atTen / 2, `keypad -: ${atTen} px/s, then ${atTwo} px/s`);
    // Five of the main keyboard's + and - each, between which the speed would differ.
    const mainKeys = await pace(Array(5).fill(['Equal', 'Equal', 'Minus']).flat());
    assert.ok(mainKeys > atTen * 0.8 && mainKeys < atTen * 1.25, `= and -: ${atTen} px/s, then ${mainKeys} px/s`);
  });

  test('a chaser that reads the field wins a round of 5 balls, with "Вы выиграли!"', async () => {
    const page = await openPage();
    let won = null;
    for (let round = 0; round < 6 && !won; ++round) {
      await setCount(page, '5');
      await roundStarted(page);
      for (let i = 0; i < 10; ++i) {
        await page.press('NumpadAdd');
      }
      // Each look at a picture the game has drawn since the last.
      for (let seen = { digest: 0 }; !seen.box;) {
        seen = await see(page, (t, digest) => t.nextPicture(digest), seen.digest);
        const { lead, balls: all = [] } = seen;
        // Not the lead ball's own rim, where its silver blends into the black outline.
        const balls = lead ? all.filter((ball) => Math.hypot(ball[0] - lead[0], ball[1] - lead[1]) > 18) : [];
        if (balls.length) {
          const [x, y] = balls.reduce((near, ball) => Math.hypot(ball[0] - lead[0], ball[1] - lead[1]) <
            Math.hypot(near[0] - lead[0], near[1] - lead[1]) ? ball : near);
          const dx = x - lead[0];
          const dy = y - lead[1];
          await page.press(Math.abs(dx) > Math.abs(dy) ? (dx > 0 ? 'ArrowRight' : 'ArrowLeft')
            : (dy > 0 ? 'ArrowDown' : 'ArrowUp'));
        }
      }
      const box = await boxText(page);
      if (box.title === 'Вы выиграли!') {
        won = box;
      }
      await page.click('#boxOk');
      await boxClosed(page);
    }
    assert.ok(won, 'no round won in six');
    assert.match(won.lines[0], /^Прошло времени - \d с$/);
    await page.close();
  });

  test('a throttled timer, as in a hidden tab, keeps the round\'s clock on real time', async () => {
    // A headless browser shows every page, so a hidden tab's timers, run about once a
    // second, are made here: every interval timer of the page fires once a second.
    const page = await openPage();
    await see(page, () => {
      const plain = window.setInterval;
      window.setInterval = (handler, ms, ...rest) => plain(handler, Math.max(ms, 1000), ...rest);
    });
    await page.fill('#txt_Balls', '5');
    const seconds = await secondsFromSetToBox(page);
    assert.ok(seconds >= 6.5 && seconds <= 8.1, `${seconds} s (the timer runs once a second)`);
    assert.equal((await boxText(page)).title, 'Вы проиграли!');
    await page.close();
  });
});

describe('a page that goes away', () => {
  for (const moment of ['idle', 'round', 'box']) {
    test(`a reload ${moment === 'idle' ? 'when idle' : `during a ${moment}`} starts the form afresh`, async () => {
      const page = await openPage();
      if (moment === 'round') {
        await setCount(page, '20');
        await roundStarted(page);
      }
      if (moment === 'box') {
        await setCount(page, '4');
        await boxText(page);
      }
      await page.reload();
      await formDrawn(page);
      await setCount(page, '5');
      await roundStarted(page);
      await page.close();
    });
  }
  test('a page closed mid-round leaves the browser well', async () => {
    const page = await openPage();
    await setCount(page, '60');
    await roundStarted(page);
    await see(page, (t) => t.nextInRound(t.picture().digest));
    await page.close();
    const next = await openPage();
    assert.equal(await see(next, () => document.title), 'Мельдина');
    await next.close();
  });
});

describe('phones and colour schemes', () => {
  for (const [width, height] of [[360, 640], [844, 390], [1280, 800]]) {
    test(`at ${width} × ${height} the form fits the screen, its proportions kept`, async (t) => {
      const page = await openExactly(t, { width, height, touch: width < 1000 && engine.shows.touch });
      if (!page) {
        return;
      }
      const stage = await see(page, (t) => {
        const box = t.$('stage').getBoundingClientRect();
        return { left: box.left, right: box.right, bottom: box.bottom, width: box.width, height: box.height,
          below: t.$('pad').getBoundingClientRect().bottom, screen: [innerWidth, innerHeight] };
      });
      assert.deepEqual(stage.screen, [width, height]);
      assert.ok(stage.left >= 0 && stage.right <= width && stage.below <= height, JSON.stringify(stage));
      assert.ok(Math.abs(stage.width / stage.height - 398 / 356) < 0.01, JSON.stringify(stage));
      await page.close();
    });
  }

  test('on a phone the touch controls steer the lead ball, and the form fits the screen',
    { skip: !engine.shows.touch && `${engine.name} cannot be made a touch screen` }, async () => {
      const page = await openPage({ width: 390, height: 844, touch: true });
      const fits = await see(page, (t) => {
        const form = t.$('stage').getBoundingClientRect();
        return { pad: !t.$('pad').hidden, right: form.right, width: form.width, height: form.height };
      });
      assert.ok(fits.pad, 'the touch controls are shown');
      assert.ok(fits.right <= 390, JSON.stringify(fits));
      assert.ok(Math.abs(fits.width / fits.height - 398 / 356) < 0.01, JSON.stringify(fits));
      await page.fill('#txt_Balls', '30');
      await page.tap('#cmdSet');
      await roundStarted(page);
      const stop = () => page.tap('[data-code="Escape"]');
      await standingLead(page, stop);
      await releasedLikeItsTwin(page, 'Escape');
      const move = await headingAfter(page, () => page.tap('[data-code="ArrowDown"]'));
      assert.deepEqual(move.heading, [0, 1], `↓: the lead ball went from ${move.from} to ${move.to}`);
      await releasedLikeItsTwin(page, 'ArrowDown');
      await standingLead(page, stop);
      await page.close();
    });

  for (const scheme of [{ colorScheme: 'dark' }, { forcedColors: true }, { colorScheme: 'light' }]) {
    const shown = scheme.colorScheme !== 'dark' || engine.shows.dark ? (!scheme.forcedColors ||
      engine.shows.forcedColors) : false;
    test(`every caption reads (4.5 : 1) under ${JSON.stringify(scheme)}`,
      { skip: !shown && `${engine.name} cannot be set to this scheme` }, async () => {
        const page = await openPage(scheme);
        await setCount(page, '5');
        await roundStarted(page);
        const contrasts = await see(page, (t, scheme) => {
          const luminance = (rgb) => {
            const [r, g, b] = rgb.match(/\d+/g).map(Number).map((c) => {
              const s = c / 255;
              return s <= 0.04045 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
            });
            return 0.2126 * r + 0.7152 * g + 0.0722 * b;
          };
          const ratio = (a, b) => (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05);
          const ground = luminance(getComputedStyle(t.$('frm')).backgroundColor);
          const seen = [...document.querySelectorAll('#frm > span')].filter((label) => !label.hidden)
            .map((label) => [label.id, ratio(luminance(getComputedStyle(label).color), ground)]);
          // The scheme the page was shown in, as the page's own media queries see it.
          const query = scheme.forcedColors ? '(forced-colors: active)' : `(prefers-color-scheme: ${scheme.colorScheme})`;
          return { seen, applied: matchMedia(query).matches };
        }, scheme);
        assert.ok(contrasts.applied, 'the engine shows the page in this scheme');
        assert.equal(contrasts.seen.length, 7);
        for (const [name, contrast] of contrasts.seen) {
          assert.ok(contrast >= 4.5, `${name}: ${contrast.toFixed(2)} : 1`);
        }
        await page.close();
      });
  }
});

// The page as a server of its own serves it (another origin, so another service worker),
// until that server is gone.
async function passingServer() {
  const sockets = new Set();
  const server = http.createServer((request, response) => {
    const upstream = http.request(new URL(request.url, address), { method: request.method,
      headers: { ...request.headers, host: new URL(address).host } }, (answer) => {
      response.writeHead(answer.statusCode, answer.headers);
      answer.pipe(response);
    });
    upstream.on('error', () => response.destroy());
    request.pipe(upstream);
  });
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => sockets.delete(socket));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    address: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise((resolve) => {
      server.close(resolve);
      sockets.forEach((socket) => socket.destroy());
    }),
  };
}

test('after a first visit the page starts with its server gone', async () => {
  const server = await passingServer();
  const page = await browser.open(server.address, { width: 398, height: 356 });
  await formDrawn(page);
  await see(page, () => navigator.serviceWorker.ready.then(() => true));
  await server.close();
  await page.reload();
  await formDrawn(page);
  await setCount(page, '5');
  await roundStarted(page);
  await page.close();
});

// How soft the form's first caption is drawn, as the screen shows it at desktop size (the
// form at twice its size): of the pixels that its text darkens, the share that are grey
// rather than ink. Each engine writes its share to MELDINA_PAGE_RESULTS, where given, for
// tests/web/sharpness.mjs to compare the engines by.
test('"Шариков, всего:" as the screen shows it at desktop size', async () => {
  const written = process.env.MELDINA_PAGE_RESULTS && join(process.env.MELDINA_PAGE_RESULTS,
    `sharpness-${engine.name}.json`);
  if (written) {
    rmSync(written, { force: true });
  }
  const page = await openPage({ width: 1024, height: 768, colorScheme: 'light' });
  const shot = await page.screenshot();
  const caption = await see(page, async (t, png) => {
    const image = new Image();
    image.src = `data:image/png;base64,${png}`;
    await image.decode();
    const ratio = image.naturalWidth / innerWidth;
    const box = t.$('lblBalls').getBoundingClientRect();
    const [x, y, width, height] = [box.left, box.top, box.width, box.height].map((v) => Math.round(v * ratio));
    const copy = Object.assign(document.createElement('canvas'), { width, height });
    const pen = copy.getContext('2d', { willReadFrequently: true });
    pen.drawImage(image, x, y, width, height, 0, 0, width, height);
    const pixels = pen.getImageData(0, 0, width, height).data;
    const lightness = [];
    for (let i = 0; i < pixels.length; i += 4) {
      lightness.push(Math.round(0.2126 * pixels[i] + 0.7152 * pixels[i + 1] + 0.0722 * pixels[i + 2]));
    }
    // The ground is the caption's commonest shade, the ink its darkest.
    const counts = new Map();
    lightness.forEach((l) => counts.set(l, (counts.get(l) || 0) + 1));
    const ground = [...counts].reduce((most, entry) => (entry[1] > most[1] ? entry : most))[0];
    const ink = Math.min(...lightness);
    let grey = 0;
    let dark = 0;
    for (const l of lightness) {
      const depth = (ground - l) / (ground - ink);
      if (depth >= 0.75) {
        ++dark;
      } else if (depth > 0.25) {
        ++grey;
      }
    }
    return { grey, dark, ground, ink, scale: box.width / 129, greyShare: grey / (grey + dark) };
  }, shot);
  await page.close();
  assert.ok(Math.abs(caption.scale - 2) < 0.05, `the form at ${caption.scale} times its size`);
  assert.ok(caption.ground - caption.ink > 128 && caption.dark > 500, JSON.stringify(caption));
  if (written) {
    mkdirSync(process.env.MELDINA_PAGE_RESULTS, { recursive: true });
    writeFileSync(written, JSON.stringify({ engine: engine.name, ...caption }));
  }
});

test('no error or warning in the page\'s console', () => {
  assert.deepEqual(browser.problems, []);
});
