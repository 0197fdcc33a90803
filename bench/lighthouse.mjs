// Lighthouse's four scores for the page (its mobile profile, as it runs by default), in
// the machine's Chromium: Lighthouse and the launcher from the lock file beside this
// script. The browser resolves no name but the loopback page's address, so that
// nothing leaves the machine.
//   lighthouseScores(ADDRESS, BROWSER) → { version, performance, accessibility, ... }
import { launch } from './node_modules/chrome-launcher/dist/index.js';
import lighthouse from './node_modules/lighthouse/core/index.js';

export async function lighthouseScores(address, browserPath) {
  const chromeFlags = ['--headless=new', '--disable-gpu', '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1'];
  if (process.getuid() === 0) {
    chromeFlags.push('--no-sandbox');  // Chromium's sandbox refuses to start as root
  }
  const chrome = await launch({ chromePath: browserPath, chromeFlags });
  try {
    const { lhr } = await lighthouse(address, { port: chrome.port, output: 'json', logLevel: 'error' });
    if (lhr.runtimeError) {
      throw new Error(`Lighthouse: ${lhr.runtimeError.message}`);
    }
    const scores = Object.fromEntries(Object.entries(lhr.categories).map(([id, category]) => [id,
      Math.round(category.score * 100)]));
    // What keeps a score below 100: the audits that weigh in it and fell short, by title.
    const shortfalls = Object.values(lhr.categories).filter((category) => category.score < 1)
      .flatMap((category) => category.auditRefs)
      .filter((ref) => ref.weight > 0 && lhr.audits[ref.id].score !== null && lhr.audits[ref.id].score < 1)
      .map((ref) => lhr.audits[ref.id].title);
    return { version: lhr.lighthouseVersion, ...scores, shortfalls };
  } finally {
    await chrome.kill();
  }
}
