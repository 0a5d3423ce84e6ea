// The pupil's window in the browser against the Qt window: the same random scripts of clicks,
// key presses, typing, hovers, spinner changes, runs with Stop, machines opened and saved
// (window_script generate, over the random machines of tests/cli/random_machines.h) are played
// in frmTuring (window_script play, offscreen) and in bandomat.html in headless chromium
// (window_driver.mjs); after every action each control's text, visibility and enabled state,
// the caption, the protocol line by line, the message boxes and the saved bytes must be equal.
// A failure names the first step that differs and what differs there (window_script compare).
//
// BANDOMAT_WINDOW_SCRIPT is the Qt side's program, BANDOMAT_PAGE the page; BANDOMAT_DIFFERENTIAL_SEEDS
// (a comma list) and BANDOMAT_DIFFERENTIAL_LENGTH choose the scripts.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync, spawnSync } from "node:child_process";
import { existsSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { launchBrowser, openWindow } from "./window_driver.mjs";

const root = resolve(import.meta.dirname, "../..");
const page = process.env.BANDOMAT_PAGE ?? join(root, "build-web/bandomat.html");
const player = process.env.BANDOMAT_WINDOW_SCRIPT ?? join(root, "build-tests/tests/ui/window_script");
const seeds = (process.env.BANDOMAT_DIFFERENTIAL_SEEDS ?? "1,2,3,4,5,6,7,8").split(",").map((s) => s.trim());
const length = process.env.BANDOMAT_DIFFERENTIAL_LENGTH ?? "30";

// What the comparison leaves out, each with its reason ({control, field, reason}; a control
// name ending in "*" is a prefix, the field "*" is every field).
const skips = [];

const missing = !existsSync(page) ? `the page ${page} is not built (bash tools/build_web.sh)`
  : !existsSync(player) ? `the Qt side's ${player} is not built (cmake --build build-tests)` : false;

let browser;
const work = mkdtempSync(join(tmpdir(), "bandomat-differential-"));
let failed = false;
before(async () => {
  if (!missing) browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  if (!failed) rmSync(work, { recursive: true, force: true });
});

for (const seed of seeds) {
  test(`script ${seed}: the page does what the Qt window does`, { skip: missing }, async () => {
    const scriptPath = join(work, `script_${seed}.json`);
    const qtPath = join(work, `qt_${seed}.json`);
    const pagePath = join(work, `page_${seed}.json`);
    const skipsPath = join(work, "skips.json");
    writeFileSync(skipsPath, JSON.stringify(skips));
    const env = { ...process.env, QT_QPA_PLATFORM: "offscreen" };
    const scriptText = execFileSync(player, ["generate", seed, length], { env, stdio: ["ignore", "pipe", "ignore"] });
    writeFileSync(scriptPath, scriptText);
    execFileSync(player, ["play", scriptPath, qtPath], { env, stdio: ["ignore", "ignore", "ignore"] });
    const qt = JSON.parse(execFileSync("cat", [qtPath]).toString());

    const w = await openWindow(browser, page, { savePicker: true });
    let result;
    try {
      result = await w.play(JSON.parse(scriptText.toString()), qt.controls);
    } finally {
      await w.close();
    }
    writeFileSync(pagePath, JSON.stringify(result));
    const compared = spawnSync(player, ["compare", qtPath, pagePath, skipsPath], { env, encoding: "utf8" });
    if (compared.status !== 0) failed = true;
    assert.equal(compared.status, 0,
      `${compared.stdout}${compared.stderr}(script, both results and the skips in ${work})`);
    assert.deepEqual(w.errors, [], "the page's uncaught errors");
  });
}
