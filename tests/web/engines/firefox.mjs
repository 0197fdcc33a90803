// Debian's Firefox ESR, headless, through WebDriver BiDi, which Firefox itself serves (no
// geckodriver): each page in a user context of its own. What BiDi cannot set per page,
// Firefox takes from its preferences: a page shown in another colour scheme or as a
// touch screen opens in a Firefox of its own, started with those.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import WebSocket from 'ws';
import { inPage, playerMoves } from './webdriver.mjs';

export const name = 'firefox';

export const shows = { touch: true, dark: true, forcedColors: true };

// Off the network but for the page, and no first-run pages.
const quiet = {
  'app.update.disabledForTesting': true, 'browser.shell.checkDefaultBrowser': false,
  'browser.startup.homepage_override.mstone': 'ignore', 'datareporting.policy.dataSubmissionEnabled': false,
  'toolkit.telemetry.reportingpolicy.firstRun': false, 'browser.safebrowsing.malware.enabled': false,
  'browser.safebrowsing.phishing.enabled': false, 'network.captive-portal-service.enabled': false,
  'network.connectivity-service.enabled': false, 'services.settings.server': 'data:,',
  'extensions.getAddons.cache.enabled': false, 'browser.region.network.url': '',
};

// The preferences for each way a page can be shown.
function preferences({ colorScheme, forcedColors, touch }) {
  const set = {};
  if (colorScheme) {
    set['layout.css.prefers-color-scheme.content-override'] = colorScheme === 'dark' ? 0 : 1;
  }
  if (forcedColors) {
    set['browser.display.document_color_use'] = 2;
    set['ui.useAccessibilityTheme'] = 1;
  }
  if (touch) {
    // A coarse pointer alone, and touch events.
    set['ui.primaryPointerCapabilities'] = 1;
    set['ui.allPointerCapabilities'] = 1;
    set['dom.w3c_touch_events.enabled'] = 1;
  }
  return set;
}

// One Firefox with its own profile, and a BiDi session on it.
async function start(prefs, problems) {
  const profile = mkdtempSync(join(tmpdir(), 'meldina-firefox-'));
  writeFileSync(join(profile, 'user.js'), Object.entries({ ...quiet, ...prefs })
    .map(([key, value]) => `user_pref(${JSON.stringify(key)}, ${JSON.stringify(value)});\n`).join(''));
  const binary = process.env.FIREFOX || 'firefox-esr';
  const firefox = spawn(binary, ['--headless', '--no-remote', '--profile', profile, '--remote-debugging-port=0',
    'about:blank'], { stdio: ['ignore', 'ignore', 'pipe'] });
  const ended = new Promise((resolve) => firefox.on('exit', resolve));
  // However the checks end, this Firefox ends with them.
  process.once('exit', () => firefox.kill('SIGKILL'));
  const address = await new Promise((resolve, reject) => {
    let said = '';
    firefox.stderr.on('data', (chunk) => {
      said += chunk;
      const found = said.match(/WebDriver BiDi listening on (ws:\/\/\S+)/);
      if (found) {
        resolve(found[1]);
      }
    });
    firefox.on('exit', () => reject(new Error(`${binary} ended before it listened: ${said}`)));
  });
  const socket = new WebSocket(`${address}/session`);
  await new Promise((resolve, reject) => {
    socket.on('open', resolve);
    socket.on('error', reject);
  });
  let last = 0;
  const waiting = new Map();
  const pages = new Set();
  socket.on('message', (data) => {
    const message = JSON.parse(data);
    if (message.id !== undefined) {
      const { resolve, reject } = waiting.get(message.id);
      waiting.delete(message.id);
      if (message.type === 'error') {
        reject(new Error(`${message.error}: ${message.message}`));
      } else {
        resolve(message.result);
      }
    } else if (message.method === 'log.entryAdded' && pages.has(message.params.source?.context) &&
        ['error', 'warn'].includes(message.params.level)) {
      problems.push(`${message.params.level}: ${message.params.text}`);
    }
  });
  const send = (method, params = {}) => new Promise((resolve, reject) => {
    waiting.set(++last, { resolve, reject });
    socket.send(JSON.stringify({ id: last, method, params }));
  });
  await send('session.new', { capabilities: {} });
  await send('session.subscribe', { events: ['log.entryAdded'] });
  return {
    send, pages, pid: firefox.pid,
    async close() {
      await send('session.end').catch(() => {});
      socket.close();
      firefox.kill();
      await ended;
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

export async function launch() {
  const problems = [];
  const firefoxes = new Map();
  // The Firefox for these preferences, started the first time a page asks for it.
  const firefoxFor = (prefs) => {
    const key = JSON.stringify(prefs);
    if (!firefoxes.has(key)) {
      firefoxes.set(key, start(prefs, problems));
    }
    return firefoxes.get(key);
  };
  return {
    problems,
    async open(address, { width, height, touch = false, colorScheme, forcedColors } = {}) {
      const { send, pages } = await firefoxFor(preferences({ colorScheme, forcedColors, touch }));
      const { userContext } = await send('browser.createUserContext');
      const { context } = await send('browsingContext.create', { type: 'tab', userContext });
      pages.add(context);
      await send('browsingContext.setViewport', { context, viewport: { width, height } });
      await send('browsingContext.navigate', { context, url: address, wait: 'complete' });
      const run = async (source, args) => {
        const answer = await send('script.evaluate', { expression: inPage(source, args), target: { context },
          awaitPromise: true });
        if (answer.type === 'exception') {
          throw new Error(answer.exceptionDetails.text);
        }
        return JSON.parse(answer.result.value);
      };
      const perform = (actions) => send('input.performActions', { context, actions });
      return {
        ...playerMoves(run, perform),
        screenshot: async () => (await send('browsingContext.captureScreenshot', { context })).data,
        reload: () => send('browsingContext.reload', { context, wait: 'complete' }),
        async close() {
          await send('browsingContext.close', { context });
          pages.delete(context);
          await send('browser.removeUserContext', { userContext });
        },
      };
    },
    // The processes this browser started: each Firefox, whose own processes descend from it.
    pids: async () => Promise.all([...firefoxes.values()].map(async (firefox) => (await firefox).pid)),
    async close() {
      await Promise.all([...firefoxes.values()].map(async (firefox) => (await firefox).close()));
    },
  };
}
