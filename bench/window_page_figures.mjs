// The pupil's page's figures: its size, its time from opening to usable (as the page measures
// it, and from the start of loading to its ready mark), and steps per second at delay 1 ms of
// a machine that swings between two cells against the browser's wait floor: a plain chain of
// 1 ms timers in the same page for as long (chained timers wait at least 4 ms in a browser).
//   node bench/window_page_figures.mjs [seconds]    (after tools/build_web.sh; default 3)
import { execFileSync } from "node:child_process";
import { statSync } from "node:fs";
import { join, resolve } from "node:path";
import { createRequire } from "node:module";

const root = resolve(import.meta.dirname, "..");
const require = createRequire(join(root, "web/package.json"));
const { chromium } = require("playwright-core");
const page = join(root, "build-web/bandomat.html");
const seconds = Number(process.argv[2] ?? "3");
const chromiumPath = execFileSync("sh", ["-c", "command -v chromium"]).toString().trim();

const browser = await chromium.launch({ executablePath: chromiumPath, args: ["--disable-gpu"] });
try {
  const ready = [];
  for (let i = 0; i < 5; ++i) {
    const tab = await browser.newPage();
    const start = Date.now();
    await tab.goto(`file://${page}`);
    await tab.waitForSelector("body[data-ready='1']", { state: "attached" });
    ready.push({ wall: Date.now() - start, page: Number(await tab.getAttribute("body", "data-ready-ms")) });
    await tab.close();
  }
  const best = (key) => Math.min(...ready.map((r) => r[key]));
  console.log(`page size: ${statSync(page).size} bytes`);
  console.log(`opening to usable: ${best("page")} ms in the page (script start to ready), ${best("wall")} ms from loading (best of 5)`);

  // A machine of two states that swings the head between cells 50 and 51 on a blank tape
  // (no scrolling, never halts), as bench/window_run_bench runs it in the Qt window; typed in.
  const tab = await browser.newPage();
  await tab.goto(`file://${page}`);
  await tab.waitForSelector("body[data-ready='1']", { state: "attached" });
  const setRange = (id, value) => tab.$eval(`[id='${id}']`, (e, v) => {
    e.value = String(v);
    e.dispatchEvent(new Event("input", { bubbles: true }));
  }, value);
  await setRange("vscAnzZu", 2);
  for (const [id, text] of [["txtGehe(0)", "R"], ["txtWechsel(0)", "2"], ["txtGehe(12)", "L"], ["txtWechsel(12)", "1"]]) {
    await tab.fill(`[id='${id}']`, text);
  }
  const floor = await tab.evaluate((ms) => new Promise((done) => {
    let n = 0;
    const end = performance.now() + ms;
    const tick = () => { ++n; if (performance.now() < end) setTimeout(tick, 1); else done(n); };
    setTimeout(tick, 1);
  }), seconds * 1000);
  await tab.click("[id='Command2']");
  const t0 = Date.now();
  const s0 = Number(await tab.inputValue("[id='txtSchritte']"));
  await tab.waitForTimeout(seconds * 1000);
  const s1 = Number(await tab.inputValue("[id='txtSchritte']"));
  const elapsed = (Date.now() - t0) / 1000;
  await tab.click("[id='Command1']");
  const steps = (s1 - s0) / elapsed;
  const timers = floor / seconds;
  console.log(`delay 1 ms: ${steps.toFixed(0)} steps/s; a plain 1 ms timer chain: ${timers.toFixed(0)} /s; ratio ${(steps / timers).toFixed(3)}`);
} finally {
  await browser.close();
}
