// The checking page's figures beside bandomat-cli's in the same run: the class of
// bench/class_check.sh checked, the class of bench/compare_class compared (up to length 7), each
// in headless chromium and by bandomat-cli -j 1 (the best of three each); the page's time from
// opening to usable and its size; and a timer's lateness in the page during a check of 3000
// files, as bench/pruefen_figures measures it for the window.
//   node bench/web_figures.mjs [build-dir]    (after tools/build_web.sh; default build-tests)
import { execFileSync } from "node:child_process";
import { copyFileSync, mkdtempSync, rmSync, statSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { createRequire } from "node:module";

const root = resolve(import.meta.dirname, "..");
const require = createRequire(join(root, "web/package.json"));
const { chromium } = require("playwright-core");
const build = resolve(process.argv[2] ?? join(root, "build-tests"));
const cli = join(build, "cli/bandomat-cli");
const page = join(root, "build-web/bandomat-pruefen.html");
const chromiumPath = execFileSync("sh", ["-c", "command -v chromium"]).toString().trim();
const work = mkdtempSync(join(tmpdir(), "bandomat-web-figures-"));

// The class of bench/class_check.sh.
const checkClass = join(work, "check");
execFileSync("bash", [join(root, "bench/make_class.sh"), checkClass]);
const checkFiles = execFileSync("sh", ["-c", "ls *.tur"], { cwd: checkClass }).toString().trim().split("\n");

// The class of bench/compare_class.
const compareClass = join(work, "compare");
execFileSync("mkdir", ["-p", compareClass]);
execFileSync(join(build, "bench/compare_class"), ["--write", compareClass]);
const compareFiles = Array.from({ length: 30 }, (_, i) => `schueler_${i}.tur`);

function cliSeconds(dir, args) {
  const start = process.hrtime.bigint();
  try {
    execFileSync(cli, args, { cwd: dir, stdio: "ignore" });
  } catch (e) {
    if (e.status !== 1) throw e;
  }
  return Number(process.hrtime.bigint() - start) / 1e9;
}

const browser = await chromium.launch({ executablePath: chromiumPath, args: ["--disable-gpu"] });
const context = await browser.newContext({ bypassCSP: true });

async function opened() {
  const tab = await context.newPage();
  const start = Date.now();
  await tab.goto(`file://${page}`);
  await tab.waitForSelector("body[data-ready='1']", { state: "attached" });
  return { tab, wall: (Date.now() - start) / 1000, inPage: Number(await tab.getAttribute("body", "data-ready-after-ms")) / 1000 };
}

async function pageSeconds(source, files, settings = {}) {
  const { tab } = await opened();
  if (process.env.BANDOMAT_FIGURES_DEBUG) tab.on("console", (m) => console.log(m.text()));
  await tab.setInputFiles("#filFaelle", source);
  await tab.setInputFiles("#filMaschinen", files);
  for (const [id, value] of Object.entries(settings)) await tab.fill(id, value);
  await tab.waitForSelector("#cmdPruefen:enabled");
  // Timed in the page: from the click to the end of the check.
  await tab.evaluate(() => {
    window.checkTime = new Promise((resolve) => {
      let start = 0;
      document.getElementById("cmdPruefen").addEventListener("click", () => { start = performance.now(); }, { capture: true, once: true });
      new MutationObserver(() => {
        if (document.body.dataset.state === "ended") resolve((performance.now() - start) / 1000);
      }).observe(document.body, { attributes: true, attributeFilter: ["data-state"] });
    });
  });
  await tab.click("#cmdPruefen");
  const seconds = await tab.evaluate(() => window.checkTime);
  await tab.close();
  return seconds;
}

const best = async (times, measure) => {
  let min = Infinity;
  for (let i = 0; i < times; ++i) min = Math.min(min, await measure());
  return min;
};

const checkCli = await best(3, () => cliSeconds(checkClass, ["check", "faelle.txt", ...checkFiles, "-j", "1"]));
const checkPage = await best(3, () => pageSeconds(join(checkClass, "faelle.txt"), checkFiles.map((f) => join(checkClass, f))));
console.log(`check, class of bench/class_check.sh: page ${checkPage.toFixed(2)} s, bandomat-cli -j 1 ${checkCli.toFixed(2)} s, ratio ${(checkPage / checkCli).toFixed(2)}`);

const compareCli = await best(3, () => cliSeconds(compareClass, ["compare", "muster.tur", ...compareFiles, "--max-length", "7", "-j", "1"]));
const comparePage = await best(3, () => pageSeconds(join(compareClass, "muster.tur"), compareFiles.map((f) => join(compareClass, f)), { "#spnWortlaenge": "7" }));
console.log(`compare, class of bench/compare_class: page ${comparePage.toFixed(2)} s, bandomat-cli -j 1 ${compareCli.toFixed(2)} s, ratio ${(comparePage / compareCli).toFixed(2)}`);

const opening = [];
for (let i = 0; i < 5; ++i) {
  const { tab, wall, inPage } = await opened();
  opening.push({ wall, inPage });
  await tab.close();
}
opening.sort((a, b) => a.wall - b.wall);
console.log(`opening to usable: median ${opening[2].wall.toFixed(3)} s (in the page's own clock ${opening[2].inPage.toFixed(3)} s); size ${(statSync(page).size / 1e6).toFixed(2)} MB`);

// 3000 files: a timer of 10 ms in the page, its worst lateness while the check runs.
const many = join(work, "many");
execFileSync("mkdir", ["-p", many]);
const manyFiles = [];
for (let i = 0; i < 3000; ++i) {
  const name = `m${i}.tur`;
  copyFileSync(join(root, i % 2 ? "examples/binaer_plus_eins.tur" : "examples/binaer_invertieren.tur"), join(many, name));
  manyFiles.push(join(many, name));
}
{
  const { tab } = await opened();
  if (process.env.BANDOMAT_FIGURES_DEBUG) tab.on("console", (m) => console.log(m.text()));
  await tab.setInputFiles("#filFaelle", join(checkClass, "faelle.txt"));
  await tab.setInputFiles("#filMaschinen", manyFiles);
  await tab.waitForSelector("#cmdPruefen:enabled");
  await tab.evaluate(() => {
    window.lateness = [];
    window.longTasks = [];
    new PerformanceObserver((list) => { for (const e of list.getEntries()) window.longTasks.push([Math.round(e.startTime), Math.round(e.duration)]); }).observe({ entryTypes: ["longtask"] });
    window.clickAt = 0;
    let last = performance.now();
    window.timer = setInterval(() => { const now = performance.now(); window.lateness.push(now - last - 10); last = now; }, 10);
  });
  const start = Date.now();
  await tab.click("#cmdPruefen");
  await tab.waitForSelector("body[data-state='ended']", { state: "attached", timeout: 600000 });
  const seconds = (Date.now() - start) / 1000;
  const late = await tab.evaluate(() => { clearInterval(window.timer); const l = window.lateness.slice().sort((a, b) => a - b); return { max: l[l.length - 1], median: l[Math.floor(l.length / 2)], count: l.length }; });
  if (process.env.BANDOMAT_FIGURES_DEBUG) console.log(await tab.evaluate(() => JSON.stringify(window.longTasks)));
  console.log(`3000 files in ${seconds.toFixed(2)} s: a 10 ms timer late by median ${late.median.toFixed(1)} ms, at most ${late.max.toFixed(1)} ms (${late.count} ticks)`);
}
await browser.close();
rmSync(work, { recursive: true, force: true });
