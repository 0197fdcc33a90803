// The machine's own Chromium, headless, through Playwright (never a browser of
// Playwright's): each page in a context of its own, so that no storage or service worker
// passes from one check to the next.
import { execFileSync } from 'node:child_process';
import { chromium } from 'playwright-core';

export const name = 'chromium';

// What this engine can be set to show: a phone's coarse pointer and touch events, and
// each colour scheme, forced colours included.
export const shows = { touch: true, dark: true, forcedColors: true };

// The machine's Chromium (bench/run's Lighthouse runs in it too).
export const executablePath = () => process.env.CHROMIUM ||
  execFileSync('sh', ['-c', 'command -v chromium']).toString().trim();

export async function launch() {
  // Playwright passes --no-sandbox itself; the rest keeps Chromium off the network. A
  // server of its own, so that the browser's process is known (bench/run counts its time).
  const server = await chromium.launchServer({
    executablePath: executablePath(),
    args: ['--disable-gpu', '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--no-first-run'],
  });
  const browser = await chromium.connect(server.wsEndpoint());
  const problems = [];
  return {
    problems,
    async open(address, { width, height, touch = false, colorScheme, forcedColors } = {}) {
      const context = await browser.newContext({ viewport: { width, height }, hasTouch: touch, isMobile: touch,
        colorScheme, forcedColors: forcedColors ? 'active' : undefined });
      const page = await context.newPage();
      // A safety net only: every wait of the checks is for something the page shows.
      page.setDefaultTimeout(120000);
      page.on('console', (message) => {
        if (message.type() === 'error' || message.type() === 'warning') {
          problems.push(`${message.type()}: ${message.text()}`);
        }
      });
      page.on('pageerror', (error) => problems.push(`error: ${error.message}`));
      await page.goto(address);
      return {
        run: (source, args) => page.evaluate(`(${source})(...${JSON.stringify(args)})`),
        press: (key) => page.keyboard.press(key),
        click: (selector) => page.click(selector),
        tap: (selector) => page.tap(selector),
        fill: (selector, text) => page.fill(selector, text),
        screenshot: async () => (await page.screenshot()).toString('base64'),
        reload: () => page.reload(),
        close: () => context.close(),
      };
    },
    pids: () => [server.process().pid],
    async close() {
      await browser.close();
      await server.close();
    },
  };
}
