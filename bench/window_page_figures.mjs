// The pupil's page's figures: its size, its time from opening to usable (as the page measures
// it, and from the start of loading to its ready mark), and steps per second at delay 1 ms of
// a machine that swings between two cells against the browser's wait floor, and the Qt
// window's figure beside it in the same run.
//
// The page's run waits on a chain of timers (setTimeout, each armed from the one before), which
// the browser holds back to at least 4 ms each; the floor it is measured against is such a
// chain in the same page for as long. A timer armed from a task that is not a timer (here a
// message of a MessageChannel) is not held back, so a page can wait 1 ms exactly without
// spinning; that floor is printed too, for comparison (the page does not wait that way).
// The Qt window: bench/window_run_bench (the same machine, offscreen) against its own floor, a
// bare wait of the delay in its event pump (bench/event_pump_bench).
//   node bench/window_page_figures.mjs [seconds]    (after tools/build_web.sh and the build of
//   build-tests; default 3; BANDOMAT_BENCH_DIR names another directory of the Qt benchmarks)
import { execFileSync } from "node:child_process";
import { existsSync, statSync } from "node:fs";
import { join, resolve } from "node:path";
import { createRequire } from "node:module";

const root = resolve(import.meta.dirname, "..");
const require = createRequire(join(root, "web/package.json"));
const { chromium } = require("playwright-core");
const page = join(root, "build-web/bandomat.html");
const seconds = Number(process.argv[2] ?? "3");
const chromiumPath = execFileSync("sh", ["-c", "command -v chromium"]).toString().trim();
const benchDir = process.env.BANDOMAT_BENCH_DIR ?? join(root, "build-tests/bench");

// The Qt window at delay 1 ms for about as long, offscreen, and its wait floor; null when the
// benchmarks are not built.
function qtFigures() {
  const run = join(benchDir, "window_run_bench");
  const pump = join(benchDir, "event_pump_bench");
  if (!existsSync(run) || !existsSync(pump)) return null;
  const steps = String(Math.round(seconds * 900));
  const env = { ...process.env, QT_QPA_PLATFORM: process.env.QT_QPA_PLATFORM ?? "offscreen" };
  const quiet = { env, stdio: ["ignore", "pipe", "ignore"] };
  const window = execFileSync(run, ["--steps", steps, "--delay", "1"], quiet).toString();
  const floor = execFileSync(pump, ["1", steps], quiet).toString();
  return {
    steps: Number(window.match(/([\d.]+) steps\/s/)[1]),
    floor: Number(floor.match(/at most ([\d.]+) passes\/s/)[1]),
  };
}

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
  // The floor of the page's own way of waiting: each 1 ms timer armed from the one before.
  const chained = await tab.evaluate((ms) => new Promise((done) => {
    let n = 0;
    const end = performance.now() + ms;
    const tick = () => { ++n; if (performance.now() < end) setTimeout(tick, 1); else done(n); };
    setTimeout(tick, 1);
  }), seconds * 1000);
  // Waiting 1 ms exactly: each timer armed from a message, so no timer is nested in another.
  const unnested = await tab.evaluate((ms) => new Promise((done) => {
    let n = 0;
    const end = performance.now() + ms;
    const channel = new MessageChannel();
    channel.port1.onmessage = () => setTimeout(tick, 1);
    const tick = () => { ++n; if (performance.now() < end) channel.port2.postMessage(0); else done(n); };
    channel.port2.postMessage(0);
  }), seconds * 1000);
  await tab.click("[id='Command2']");
  const t0 = Date.now();
  const s0 = Number(await tab.inputValue("[id='txtSchritte']"));
  await tab.waitForTimeout(seconds * 1000);
  const s1 = Number(await tab.inputValue("[id='txtSchritte']"));
  const elapsed = (Date.now() - t0) / 1000;
  await tab.click("[id='Command1']");
  const steps = (s1 - s0) / elapsed;
  const timers = chained / seconds;
  console.log(`page, delay 1 ms: ${steps.toFixed(0)} steps/s; a plain chain of 1 ms timers: ${timers.toFixed(0)} /s; ratio ${(steps / timers).toFixed(3)}`);
  console.log(`  (1 ms timers not nested, each armed from a message: ${(unnested / seconds).toFixed(0)} /s; ratio of the page's steps to them ${(steps * seconds / unnested).toFixed(3)})`);
  const qt = qtFigures();
  if (qt) {
    console.log(`Qt window, delay 1 ms: ${qt.steps.toFixed(0)} steps/s; its event pump's bare 1 ms wait: ${qt.floor.toFixed(0)} /s; ratio ${(qt.steps / qt.floor).toFixed(3)}`);
    console.log(`page / Qt window: ${(steps / qt.steps).toFixed(3)}`);
  } else {
    console.log(`Qt window: not measured (no window_run_bench and event_pump_bench in ${benchDir})`);
  }
} finally {
  await browser.close();
}
