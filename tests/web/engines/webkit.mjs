// Debian's WebKitGTK, through WebKitWebDriver (classic WebDriver) driving its
// MiniBrowser on the test display (DISPLAY): each page in a session, and so a browser,
// of its own. MiniBrowser cannot be made a touch screen nor forced colours, and its
// window is never narrower than its toolbar; a page that asks for that cannot be shown.
import { spawn } from 'node:child_process';
import { freePort, inPage, playerMoves } from './webdriver.mjs';

export const name = 'webkit';

export const shows = { touch: false, dark: true, forcedColors: false };

export class CannotShow extends Error {}

const miniBrowser = process.env.MINIBROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

// In the page: what it writes to its console from now on, and its uncaught errors, kept
// until they are read. WebKitWebDriver passes on no console: this is the engine's only
// view of it, from the moment the page has loaded.
function watchConsole() {
  const heard = (window.meldinaCheckProblems ??= []);
  for (const level of ['error', 'warn']) {
    const plain = console[level];
    console[level] = (...parts) => {
      heard.push(`${level}: ${parts.join(' ')}`);
      plain.apply(console, parts);
    };
  }
  window.addEventListener('error', (event) => heard.push(`error: ${event.message}`));
  window.addEventListener('unhandledrejection', (event) => heard.push(`error: ${event.reason}`));
}
const consoleHeard = () => (window.meldinaCheckProblems ?? []).splice(0);

export async function launch() {
  const port = await freePort();
  const driver = spawn('WebKitWebDriver', [`--port=${port}`], { stdio: 'ignore' });
  const ended = new Promise((resolve) => driver.on('exit', resolve));
  process.once('exit', () => driver.kill());
  const base = `http://127.0.0.1:${port}`;
  const call = async (method, path, body) => {
    const response = await fetch(base + path, { method, headers: { 'content-type': 'application/json' },
      body: body && JSON.stringify(body) });
    const { value } = await response.json();
    if (value && value.error) {
      throw new Error(`${path}: ${value.error}: ${value.message}`);
    }
    return value;
  };
  // The driver answers once it listens: up to a minute on a busy machine.
  for (const end = Date.now() + 60000; ;) {
    try {
      if ((await call('GET', '/status')).ready) {
        break;
      }
    } catch (error) {
      if (Date.now() > end) {
        throw new Error(`WebKitWebDriver did not answer within 60 s: ${error.message}`);
      }
    }
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  const problems = [];
  return {
    problems,
    async open(address, { width, height, colorScheme, exactSize = false } = {}) {
      const { sessionId } = await call('POST', '/session', { capabilities: { alwaysMatch: {
        'webkitgtk:browserOptions': { binary: miniBrowser,
          args: ['--automation', ...(colorScheme === 'dark' ? ['--dark-mode'] : [])] },
      } } });
      const session = `/session/${sessionId}`;
      const run = async (source, args) => JSON.parse(await call('POST', `${session}/execute/sync`,
        { script: `return ${inPage(source, args)};`, args: [] }));
      const perform = (actions) => call('POST', `${session}/actions`, { actions });
      const listen = () => run(watchConsole, []);
      const heard = async () => problems.push(...await run(consoleHeard, []));
      try {
        // A safety net only: every wait of the checks is for something the page shows.
        await call('POST', `${session}/timeouts`, { script: 600000, pageLoad: 300000 });
        // The window with room for the toolbar above the page.
        const outside = await call('POST', `${session}/window/rect`, { width, height });
        const [inWidth, inHeight] = await run(() => [innerWidth, innerHeight], []);
        await call('POST', `${session}/window/rect`, { width: width + outside.width - inWidth,
          height: height + outside.height - inHeight });
        const shown = await run(() => [innerWidth, innerHeight], []);
        if (exactSize && (shown[0] !== width || shown[1] !== height)) {
          throw new CannotShow(`MiniBrowser shows ${shown[0]} × ${shown[1]} at the least for ${width} × ${height}`);
        }
        await call('POST', `${session}/url`, { url: address });
        await listen();
      } catch (error) {
        await call('DELETE', session);
        throw error;
      }
      return {
        ...playerMoves(run, perform),
        screenshot: () => call('GET', `${session}/screenshot`),
        async reload() {
          await heard();
          await call('POST', `${session}/refresh`, {});
          await listen();
        },
        async close() {
          await heard();
          await call('DELETE', session);
        },
      };
    },
    // The process this browser started: the driver, from which each MiniBrowser and its
    // web processes descend.
    pids: () => [driver.pid],
    async close() {
      driver.kill();
      await ended;
    },
  };
}
