// What the page's measures of processor time share, in whichever engine: the reference
// pages of play and idle, and the processor time of every process a driver started,
// with all that descends from them, over a measured interval.
import { readFileSync, readdirSync } from 'node:fs';

// The reference pages: an opaque canvas with 61 discs drawn at 50 Hz (play), as large as
// the game's field is shown, its width and height in CSS pixels after the address's #
// (field.html#669x501), the discs in proportion; and a focused, selected text field (idle).
export const references = {
  'field.html': `<!DOCTYPE html><html><meta charset="utf-8"><canvas id="c"></canvas>
<script>
const [width, height] = location.hash.slice(1).split('x').map(Number);
const canvas = document.getElementById('c');
canvas.style.width = width + 'px'; canvas.style.height = height + 'px';
canvas.width = Math.round(width * devicePixelRatio); canvas.height = Math.round(height * devicePixelRatio);
const pen = canvas.getContext('2d', { alpha: false });
const scale = width / 397;
const discs = Array.from({ length: 61 }, (_, i) => ({ x: (i * 37) % 367, y: (i * 53) % 267, dx: 1, dy: 1 }));
let dirty = false;
setInterval(() => {
  for (const d of discs) {
    d.x += d.dx; d.y += d.dy;
    if (d.x < 0 || d.x > 367) d.dx = -d.dx;
    if (d.y < 0 || d.y > 267) d.dy = -d.dy;
  }
  if (!dirty) { dirty = true; requestAnimationFrame(draw); }
}, 20);
function draw() {
  dirty = false;
  pen.setTransform(devicePixelRatio * scale, 0, 0, devicePixelRatio * scale, 0, 0);
  pen.fillStyle = '#fff'; pen.fillRect(0, 0, 397, 297);
  for (const [i, d] of discs.entries()) {
    pen.beginPath(); pen.fillStyle = i ? 'hsl(' + i * 6 + ',60%,50%)' : '#c0c0c0';
    pen.ellipse(d.x + 15, d.y + 15, 15, 15, 0, 0, 2 * Math.PI); pen.fill();
  }
}
</script></html>`,
  'field-text.html': '<!DOCTYPE html><html><meta charset="utf-8"><input id="t" value="25" autofocus>' +
    '<script>document.getElementById("t").select()</script></html>',
};

export const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Processor nanoseconds so far of each thread of the processes `roots` and all that
// descends from them (the scheduler's statistics), by process and thread.
function treeThreadTimes(roots) {
  const parents = new Map();
  for (const name of readdirSync('/proc').filter((entry) => /^\d+$/.test(entry))) {
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      parents.set(Number(name), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
    } catch {
      // ended meanwhile
    }
  }
  const tree = new Set(roots);
  for (let grown = true; grown;) {
    grown = false;
    for (const [pid, parent] of parents) {
      if (!tree.has(pid) && tree.has(parent)) {
        tree.add(pid);
        grown = true;
      }
    }
  }
  const times = new Map();
  for (const pid of tree) {
    try {
      for (const task of readdirSync(`/proc/${pid}/task`)) {
        times.set(`${pid}/${task}`, Number(readFileSync(`/proc/${pid}/task/${task}/schedstat`, 'utf8').split(' ')[0]));
      }
    } catch {
      // ended meanwhile
    }
  }
  return times;
}

// Processor seconds per wall second of the processes `roots` and their descendants over
// the next `seconds`: what each thread alive at the end spent since the start (a
// thread started meanwhile, all it spent). A thread that ended meanwhile (a closed
// page's process going, a worker the engine let go) is left out, rather than taking its
// whole past off the sum: what it spent in the interval goes uncounted.
export async function cpuOver(roots, seconds) {
  const before = treeThreadTimes(roots);
  await sleep(seconds * 1000);
  let ns = 0;
  for (const [thread, time] of treeThreadTimes(roots)) {
    ns += time - (before.get(thread) ?? 0);
  }
  return ns / 1e9 / seconds;
}
