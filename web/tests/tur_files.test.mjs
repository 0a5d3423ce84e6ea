// Machine files between the two windows: a file that frmTuring saved (window_script play, with
// "öffnen" and "speichern" in a fresh window) opens in the pupil's page and is saved back with
// the same bytes, and a file that the page saved opens in frmTuring and is saved back with the
// same bytes; and from the same file both save the same bytes. Over the example machines and a
// few random machines (window_script machines, those of the differential test's scripts).
// The page saves once through the browser's save dialog and once as a download.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { launchBrowser, openWindow } from "./window_driver.mjs";

const root = resolve(import.meta.dirname, "../..");
const page = process.env.BANDOMAT_PAGE ?? join(root, "build-web/bandomat.html");
const player = process.env.BANDOMAT_WINDOW_SCRIPT ?? join(root, "build-tests/tests/ui/window_script");
const env = { ...process.env, QT_QPA_PLATFORM: "offscreen" };

const missing = !existsSync(page) ? `the page ${page} is not built (bash tools/build_web.sh)`
  : !existsSync(player) ? `the Qt side's ${player} is not built (cmake --build build-tests)` : false;

const examples = join(root, "examples");
const files = readdirSync(examples).filter((f) => f.endsWith(".tur")).sort()
  .map((file) => ({ file, bytes: readFileSync(join(examples, file)) }));
if (!missing) {
  for (const m of JSON.parse(execFileSync(player, ["machines", "7", "6"], { env, stdio: ["ignore", "pipe", "ignore"] }))) {
    files.push({ file: m.file, bytes: Buffer.from(m.bytes, "base64") });
  }
}

// The script: the file opened in a fresh window and saved under its name.
const script = (file, bytes) => ({
  seed: "0", actions: [{ do: "open", file, bytes: bytes.toString("base64") }, { do: "save", file }],
});

// What the saving step left: its bytes, with nothing skipped and no box on the way.
function savedBytes(result, side) {
  for (const step of result.steps.slice(1)) {
    assert.deepEqual([step.skipped, step.note, step.boxes], [false, "", []], `${side}: ${step.action}`);
  }
  assert.equal(result.steps[2].saved.length, 1, `${side}: no file saved`);
  return Buffer.from(result.steps[2].saved[0], "base64");
}

let browser;
const work = mkdtempSync(join(tmpdir(), "bandomat-files-"));
before(async () => {
  if (!missing) browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  rmSync(work, { recursive: true, force: true });
});

function inQt(file, bytes) {
  const scriptPath = join(work, "script.json");
  const resultPath = join(work, "result.json");
  writeFileSync(scriptPath, JSON.stringify(script(file, bytes)));
  execFileSync(player, ["play", scriptPath, resultPath], { env, stdio: "ignore" });
  return savedBytes(JSON.parse(readFileSync(resultPath, "utf8")), "Qt window");
}

async function inPage(file, bytes, savePicker) {
  const w = await openWindow(browser, page, { savePicker });
  try {
    const saved = savedBytes(await w.play(script(file, bytes), []), "page");
    assert.deepEqual(w.errors, [], "the page's uncaught errors");
    return saved;
  } finally {
    await w.close();
  }
}

// Where two files differ: the first line that does, as both have it.
function firstDifference(a, b) {
  const x = a.toString("latin1").split("\r\n");
  const y = b.toString("latin1").split("\r\n");
  const i = x.findIndex((line, k) => line !== y[k]);
  return i < 0 ? `${x.length} against ${y.length} lines` : `line ${i + 1}: ${JSON.stringify(x[i])} against ${JSON.stringify(y[i])}`;
}

for (const { file, bytes } of files) {
  test(`${file}: saved by either window, opened and saved by the other, the same bytes`, { skip: missing }, async () => {
    const byQt = inQt(file, bytes);
    const byPage = await inPage(file, bytes, false);
    assert.ok(byQt.equals(byPage), `from the same file: ${firstDifference(byQt, byPage)}`);
    const qtThroughPage = await inPage(file, byQt, true);
    assert.ok(qtThroughPage.equals(byQt), `the Qt window's file through the page: ${firstDifference(byQt, qtThroughPage)}`);
    const pageThroughQt = inQt(file, byPage);
    assert.ok(pageThroughQt.equals(byPage), `the page's file through the Qt window: ${firstDifference(byPage, pageThroughQt)}`);
  });
}
