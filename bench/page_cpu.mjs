// What the page's measures of processor time share, in whichever engine: the reference
// pages of play and idle, and the processor time of every process a driver started,
// with all that descends from them, over a measured interval.
import { readFileSync, readdirSync } from 'node:fs';

// The reference pages: a canvas of the field's size with 61 discs drawn at 50 Hz (play),
// and a focused, selected text field (idle).
export const references = {
  'field.html': `<!DOCTYPE html><html><meta charset="utf-8"><canvas id="c" style="width:397px;height:297px"></canvas>
<script>
const canvas = document.getElementById('c');
canvas.width = 397 * devicePixelRatio; canvas.height = 297 * devicePixelRatio;
const pen = canvas.getContext('2d');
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
  pen.setTransform(devicePixelRatio, 0, 0, devicePixelRatio, 0, 0);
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
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Processor seconds so far of the processes `roots` and all that descends from them
// (scheduler statistics of every thread, in ns).
export function treeCpuSeconds(roots) {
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
  let ns = 0;
  for (const pid of tree) {
    try {
      for (const task of readdirSync(`/proc/${pid}/task`)) {
        ns += Number(readFileSync(`/proc/${pid}/task/${task}/schedstat`, 'utf8').split(' ')[0]);
      }
    } catch {
      // ended meanwhile
    }
  }
  return ns / 1e9;
}

// Processor seconds per wall second of the processes `roots` and their descendants over
// `seconds` after `action`.
export async function cpuOver(roots, seconds, action) {
  const before = treeCpuSeconds(roots);
  await action();
  await sleep(seconds * 1000);
  return (treeCpuSeconds(roots) - before) / seconds;
}
