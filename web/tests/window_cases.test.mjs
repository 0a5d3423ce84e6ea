// The window tests' cases (tests/ui/window_cases.json, which tests/ui/window_cases_test.cpp plays
// in frmTuring; the window tests each case mirrors are named there and in the case) played in
// the pupil's page: every action done, every check holding. Where the Qt side's player is built
// (BANDOMAT_WINDOW_SCRIPT), each case is played there as well and the two results compared step
// by step in every control, as the differential test compares its random scripts.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync, spawnSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { launchBrowser, openWindow } from "./window_driver.mjs";

const root = resolve(import.meta.dirname, "../..");
const page = process.env.BANDOMAT_PAGE ?? join(root, "build-web/bandomat.html");
const player = process.env.BANDOMAT_WINDOW_SCRIPT ?? join(root, "build-tests/tests/ui/window_script");
const table = JSON.parse(readFileSync(join(root, "tests/ui/window_cases.json"), "utf8"));

// The script of a case and its checks, each with the step it holds for (0: the start-up).
function split(c) {
  const actions = [];
  const checks = [];
  for (const s of c.steps) {
    if (s.check) {
      checks.push({ step: actions.length, ...s });
    } else if (s.source) {
      const { source, ...action } = s;
      actions.push({ ...action, bytes: readFileSync(join(root, source)).toString("base64") });
    } else {
      actions.push(s);
    }
  }
  return { script: { seed: "0", actions }, checks };
}

// What a check expects of a control, against its [text, shown, enabled(, "min..max/step/large")].
function expectControl(id, value, expected, where) {
  assert.notEqual(value, null, `${where}: no control ${id}`);
  const e = typeof expected === "string" ? { text: expected } : expected;
  const [text, shown, enabled, range] = value;
  if ("text" in e) assert.equal(text, e.text, `${where}: ${id}`);
  if ("shown" in e) assert.equal(shown, e.shown, `${where}: ${id} shown`);
  if ("enabled" in e) assert.equal(enabled, e.enabled, `${where}: ${id} enabled`);
  if ("min" in e || "max" in e) {
    const ends = /^(-?\d+)\.\.(-?\d+)\//.exec(range ?? "");
    assert.ok(ends, `${where}: ${id} is no range`);
    if ("min" in e) assert.equal(Number(ends[1]), e.min, `${where}: ${id} min`);
    if ("max" in e) assert.equal(Number(ends[2]), e.max, `${where}: ${id} max`);
  }
}

function expectStep(result, check) {
  const step = result.steps[check.step];
  assert.ok(step, `the script ended before step ${check.step}`);
  const where = `after step ${check.step} (${step.action})`;
  const index = new Map(result.controls.map((c, i) => [c.name, i]));
  for (const [id, expected] of Object.entries(check.check)) {
    expectControl(id, index.has(id) ? step.values[index.get(id)] : null, expected, where);
  }
  if ("caption" in check) assert.equal(step.caption, check.caption, `${where}: caption`);
  if ("quit" in check) assert.equal(step.quit, check.quit, `${where}: quit`);
  if ("protocol" in check) assert.deepEqual(step.protocol, check.protocol, `${where}: protocol`);
  if ("boxes" in check) {
    assert.equal(step.boxes.length, check.boxes.length, `${where}: ${JSON.stringify(step.boxes)}`);
    check.boxes.forEach((box, b) => {
      for (const [field, text] of Object.entries(box)) assert.equal(step.boxes[b][field], text, `${where}: box ${b} ${field}`);
    });
  }
}

const missing = existsSync(page) ? false : `the page ${page} is not built (bash tools/build_web.sh)`;
const withQt = existsSync(player);

let browser;
const work = mkdtempSync(join(tmpdir(), "bandomat-cases-"));
let failed = false;
before(async () => {
  if (!missing) browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  if (!failed) rmSync(work, { recursive: true, force: true });
});

table.cases.forEach((c, n) => {
  test(`${c.name} (${c.mirrors})`, { skip: missing }, async () => {
    const { script, checks } = split(c);
    // The page's controls are the Qt window's where its player is there; otherwise those the
    // checks name, their kinds taken from the elements.
    let qt = null;
    const scriptPath = join(work, `case_${n}.json`);
    const qtPath = join(work, `qt_${n}.json`);
    const pagePath = join(work, `page_${n}.json`);
    if (withQt) {
      writeFileSync(scriptPath, JSON.stringify(script));
      execFileSync(player, ["play", scriptPath, qtPath], { env: { ...process.env, QT_QPA_PLATFORM: "offscreen" }, stdio: "ignore" });
      qt = JSON.parse(readFileSync(qtPath, "utf8"));
    }
    const names = [...new Set(checks.flatMap((k) => Object.keys(k.check)))];
    const controls = qt?.controls ?? names.map((name) => ({ name }));
    const w = await openWindow(browser, page, { savePicker: true });
    let result;
    try {
      result = await w.play(script, controls);
    } finally {
      await w.close();
    }
    writeFileSync(pagePath, JSON.stringify(result));
    try {
      assert.equal(result.steps.length, script.actions.length + 1, "the script ended early");
      result.steps.slice(1).forEach((s) => assert.deepEqual([s.skipped, s.note], [false, ""], s.action));
      for (const check of checks) expectStep(result, check);
      assert.deepEqual(w.errors, [], "the page's uncaught errors");
      if (qt) {
        const compared = spawnSync(player, ["compare", qtPath, pagePath], { encoding: "utf8" });
        assert.equal(compared.status, 0, `against the Qt window: ${compared.stdout}${compared.stderr}`);
      }
    } catch (e) {
      failed = true;
      e.message += ` (script and results in ${work}, case_${n})`;
      throw e;
    }
  });
});
