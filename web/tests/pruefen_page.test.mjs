// The checking page in a real browser (Debian's chromium, headless): opened as a file, given
// the fixtures through its file inputs, its exports compared byte for byte with bandomat-cli's
// for the same input, and not one request beyond the page's own file.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { launchBrowser, openPage as open } from "./browser.mjs";

const root = resolve(import.meta.dirname, "../..");
const page = process.env.BANDOMAT_PRUEFEN_PAGE ?? join(root, "build-web/bandomat-pruefen.html");
const pupilPage = join(dirname(page), "bandomat.html");
const cli = process.env.BANDOMAT_CLI ?? join(root, "build-tests/cli/bandomat-cli");
const classDir = join(root, "tests/cli/class");
const downloads = mkdtempSync(join(tmpdir(), "bandomat-web-"));

let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  rmSync(downloads, { recursive: true, force: true });
});

// The page with its Content-Security-Policy in force; every request it makes is logged.
function openPage({ bypassCSP = false, at = page } = {}) {
  return open(browser, at, { context: { bypassCSP } });
}

// What bandomat-cli writes for these arguments, run in `dir` (the page names files as they were
// chosen, without folders).
function cliOutput(dir, args) {
  try {
    return execFileSync(cli, args, { cwd: dir, stdio: ["ignore", "pipe", "ignore"] });
  } catch (e) {
    if (typeof e.status === "number" && e.status <= 1) return e.stdout;
    throw e;
  }
}

async function run(tab) {
  await tab.waitForSelector("#cmdPruefen:enabled");
  await tab.click("#cmdPruefen");
  await tab.waitForSelector("body[data-state='ended'], body[data-state='failed']", { state: "attached" });
}

async function exported(tab, format) {
  await tab.selectOption("#selFormat", format);
  const [download] = await Promise.all([tab.waitForEvent("download"), tab.click("#cmdExport")]);
  const path = join(downloads, `${format}-${Date.now()}`);
  await download.saveAs(path);
  return readFileSync(path);
}

test("a class check: the grid and every text export as bandomat-cli writes them", async () => {
  const { tab, requests, errors, context } = await openPage();
  const machines = ["richtig.tur", "kaputt.tur", "endlos.tur", "falsch.tur"];
  await tab.setInputFiles("#filFaelle", join(classDir, "faelle.txt"));
  await tab.setInputFiles("#filMaschinen", machines.map((m) => join(classDir, m)));
  await run(tab);

  const rows = await tab.$$eval("#grdErgebnis tbody tr", (trs) =>
    trs.map((tr) => [tr.cells[0].textContent, tr.cells[tr.cells.length - 1].textContent]));
  assert.deepEqual(rows, [["richtig.tur", "4 von 5"], ["kaputt.tur", "0 von 5"], ["endlos.tur", "1 von 5"], ["falsch.tur", "0 von 5"]]);
  const colours = await tab.$$eval("#grdErgebnis tbody tr:first-child td", (tds) => tds.map((td) => td.className));
  assert.deepEqual(colours.slice(1, 6), ["pass", "pass", "pass", "pass", "fail"]);

  for (const [format, args] of [["csv", ["--format", "csv"]], ["json", ["--format", "json"]], ["junit", ["--format", "junit"]], ["text", []]]) {
    const expected = cliOutput(classDir, ["check", "faelle.txt", ...machines, ...args]);
    assert.ok(expected.length > 0);
    assert.equal((await exported(tab, format)).toString("utf8"), expected.toString("utf8"), format);
  }
  assert.deepEqual(errors, []);
  assert.deepEqual(requests.filter((url) => !url.startsWith("blob:")), [`file://${page}`]);
  await context.close();
});

test("a model comparison: the text and the JSON as bandomat-cli's", async () => {
  const { tab, context } = await openPage();
  const machines = ["falsch.tur", "endlos.tur", "richtig.tur"];
  await tab.setInputFiles("#filFaelle", join(classDir, "richtig.tur"));
  await tab.setInputFiles("#filMaschinen", machines.map((m) => join(classDir, m)));
  await run(tab);
  const scores = await tab.$$eval("#grdErgebnis tbody tr", (trs) => trs.map((tr) => tr.cells[tr.cells.length - 1].textContent));
  assert.equal(scores.length, 3);
  for (const score of scores) assert.match(score, /^\d+ von \d+$/);
  for (const [format, args] of [["json", ["--format", "json"]], ["text", []], ["csv", ["--format", "csv"]]]) {
    const expected = cliOutput(classDir, ["compare", "richtig.tur", ...machines, "-j", "1", ...args]);
    assert.equal((await exported(tab, format)).toString("utf8"), expected.toString("utf8"), format);
  }
  await context.close();
});

test("a cell's detail is the case with its protocol, in the window's words", async () => {
  const { tab, context } = await openPage();
  await tab.setInputFiles("#filFaelle", join(classDir, "faelle.txt"));
  await tab.setInputFiles("#filMaschinen", [join(classDir, "richtig.tur")]);
  await run(tab);
  await tab.click("#grdErgebnis tbody tr:first-child td:nth-child(6)");
  await tab.waitForFunction(() => document.getElementById("txtDetail").value !== "", null, { polling: 50 }).catch(() => {});
  const detail = await tab.inputValue("#txtDetail");
  assert.match(detail, /^Datei: richtig\.tur\nFall 5: 11 -> hält nicht \(Zeile 8\)\nErwartet: hält nicht\n/);
  assert.match(detail, /nicht bestanden: hält, soll aber nicht halten\n/);
  assert.match(detail, /\nProtokoll:\n/);
  await context.close();
});

test("a file that is no case file is refused in German, and the page goes on working", async () => {
  const { tab, errors, context } = await openPage();
  await tab.setInputFiles("#filFaelle", { name: "bild.txt", mimeType: "application/octet-stream", buffer: Buffer.from([0x89, 0x50, 0x4e, 0x47, 0, 0, 0, 13, 0xff, 0xfe]) });
  await tab.setInputFiles("#filMaschinen", [join(classDir, "richtig.tur")]);
  await run(tab);
  const status = await tab.textContent("#lblStatus");
  assert.match(status, /Zeile 1/);
  await tab.setInputFiles("#filFaelle", join(classDir, "faelle.txt"));
  await run(tab);
  assert.equal(await tab.textContent("#grdErgebnis tbody tr td:last-child"), "4 von 5");
  assert.deepEqual(errors, []);
  await context.close();
});

test("the comparison's settings reach the comparison and are kept for the next visit", async () => {
  const { tab, context } = await openPage();
  const machines = ["falsch.tur", "richtig.tur"];
  await tab.setInputFiles("#filFaelle", join(classDir, "richtig.tur"));
  await tab.setInputFiles("#filMaschinen", machines.map((m) => join(classDir, m)));
  assert.equal(await tab.isVisible("#spnWortlaenge"), true);
  await tab.fill("#spnWortlaenge", "3");
  await tab.check("#chkKopf");
  await tab.fill("#spnSchrittgrenze", "500");
  await tab.dispatchEvent("#spnSchrittgrenze", "change");
  await run(tab);
  const expected = cliOutput(classDir, ["compare", "richtig.tur", ...machines, "--max-length", "3", "--head", "--max-steps", "500", "-j", "1", "--format", "json"]);
  assert.equal((await exported(tab, "json")).toString("utf8"), expected.toString("utf8"));

  await tab.reload();
  await tab.waitForSelector("body[data-ready='1']", { state: "attached" });
  assert.equal(await tab.inputValue("#spnWortlaenge"), "3");
  assert.equal(await tab.isChecked("#chkKopf"), true);
  await context.close();
});

test("Moodle's submissions as a folder and the grading sheet filled in as bandomat-cli fills it", async () => {
  const { tab, context } = await openPage();
  const moodle = join(root, "tests/cli/moodle");
  await tab.setInputFiles("#filFaelle", join(classDir, "faelle.txt"));
  await tab.setInputFiles("#filOrdner", join(moodle, "abgaben"));
  await run(tab);
  const names = await tab.$$eval("#grdErgebnis tbody tr", (trs) => trs.map((tr) => tr.cells[0].textContent));
  assert.equal(names.length, 4);

  await tab.selectOption("#selFormat", "moodle");
  const chooser = tab.waitForEvent("filechooser");
  await tab.click("#cmdExport");
  const [download] = await Promise.all([tab.waitForEvent("download"), (await chooser).setFiles(join(moodle, "bewertungen.csv"))]);
  assert.equal(download.suggestedFilename(), "bewertungen_neu.csv");
  const got = join(downloads, "moodle.csv");
  await download.saveAs(got);

  const work = mkdtempSync(join(tmpdir(), "bandomat-moodle-"));
  execFileSync("cp", ["-r", join(moodle, "abgaben"), join(moodle, "bewertungen.csv"), join(classDir, "faelle.txt"), work]);
  cliOutput(work, ["check", "faelle.txt", "abgaben", "--moodle", "bewertungen.csv", "-o", "neu.csv"]);
  assert.equal(readFileSync(got, "utf8"), readFileSync(join(work, "neu.csv"), "utf8"));
  rmSync(work, { recursive: true, force: true });
  await context.close();
});

// The parts of a workbook, without the one that holds the time it was made.
function workbookParts(path) {
  const listing = execFileSync("python3", ["-c", `
import json, sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as z:
    print(json.dumps({n: z.read(n).decode("utf-8", "replace") for n in sorted(z.namelist()) if n != "docProps/core.xml"}))
`, path]);
  return JSON.parse(listing.toString("utf8"));
}

test("the workbook holds the sheets, cells and types of bandomat-cli's", async () => {
  const { tab, context } = await openPage();
  const machines = ["richtig.tur", "kaputt.tur", "endlos.tur"];
  await tab.setInputFiles("#filFaelle", join(classDir, "faelle.txt"));
  await tab.setInputFiles("#filMaschinen", machines.map((m) => join(classDir, m)));
  await run(tab);
  const got = join(downloads, "page.xlsx");
  await tab.selectOption("#selFormat", "xlsx");
  const [download] = await Promise.all([tab.waitForEvent("download"), tab.click("#cmdExport")]);
  await download.saveAs(got);
  const expected = join(downloads, "cli.xlsx");
  cliOutput(classDir, ["check", "faelle.txt", ...machines, "--format", "xlsx", "-o", expected]);
  const parts = workbookParts(got);
  assert.ok(Object.keys(parts).includes("xl/worksheets/sheet1.xml"));
  assert.deepEqual(parts, workbookParts(expected));
  await context.close();
});

// The colour of one pixel of a PNG file, as ImageMagick reads it: "srgb(198,239,206)".
function pixel(png, x, y) {
  return execFileSync("convert", [png, "-format", `%[pixel:p{${Math.round(x)},${Math.round(y)}}]`, "info:"]).toString().trim();
}

test("the filled grid as it is seen: green, red and yellow cells", async () => {
  const { tab, context } = await openPage();
  await tab.setViewportSize({ width: 1100, height: 640 });
  await tab.setInputFiles("#filFaelle", join(classDir, "faelle.txt"));
  await tab.setInputFiles("#filMaschinen", ["richtig.tur", "kaputt.tur", "endlos.tur", "falsch.tur"].map((m) => join(classDir, m)));
  await run(tab);
  await tab.click("#grdErgebnis tbody tr:nth-child(3) td:nth-child(2)");
  await tab.waitForSelector("#txtDetail:not(:placeholder-shown)");
  // the diagram too, under the page's own policy
  await tab.waitForSelector("#imgDiagramm:not([hidden])");
  for (let tries = 0; tries < 50 && !(await tab.$eval("#imgDiagramm", (img) => img.naturalWidth > 0)); ++tries) {
    await tab.waitForTimeout(20);
  }
  assert.ok(await tab.$eval("#imgDiagramm", (img) => img.naturalWidth > 0));
  const shot = process.env.BANDOMAT_PAGE_SCREENSHOT ?? join(downloads, "grid.png");
  await tab.screenshot({ path: shot });
  const centre = async (selector) => {
    const box = await tab.locator(selector).boundingBox();
    return [box.x + box.width / 2 + 8, box.y + box.height / 2];
  };
  const colours = {
    green: await centre("#grdErgebnis tbody tr:nth-child(1) td:nth-child(2)"),
    red: await centre("#grdErgebnis tbody tr:nth-child(1) td:nth-child(6)"),
    yellow: await centre("#grdErgebnis tbody tr:nth-child(3) td:nth-child(3)"),
  };
  assert.equal(pixel(shot, ...colours.green), "srgb(198,239,206)");
  assert.equal(pixel(shot, ...colours.red), "srgb(255,199,206)");
  assert.equal(pixel(shot, ...colours.yellow), "srgb(255,235,156)");
  await context.close();
});

test("Abbrechen stops a run that would take hours, and the page goes on working", async () => {
  const { tab, errors, context } = await openPage();
  const cases = "11 -> 1 max 1000000000000\n";
  await tab.setInputFiles("#filFaelle", { name: "lang.txt", mimeType: "text/plain", buffer: Buffer.from(cases) });
  // A counter: it never repeats itself and never halts.
  await tab.setInputFiles("#filMaschinen", [join(root, "tests/cli/machines/zaehler.tur"), join(classDir, "richtig.tur")]);
  await tab.click("#cmdPruefen");
  await tab.waitForSelector("body[data-state='checking']", { state: "attached" });
  await tab.waitForTimeout(300);
  const asked = Date.now();
  await tab.click("#cmdAbbrechen");
  await tab.waitForSelector("body[data-state='ended'], body[data-state='failed']", { state: "attached", timeout: 5000 });
  assert.ok(Date.now() - asked < 3000);
  assert.match(await tab.textContent("#lblStatus"), /^Abgebrochen: 0 von 2 Dateien geprüft/);
  const rows = await tab.$$eval("#grdErgebnis tbody tr", (trs) =>
    trs.map((tr) => [tr.cells[1].textContent, tr.cells[tr.cells.length - 1].textContent]));
  assert.deepEqual(rows, [["nicht geprüft", "nicht geprüft"], ["nicht geprüft", "nicht geprüft"]]);
  const afterCancel = JSON.parse((await exported(tab, "json")).toString("utf8"));
  assert.deepEqual(afterCancel.files.map((f) => f.checked), [false, false]);
  assert.match(await tab.textContent("#lblStatus"), /; 2 Dateien nicht geprüft$/);

  await tab.setInputFiles("#filFaelle", join(classDir, "faelle.txt"));
  await run(tab);
  const scores = await tab.$$eval("#grdErgebnis tbody tr", (trs) => trs.map((tr) => tr.cells[tr.cells.length - 1].textContent));
  assert.deepEqual(scores, ["1 von 5", "4 von 5"]);
  assert.deepEqual(errors, []);
  await context.close();
});

test("the grid by keyboard: Tab reaches it, the arrow keys move, the focused cell shows its case", async () => {
  const { tab, context } = await openPage();
  await tab.setInputFiles("#filFaelle", join(classDir, "faelle.txt"));
  await tab.setInputFiles("#filMaschinen", [join(classDir, "richtig.tur")]);
  await run(tab);
  await tab.focus("#cmdExport");
  const reached = [];
  for (let i = 0; i < 3; ++i) {
    await tab.keyboard.press("Tab");
    reached.push(await tab.evaluate(() => `${document.activeElement.tagName} ${document.activeElement.textContent}`));
  }
  // the two sorting headers, then the grid's one Tab stop
  assert.deepEqual(reached, ["TH Datei", "TH bestanden", "TD richtig.tur"]);
  for (let i = 0; i < 5; ++i) await tab.keyboard.press("ArrowRight");
  let detail = "";
  for (let tries = 0; tries < 50 && !detail.includes("\nFall 5:"); ++tries) {
    await tab.waitForTimeout(20);
    detail = await tab.inputValue("#txtDetail");
  }
  assert.match(detail, /\nFall 5: 11 -> hält nicht/);
  await context.close();
});

test("Moodle's zip as it is downloaded: every submission seen, the sheet filled as bandomat-cli fills it", async () => {
  const { tab, context } = await openPage();
  const moodle = join(root, "tests/cli/moodle");
  await tab.setInputFiles("#filFaelle", join(classDir, "faelle.txt"));
  await tab.setInputFiles("#filMaschinen", join(moodle, "abgaben.zip"));
  await run(tab);
  const work = mkdtempSync(join(tmpdir(), "bandomat-zip-"));
  execFileSync("cp", [join(moodle, "abgaben.zip"), join(moodle, "bewertungen_excel.csv"), join(classDir, "faelle.txt"), work]);
  const rows = await tab.$$eval("#grdErgebnis tbody tr", (trs) => trs.map((tr) => tr.cells[0].textContent));
  const expectedText = cliOutput(work, ["check", "faelle.txt", "abgaben.zip"]).toString("utf8");
  for (const line of expectedText.split("\n").filter((l) => l.startsWith("keine Maschine gefunden"))) {
    assert.ok(rows.includes(line), line);
  }
  assert.equal((await exported(tab, "text")).toString("utf8"), expectedText);
  assert.equal((await exported(tab, "json")).toString("utf8"), cliOutput(work, ["check", "faelle.txt", "abgaben.zip", "--format", "json"]).toString("utf8"));

  await tab.selectOption("#selFormat", "moodle");
  const chooser = tab.waitForEvent("filechooser");
  await tab.click("#cmdExport");
  const [download] = await Promise.all([tab.waitForEvent("download"), (await chooser).setFiles(join(moodle, "bewertungen_excel.csv"))]);
  const got = join(downloads, "zip-moodle.csv");
  await download.saveAs(got);
  cliOutput(work, ["check", "faelle.txt", "abgaben.zip", "--moodle", "bewertungen_excel.csv", "-o", "neu.csv"]);
  assert.ok(readFileSync(got).equals(readFileSync(join(work, "neu.csv"))));
  assert.match(await tab.textContent("#lblStatus"), /^Gespeichert: bewertungen_excel_neu\.csv – \d+ Bewertungen? eingetragen/);
  rmSync(work, { recursive: true, force: true });
  await context.close();
});

test("bad input gets a German answer and the page goes on working", async () => {
  const { tab, errors, context } = await openPage();
  const bomb = join(downloads, "bombe.zip");
  execFileSync("python3", ["-c", `
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as z:
    for pupil in range(10):
        z.writestr(f"Schüler {pupil}_{100 + pupil}_assignsubmission_file_/m.tur", b"0" * (30 * 1024 * 1024))
`, bomb]);
  const huge = join(downloads, "riesig.tur");
  execFileSync("truncate", ["-s", "100M", huge]);
  const utf16 = Buffer.from("\ufeff1 -> 10\n", "utf16le");
  const bad = [
    { what: "a zip bomb", cases: join(classDir, "faelle.txt"), machines: [bomb], answer: /256 MB/ },
    { what: "a 100 MB machine file", cases: join(classDir, "faelle.txt"), machines: [huge], answer: /Die Datei lässt sich nicht lesen/ },
    { what: "a case file in UTF-16", cases: { name: "faelle16.txt", mimeType: "text/plain", buffer: utf16 }, machines: [join(classDir, "richtig.tur")], answer: /Zeile 1/ },
  ];
  for (const { what, cases, machines, answer } of bad) {
    await tab.setInputFiles("#filFaelle", cases);
    await tab.setInputFiles("#filMaschinen", machines);
    await run(tab);
    const shown = `${await tab.textContent("#lblStatus")}\n${await tab.textContent("#grdErgebnis tbody")}`;
    assert.match(shown, answer, what);
  }
  await tab.setInputFiles("#filFaelle", join(classDir, "faelle.txt"));
  await tab.setInputFiles("#filMaschinen", [join(classDir, "richtig.tur")]);
  await run(tab);
  assert.equal(await tab.textContent("#grdErgebnis tbody tr td:last-child"), "4 von 5");
  assert.deepEqual(errors, []);
  await context.close();
});

test("files dropped onto the page: the case file is the source, the rest the machines", async () => {
  const { tab, context } = await openPage();
  const files = [["faelle.txt", "text/plain"], ["richtig.tur", ""], ["falsch.tur", ""]].map(([name, type]) => ({
    name, type, bytes: [...readFileSync(join(classDir, name))],
  }));
  const dataTransfer = await tab.evaluateHandle((given) => {
    const dt = new DataTransfer();
    for (const { name, type, bytes } of given) dt.items.add(new File([new Uint8Array(bytes)], name, { type }));
    return dt;
  }, files);
  await tab.dispatchEvent("body", "drop", { dataTransfer });
  await run(tab);
  assert.equal(await tab.textContent("#lblQuelle"), "Fälle: faelle.txt");
  const scores = await tab.$$eval("#grdErgebnis tbody tr", (trs) => trs.map((tr) => tr.cells[tr.cells.length - 1].textContent));
  assert.deepEqual(scores, ["4 von 5", "0 von 5"]);
  await context.close();
});

// The texts of an SVG's <text> elements, in order.
function svgTexts(svg) {
  return [...svg.matchAll(/<text\b[^>]*>([^<]*)<\/text>/g)].map((m) => m[1]);
}

test("the selected machine's state diagram, drawn as bandomat-cli draws it", async () => {
  // Without the page's policy, so that the test may read the picture back.
  const { tab, errors, context } = await openPage({ bypassCSP: true });
  await tab.setInputFiles("#filFaelle", join(classDir, "faelle.txt"));
  await tab.setInputFiles("#filMaschinen", ["richtig.tur", "endlos.tur"].map((m) => join(classDir, m)));
  await run(tab);
  await tab.click("#grdErgebnis tbody tr:nth-child(2) td:nth-child(2)");
  await tab.waitForSelector("#imgDiagramm:not([hidden])");
  await tab.waitForFunction(() => document.getElementById("imgDiagramm").naturalWidth > 0, null, { polling: 50 });
  assert.ok(await tab.$eval("#imgDiagramm", (img) => img.naturalWidth > 0 && img.complete));
  assert.equal(await tab.textContent("#lblDiagramm"), "Zustandsdiagramm von endlos.tur");
  // The picture's texts are those of the command line's drawing of the same file.
  const svg = await tab.$eval("#imgDiagramm", async (img) => {
    const reader = new FileReader();
    const blob = await new Promise((resolve) => {
      const canvasless = new XMLHttpRequest();
      canvasless.open("GET", img.src);
      canvasless.responseType = "blob";
      canvasless.onload = () => resolve(canvasless.response);
      canvasless.onerror = () => resolve(null);
      canvasless.send();
    });
    if (!blob) return "";
    return new Promise((resolve) => { reader.onload = () => resolve(reader.result); reader.readAsText(blob); });
  });
  const expected = join(downloads, "endlos.svg");
  cliOutput(classDir, ["diagram", "endlos.tur", "-o", expected]);
  assert.ok(svg.includes("<svg"));
  assert.deepEqual(svgTexts(svg), svgTexts(readFileSync(expected, "utf8")));
  assert.deepEqual(errors, []);
  await context.close();
});

test("symbols the model has not are refused with the checking window's words", async () => {
  const { tab, context } = await openPage();
  await tab.setInputFiles("#filFaelle", join(classDir, "richtig.tur"));
  await tab.setInputFiles("#filMaschinen", [join(classDir, "falsch.tur")]);
  await tab.fill("#txtZeichen", "x");
  await run(tab);
  assert.equal(await tab.textContent("#lblStatus"), "Zeichen: „x“ gehört nicht zum Alphabet des Musters (1, 0).");
  assert.equal(await tab.isDisabled("#cmdExport"), true);
  await tab.fill("#txtZeichen", "");
  await run(tab);
  assert.match(await tab.textContent("#lblStatus"), /^Fertig/);
  await context.close();
});

// What "Im Bandomat öffnen" hands the pupil's page: the fragment of the address it opens.
async function bandomatOpened(tab, cellSelector) {
  await tab.click(cellSelector);
  await tab.waitForSelector("#cmdImBandomat:enabled");
  const [popup] = await Promise.all([tab.waitForEvent("popup"), tab.click("#cmdImBandomat")]);
  await popup.waitForURL(/bandomat\.html/, { waitUntil: "commit" });
  const url = new URL(popup.url());
  await popup.close();
  assert.equal(url.pathname.split("/").pop(), "bandomat.html");
  const fragment = new URLSearchParams(url.hash.slice(1));
  return { name: fragment.get("datei"), word: fragment.get("band"), bytes: Buffer.from(fragment.get("tur"), "base64") };
}

// The pupil's page opened by "Im Bandomat öffnen": the machine it shows and its tape from cell 50.
test("Im Bandomat öffnen opens the pupil's page beside it with the machine and the word on the tape", { skip: !existsSync(pupilPage) && "build-web/bandomat.html is not built" }, async () => {
  const folder = mkdtempSync(join(tmpdir(), "bandomat-beside-"));
  execFileSync("cp", [page, pupilPage, folder]);
  const { tab, context } = await openPage({ at: join(folder, "bandomat-pruefen.html") });
  await tab.setInputFiles("#filFaelle", join(classDir, "faelle.txt"));
  await tab.setInputFiles("#filMaschinen", [join(classDir, "richtig.tur")]);
  await run(tab);
  await tab.click("#grdErgebnis tbody tr:first-child td:nth-child(2)");
  await tab.waitForSelector("#cmdImBandomat:enabled");
  const [pupil] = await Promise.all([tab.waitForEvent("popup"), tab.click("#cmdImBandomat")]);
  await pupil.waitForSelector("body[data-ready='1']", { state: "attached" });
  assert.equal(await pupil.evaluate(() => document.querySelector("title").textContent), "Bandomat   richtig.tur");
  const tape = await pupil.evaluate(() => [49, 50, 51, 52, 53, 54].map((k) => document.getElementById(`txtBand(${k})`).value));
  assert.deepEqual(tape, ["", "1", "0", "1", "1", ""]); // case 1: 1011
  assert.equal(await pupil.evaluate(() => location.hash), "", "the machine leaves the address once it is open");
  await context.close();
  rmSync(folder, { recursive: true, force: true });
});

test("Im Bandomat öffnen hands the pupil's page the machine as handed in and the cell's word", async () => {
  // The checking page in a folder of its own, with something called bandomat.html beside it.
  const folder = mkdtempSync(join(tmpdir(), "bandomat-beside-"));
  execFileSync("cp", [page, folder]);
  writeFileSync(join(folder, "bandomat.html"), "<!doctype html><title>Bandomat</title>");
  const { tab, context, requests } = await openPage({ at: join(folder, "bandomat-pruefen.html") });
  await tab.setInputFiles("#filFaelle", join(classDir, "faelle.txt"));
  await tab.setInputFiles("#filMaschinen", [join(classDir, "richtig.tur")]);
  await run(tab);
  assert.ok(await tab.isDisabled("#cmdImBandomat"), "no cell chosen yet");
  const richtig = readFileSync(join(classDir, "richtig.tur"));
  // The file's own cell: its first failed case; a case's cell: that case.
  for (const [column, word] of [[1, "11"], [2, "1011"], [4, "_"]]) {
    const opened = await bandomatOpened(tab, `#grdErgebnis tbody tr:first-child td:nth-child(${column})`);
    assert.deepEqual({ name: opened.name, word: opened.word }, { name: "richtig.tur", word }, `column ${column}`);
    assert.ok(opened.bytes.equals(richtig));
  }

  // From inside Moodle's zip, under the name the pupil gave it.
  await tab.setInputFiles("#filMaschinen", join(root, "tests/cli/moodle/abgaben.zip"));
  await run(tab);
  const anna = await tab.$$eval("#grdErgebnis tbody tr", (trs) => trs.findIndex((tr) => tr.cells[0].textContent.startsWith("Anna Berg")));
  assert.ok(anna >= 0);
  const opened = await bandomatOpened(tab, `#grdErgebnis tbody tr:nth-child(${anna + 1}) td:nth-child(2)`);
  assert.equal(opened.name, "anna.tur");
  assert.equal(opened.word, "1011");
  const inZip = execFileSync("unzip", ["-p", join(root, "tests/cli/moodle/abgaben.zip"), "Anna Berg_101_assignsubmission_file_/anna.tur"]);
  assert.ok(opened.bytes.equals(inZip));
  assert.deepEqual(requests.filter((r) => !r.endsWith("bandomat-pruefen.html") && !r.startsWith("blob:")), []);
  await context.close();
  rmSync(folder, { recursive: true, force: true });
});
