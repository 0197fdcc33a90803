// What the engines driven through the W3C protocols share: the keys as WebDriver names
// them, a player's pointer on an element's centre, typing into a field, and what runs in
// the page (its answer comes back as JSON, the same through either protocol).
import net from 'node:net';

// The WebDriver code points of the keys the checks press; a printable key is itself.
const keyValues = { Tab: '\uE004', Enter: '\uE007', Escape: '\uE00C', ArrowLeft: '\uE012', ArrowUp: '\uE013',
  ArrowRight: '\uE014', ArrowDown: '\uE015', NumpadAdd: '\uE025', NumpadSubtract: '\uE027', Equal: '=', Minus: '-' };

export function keyPress(key) {
  const value = keyValues[key];
  if (!value) {
    throw new Error(`no WebDriver key for ${key}`);
  }
  return { type: 'key', id: 'keyboard', actions: [{ type: 'keyDown', value }, { type: 'keyUp', value }] };
}

// A press and release at a point of the viewport, by a mouse or a finger.
export const pointerPress = (pointerType, [x, y]) => ({
  type: 'pointer', id: pointerType, parameters: { pointerType },
  actions: [{ type: 'pointerMove', x, y, origin: 'viewport', duration: 0 }, { type: 'pointerDown', button: 0 },
    { type: 'pointerUp', button: 0 }],
});

// The script that runs `source(...args)` in the page and answers with its result as
// JSON; a throw comes back as the engine's error.
export const inPage = (source, args) =>
  `(async () => { const answer = await (${source})(...${JSON.stringify(args)}); ` +
  'return JSON.stringify(answer === undefined ? null : answer); })()';

// In the page: the centre of the element, in whole pixels of the viewport, once it is
// shown (as a player finds it before clicking).
export function centreOf(selector) {
  const element = document.querySelector(selector);
  const box = element && element.getBoundingClientRect();
  if (!box || !box.width || !box.height) {
    throw new Error(`${selector} is not shown`);
  }
  return [Math.round(box.left + box.width / 2), Math.round(box.top + box.height / 2)];
}

// In the page: the field's whole text replaced by `text`, as a paste into it does (the
// count field's hostile texts hold characters no keyboard types).
export function typeInto(selector, text) {
  const field = document.querySelector(selector);
  field.focus();
  field.select();
  if (!document.execCommand('insertText', false, text) || field.value !== text) {
    field.value = text;
    field.dispatchEvent(new InputEvent('input', { bubbles: true, inputType: 'insertFromPaste', data: text }));
  }
}

// A port free on 127.0.0.1 at the moment of asking.
export const freePort = () => new Promise((resolve, reject) => {
  const server = net.createServer();
  server.on('error', reject);
  server.listen(0, '127.0.0.1', () => {
    const { port } = server.address();
    server.close(() => resolve(port));
  });
});

// The page's moves as an engine carries them out, given how it runs a script in the page
// and performs a list of input sources.
export function playerMoves(run, perform) {
  return {
    run,
    press: (key) => perform([keyPress(key)]),
    click: async (selector) => perform([pointerPress('mouse', await run(centreOf, [selector]))]),
    tap: async (selector) => perform([pointerPress('touch', await run(centreOf, [selector]))]),
    fill: (selector, text) => run(typeInto, [selector, text]),
  };
}
