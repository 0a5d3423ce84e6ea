// The pupil's window in a real browser (Debian's chromium, headless), opened as a file: one file
// with everything inside, nothing fetched, and its surface keeping the contract that the
// window's checks speak (tests/window_driver.mjs).
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, statSync } from "node:fs";
import { tmpdir } from "node:os";
import { basename, join, resolve } from "node:path";
import { launchBrowser, openPage as open } from "./browser.mjs";
import { openWindow, WindowDriver } from "./window_driver.mjs";

const root = resolve(import.meta.dirname, "../..");
const page = process.env.BANDOMAT_PAGE ?? join(root, "build-web/bandomat.html");
const cli = process.env.BANDOMAT_CLI ?? join(root, "build-tests/cli/bandomat-cli");
const downloads = mkdtempSync(join(tmpdir(), "bandomat-window-"));

let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  rmSync(downloads, { recursive: true, force: true });
});

// The page with its Content-Security-Policy in force; every request and every console
// message (a refused request among them) is logged.
function openPage(query = "") {
  return open(browser, page, { query, console: true, ready: "body[data-ready]" });
}

test("the page opens from a file: nothing fetched, no error, its caption, fonts and pictures inside", async () => {
  const { tab, requests, errors, context } = await openPage();
  assert.equal(await tab.getAttribute("body", "data-ready"), "1");
  assert.deepEqual(errors, []);
  assert.deepEqual(requests.filter((url) => !url.startsWith("blob:")), [`file://${page}`]);
  assert.equal(await new WindowDriver(tab).caption(), "Bandomat");
  // The faces the window uses, from the page itself (the machine's own would hide a missing one).
  const faces = await tab.evaluate(async () => {
    await document.fonts.ready;
    return [...document.fonts].map((f) => `${f.family.replace(/"/g, "")} ${f.weight} ${f.status}`).sort();
  });
  assert.deepEqual(faces.map((f) => f.replace(/ \w+$/, "")), [
    "Liberation Sans 400", "Liberation Sans 700", "Liberation Sans Narrow 400",
    "Liberation Serif 400", "Liberation Serif 700"]);
  const loaded = await tab.evaluate(() => Promise.all([...document.fonts].map((f) => f.load().then(() => f.status))));
  assert.deepEqual(loaded, loaded.map(() => "loaded"));
  const pictures = await tab.evaluate(async () => {
    const urls = JSON.parse(document.getElementById("pagePictures").textContent);
    const sizes = {};
    for (const [name, url] of Object.entries(urls)) {
      const image = new Image();
      image.src = url;
      await image.decode();
      sizes[name] = [image.naturalWidth, image.naturalHeight];
    }
    return sizes;
  });
  assert.deepEqual(pictures, {
    stop_sign: [32, 32], "stop_sign@2x": [64, 64], head_figure: [64, 94], "head_figure@2x": [128, 188], icon: [32, 32],
  });
  assert.ok(statSync(page).size <= 3 * 1024 * 1024, `the page is ${statSync(page).size} bytes`);
  await context.close();
});

// The surface alone on a page of sample controls, read back through the driver.
async function surfacePage(zoom = 1) {
  const context = await browser.newContext({ acceptDownloads: true });
  const tab = await context.newPage();
  await tab.setContent(`<!DOCTYPE html><style>* { box-sizing: border-box; }</style><body style="margin:0">
    <div id="window" style="zoom:${zoom}; padding: 7px">
    <div id="frmTuring" style="position:relative; width:1000px; height:600px">
      <div id="Picture3" class="control" style="position:absolute"><input id="txtAlphaAnz" style="position:absolute"></div>
      <textarea id="Text1"></textarea><span id="Label3"></span><button id="Command2">Start</button>
      <input id="txtLese(0)"><input id="txtLese(1)">
      <input type="range" id="vscAlphaAnz"><input type="file" id="cdlDatei">
    </div></div><p id="lblBeendet" hidden>beendet</p></body>`);
  await tab.addScriptTag({ path: join(root, "web/page/bandomat_surface.js") });
  await tab.addScriptTag({ content: "window.surface = new BandomatSurface(document);" });
  return { tab, context, driver: new WindowDriver(tab, { scale: zoom }) };
}

test("texts: value for text boxes and the protocol, textContent for labels and buttons; a change is told", async () => {
  const { tab, context, driver } = await surfacePage();
  const changes = await tab.evaluate(() => [
    surface.setText("txtAlphaAnz", "3"), surface.setText("txtAlphaAnz", "3"), surface.setText("txtAlphaAnz", "3", 1),
    surface.setText("Label3", "Anz. Zeichen"), surface.setText("Command2", "Start"), surface.setText("txtBand(400)", "1")]);
  assert.deepEqual(changes, [true, false, false, true, false, false]);
  assert.equal(await driver.text("txtAlphaAnz"), "3");
  assert.equal(await driver.text("Label3"), "Anz. Zeichen");
  assert.equal(await tab.evaluate(() => surface.text("txtBand(400)")), ""); // not made
  await context.close();
});

test("the protocol pane: lines appended and counted, its text the lines each with a line feed", async () => {
  const { tab, context, driver } = await surfacePage();
  const counts = await tab.evaluate(() => {
    surface.appendLine("Text1", "");
    surface.appendLine("Text1", "Schritt:  1");
    const before = surface.lineCount("Text1");
    surface.clearLines("Text1");
    surface.appendLine("Text1", "Kopf: 50");
    return [before, surface.lineCount("Text1")];
  });
  assert.deepEqual(counts, [2, 1]);
  // The lines reach the text area with the next frame; the surface reads them at once.
  await tab.evaluate(() => { surface.appendLine("Text1", "Zustand: 1"); });
  assert.equal(await tab.evaluate(() => surface.text("Text1")), "Kopf: 50\nZustand: 1\n");
  await tab.evaluate(() => surface.appendLine("Text1", ""));
  await tab.evaluate(() => new Promise((frame) => requestAnimationFrame(() => requestAnimationFrame(frame))));
  assert.equal(await driver.text("Text1"), "Kopf: 50\nZustand: 1\n\n");
  await context.close();
});

test("shown and enabled: hidden on a container hides its children, disabled on the control", async () => {
  const { tab, context, driver } = await surfacePage();
  assert.equal(await driver.shown("txtAlphaAnz"), true);
  await tab.evaluate(() => surface.setShown("Picture3", false));
  assert.deepEqual([await driver.shown("Picture3"), await driver.shown("txtAlphaAnz"), await driver.shown("Text1")], [false, false, true]);
  // The surface's own flag stays the control's: a shown control in a hidden container is shown.
  assert.equal(await tab.evaluate(() => surface.shown("txtAlphaAnz")), true);
  await tab.evaluate(() => { surface.setShown("Picture3", true); surface.setEnabled("Command2", false); surface.setEnabled("Picture3", false); });
  assert.deepEqual([await driver.shown("txtAlphaAnz"), await driver.enabled("Command2"), await driver.enabled("Picture3"), await driver.enabled("Text1")], [true, false, false, true]);
  await tab.evaluate(() => surface.setEnabled("Command2", true));
  assert.equal(await driver.enabled("Command2"), true);
  await context.close();
});

test("ranges: ends, steps and large step; a value is held inside, a narrowed range moves it", async () => {
  const { tab, context, driver } = await surfacePage();
  await tab.evaluate(() => { surface.setRange("vscAlphaAnz", 1, 5); surface.setSteps("vscAlphaAnz", 1, 1); surface.setValue("vscAlphaAnz", 3); });
  assert.deepEqual(await driver.range("vscAlphaAnz"), { value: 3, min: 1, max: 5, step: 1, largeChange: 1 });
  assert.deepEqual(await tab.evaluate(() => [surface.setValue("vscAlphaAnz", 9), surface.value("vscAlphaAnz"), surface.setValue("vscAlphaAnz", 5),
    surface.setRange("vscAlphaAnz", 1, 8), surface.setRange("vscAlphaAnz", 1, 2), surface.value("vscAlphaAnz")]), [true, 5, false, false, true, 2]);
  await context.close();
});

test("colours, bold and a column's look are read back as set", async () => {
  const { tab, context } = await surfacePage();
  const read = await tab.evaluate(() => {
    surface.setColours("Label3", 0xe0e0e0, 0x000000);
    surface.setColours("Label3", -1, 0xffffff);
    surface.setLook("txtLese", 0, 2, { back: 0xffff00, fore: 0x0000ff, bold: 1, readOnly: 1, align: 1 });
    const cell = document.getElementById("txtLese(1)");
    return [surface.backColor("Label3"), surface.foreColor("Label3"), surface.backColor("txtLese(0)"), surface.foreColor("txtLese(1)"),
      cell.readOnly, getComputedStyle(cell).fontWeight, getComputedStyle(cell).textAlign, surface.backColor("txtLese(7)")];
  });
  assert.deepEqual(read, [0xe0e0e0, 0xffffff, 0xffff00, 0x0000ff, true, "700", "center", 0]);
  await context.close();
});

test("places cross as whole pixels and read back relative to frmTuring in twips, at every scale", async () => {
  for (const zoom of [1, 1.5]) {
    const { tab, context, driver } = await surfacePage(zoom);
    await tab.evaluate(() => { surface.setPlace("Picture3", 8, 12, 361, 101); surface.setPlace("txtAlphaAnz", 136, 16, 37, 28); surface.setPlace("txtAlphaAnz", undefined, 8); });
    assert.deepEqual(await driver.box("Picture3"), { left: 120, top: 180, width: 5415, height: 1515 }, `zoom ${zoom}`);
    assert.deepEqual(await driver.box("txtAlphaAnz"), { left: 2160, top: 300, width: 555, height: 420 }, `zoom ${zoom}`);
    assert.deepEqual(await tab.evaluate(() => surface.place("txtAlphaAnz")), [136, 8, 37, 28]);
    await context.close();
  }
});

test("printing into a picture box: lines from the top left, a line kept open, cleared by cls", async () => {
  const { tab, context } = await surfacePage();
  const printed = await tab.evaluate(() => {
    surface.print("Picture3", " 7 ", true);
    surface.print("Picture3", " 3 ");
    surface.print("Picture3", "x");
    const before = document.querySelector("#Picture3 > .printed").textContent;
    surface.cls("Picture3");
    return [before, document.querySelector("#Picture3 > .printed").textContent, document.getElementById("txtAlphaAnz").isConnected];
  });
  assert.deepEqual(printed, [" 7  3 \nx\n", "", true]);
  await context.close();
});

test("a message box is a modal dialog with its title, text, informative line and buttons; Escape closes it", async () => {
  const { tab, context, driver } = await surfacePage();
  await tab.evaluate(() => {
    window.answers = [];
    surface.message({ title: "Fehler", text: "Ungültiger Dateiname!", informative: "Zeile 3", icon: "critical" }, (i) => answers.push(i));
  });
  assert.deepEqual(await driver.message(), { title: "Fehler", text: "Ungültiger Dateiname!", informative: "Zeile 3", buttons: ["OK"] });
  assert.deepEqual(await tab.evaluate(() => [document.querySelector("dialog[open]").matches(":modal"), surface.modalOpen()]), [true, true]);
  await driver.answer("OK");
  assert.equal(await driver.message(), null);
  assert.equal(await tab.evaluate(() => surface.modalOpen()), false);
  await tab.evaluate(() => surface.message({ title: "DedozoDaduraru", text: "Bandende erreicht" }, (i) => answers.push(i)));
  await tab.keyboard.press("Escape");
  assert.equal(await driver.message(), null);
  await tab.waitForFunction(() => answers.length === 2, null, { polling: 20, timeout: 2000 }).catch(() => {});
  assert.deepEqual(await tab.evaluate(() => answers), [0, 0]);
  await context.close();
});

test("a file is read through the file input, which is emptied so that the same file can be chosen again", async () => {
  const { tab, context } = await surfacePage();
  const bytes = Buffer.from("x\r\ny\r\n\xe4", "latin1");
  await tab.evaluate(() => { window.read = []; });
  for (let round = 0; round < 2; ++round) {
    const chooser = tab.waitForEvent("filechooser");
    await tab.evaluate(() => surface.openFile("cdlDatei", (name, data) => read.push([name, [...data]])));
    await (await chooser).setFiles({ name: "band.tur", mimeType: "text/plain", buffer: bytes });
    await tab.waitForFunction(() => read.length > 0 && document.getElementById("cdlDatei").value === "", null, { polling: 20 });
    assert.deepEqual(await tab.evaluate(() => read.splice(0)), [["band.tur", [...bytes]]]);
  }
  await context.close();
});

test("a download carries the bytes as they are; quitting marks the page as ended", async () => {
  const { tab, context, driver } = await surfacePage();
  const bytes = [0x31, 0x0d, 0x0a, 0xe4, 0x80, 0];
  const [download] = await Promise.all([tab.waitForEvent("download"),
    tab.evaluate((b) => surface.download("Maschine.tur", new Uint8Array(b)), bytes)]);
  assert.equal(download.suggestedFilename(), "Maschine.tur");
  const path = join(downloads, "Maschine.tur");
  await download.saveAs(path);
  assert.deepEqual([...readFileSync(path)], bytes);
  await tab.evaluate(() => surface.quit());
  assert.equal(await driver.quit(), true);
  assert.equal(await tab.isVisible("#lblBeendet"), true);
  await context.close();
});

// ---- The window built from its design and run by its behaviour ----

// A control's box in twips from the design's numbers: its left, top, width and height in its
// container, each container's own place and border (pixels) on the way to frmTuring.
const px = (twips) => Math.sign(twips) * Math.round(Math.abs(twips) / 15);
function boxIn(containers, [left, top, width, height]) {
  let x = px(left), y = px(top);
  for (const [cLeft, cTop, border] of containers) { x += px(cLeft) + border; y += px(cTop) + border; }
  return { left: x * 15, top: y * 15, width: px(width) * 15, height: px(height) * 15 };
}
const picture1 = [240, 120, 1];
const picture3 = [120, 180, 2];
const panel0 = [120, 3060, 2];
const picker = [4080, 2400, 1];
// Part of the window's design: a control of each kind and container, at start-up.
const designBoxes = [
  ["Picture1", [], [240, 120, 14475, 7572]],
  ["Picture3", [picture1], [120, 180, 5412, 1512]],
  ["vscAlphaAnz", [picture1, picture3], [1680, 180, 315, 555]],
  ["txtAlphaAnz", [picture1, picture3], [2040, 240, 555, 420]],
  ["txtAlphabet(2)", [picture1, picture3], [2940 + 720, 420, 315, 315]],
  ["Command2", [picture1], [5640, 240, 972, 615]],
  ["Command1", [picture1], [5760, 1080, 735, 615]],
  ["Text3(1)", [picture1], [6120, 1920, 1332, 384]],
  ["hscZeit", [picture1], [3120, 2280, 1335, 195]],
  ["Text1", [picture1], [7560, 240, 6612, 1512]],
  ["Picture5", [picture1], [7560, 1800, 6612, 1092]],
  ["picZustand(0)", [picture1], [120, 3060, 1575, 2352]],
  ["txtZNr(0)", [picture1, panel0], [60, 60, 1395, 345]],
  ["txtWechsel(2)", [picture1, panel0], [1140, 480 + 720, 315, 315]],
  ["frmWahlGehe", [picture1], [4080, 2400, 1575, 3372]],
  ["lblZustand(0)", [picture1, picker], [1140, 2880, 255, 255]],
  ["lblWasDuSchreibe(2)", [picture1, picker], [420, 2880 - 300, 255, 255]],
  ["cmdRechts", [picture1], [13888, 5640, 315, 1212]],
  ["txtHilfe", [picture1], [120, 6960, 14052, 372]],
];

// Saving is a download unless `savePicker` stands in for the browser's save dialog (the
// File System Access API, whose own dialog cannot be answered here).
async function windowPage(query = "", { savePicker = null, ...options } = {}) {
  const driver = await openWindow(browser, page, { query, initScript: savePicker ?? undefined, context: options, console: true });
  return { tab: driver.tab, context: driver.context, errors: driver.errors, driver };
}

test("every control stands where the design puts it, 15 twips to a pixel, at scale 1 and 1.5", async () => {
  for (const query of ["", "?scale=1.5"]) {
    const { tab, context, errors, driver } = await windowPage(query);
    for (const [id, containers, place] of designBoxes) {
      assert.deepEqual(await driver.box(id), boxIn(containers, place), `${id} ${query}`);
    }
    // The window's client area, and the elements of the design by their object names.
    assert.deepEqual(await driver.box("frmTuring"), { left: 0, top: 0, width: px(14904) * 15, height: px(7896) * 15 });
    assert.equal(await tab.$$eval("[id^='txtBand(']", (cells) => cells.length), 401);
    assert.equal(await tab.$$eval("[id^='txtLese(']", (cells) => cells.length), 120);
    assert.deepEqual(errors, []);
    await context.close();
  }
});

test("start-up: the counts, the alphabet and the table as start-up leaves them", async () => {
  const { tab, context, driver } = await windowPage();
  const texts = {};
  for (const id of ["txtAlphaAnz", "txtAnzZu", "txtStartZu", "txtSchritte", "txtZeit", "Text3(0)", "Command2", "txtZNr(0)", "txtLese(0)", "txtLese(1)", "txtLese(2)", "lblWasDuSchreibe(1)", "Label5"]) {
    texts[id] = await driver.text(id);
  }
  assert.deepEqual(texts, {
    txtAlphaAnz: " 3", txtAnzZu: " 1", txtStartZu: "1", txtSchritte: "0", txtZeit: "1", "Text3(0)": "Lesen", Command2: "Start",
    "txtZNr(0)": "Zustand 1", "txtLese(0)": "", "txtLese(1)": "1", "txtLese(2)": "0", "lblWasDuSchreibe(1)": "1", Label5: "aktueller Zustand",
  });
  const shown = {};
  for (const id of ["txtAlphabet(2)", "txtAlphabet(3)", "picZustand(0)", "picZustand(1)", "picZustand(8)", "txtLese(2)", "txtLese(3)", "vscStartZu", "frmWahlGehe", "txtBand(400)"]) {
    shown[id] = await driver.shown(id);
  }
  assert.deepEqual(shown, {
    "txtAlphabet(2)": true, "txtAlphabet(3)": false, "picZustand(0)": true, "picZustand(1)": false, "picZustand(8)": false,
    "txtLese(2)": true, "txtLese(3)": false, vscStartZu: false, frmWahlGehe: true, "txtBand(400)": true,
  });
  assert.deepEqual([await driver.enabled("Command3"), await driver.enabled("Command4"), await driver.enabled("Text5")], [true, false, false]);
  assert.deepEqual(await driver.range("vscAlphaAnz"), { value: 3, min: 1, max: 5, step: 1, largeChange: 1 });
  assert.equal(await driver.caption(), "Bandomat");
  await context.close();
});

test("the spinners: the counts show as many symbols and states, by pointer and by keyboard", async () => {
  const { tab, context, driver } = await windowPage();
  await driver.setRange("vscAlphaAnz", 5);
  await driver.setRange("vscAnzZu", 3);
  assert.deepEqual([await driver.text("txtAlphaAnz"), await driver.text("txtAnzZu")], [" 5", " 3"]);
  assert.deepEqual([await driver.shown("txtAlphabet(4)"), await driver.shown("picZustand(2)"), await driver.shown("picZustand(3)"), await driver.shown("txtLese(28)")], [true, true, false, true]);
  // Tab reaches a spinner; the up arrow raises it, the down arrow lowers it, and 1 is its end.
  await tab.focus("#vscAnzZu");
  await tab.keyboard.press("ArrowUp");
  assert.equal(await driver.text("txtAnzZu"), " 4");
  for (let i = 0; i < 5; ++i) await tab.keyboard.press("ArrowDown");
  assert.deepEqual([await driver.text("txtAnzZu"), await driver.shown("picZustand(1)")], [" 1", false]);
  await context.close();
});

test("the picker follows the pointer over the table, a tap opens it on iPads, its choices fill the row", async () => {
  const { tab, context, driver } = await windowPage("", { hasTouch: true });
  await driver.hover("txtGehe(1)");
  const row = await driver.box("txtGehe(1)");
  const pickerBox = await driver.box("frmWahlGehe");
  assert.equal(await driver.shown("frmWahlGehe"), true);
  assert.equal(pickerBox.left, (await driver.box("picZustand(0)")).left);
  assert.ok(pickerBox.top + pickerBox.height <= row.top, "the picker's lower edge above the row");
  await driver.click("lblWoduWolle(0)");
  await driver.click("lblZustand(0)");
  await driver.click("lblWasDuSchreibe(2)");
  assert.deepEqual([await driver.text("txtGehe(1)"), await driver.text("txtWechsel(1)"), await driver.text("txtSchreibe(1)")], ["R", "1", "0"]);
  await driver.click("Command5");
  assert.equal(await driver.shown("frmWahlGehe"), false);
  const cell = await tab.$eval("[id='txtSchreibe(2)']", (e) => { const r = e.getBoundingClientRect(); return { x: r.left + 4, y: r.top + 4 }; });
  await tab.touchscreen.tap(cell.x, cell.y);
  assert.equal(await driver.shown("frmWahlGehe"), true);
  assert.ok((await driver.box("frmWahlGehe")).top + pickerBox.height <= (await driver.box("txtSchreibe(2)")).top);
  await context.close();
});

const examples = join(root, "examples");
test("öffnen: a machine file through the file input, its name in the caption; a broken one changes nothing", async () => {
  const { tab, context, driver } = await windowPage();
  const open = async (files) => {
    const chooser = tab.waitForEvent("filechooser");
    await driver.click("cmdDatei");
    await driver.click("cmdladen");
    await (await chooser).setFiles(files);
    await tab.waitForSelector("#cdlDatei", { state: "attached" });
    for (let i = 0; i < 50 && (await tab.inputValue("#cdlDatei")) !== ""; ++i) await tab.waitForTimeout(20);
  };
  await open(join(examples, "binaer_plus_eins.tur"));
  assert.equal(await driver.caption(), "Bandomat   binaer_plus_eins.tur");
  assert.deepEqual([await driver.text("txtAnzZu"), await driver.shown("picZustand(1)"), await driver.text("txtGehe(0)"), await driver.text("txtWechsel(0)")], [" 2", true, "L", "2"]);
  await open({ name: "kaputt.tur", mimeType: "text/plain", buffer: Buffer.from("1\r\n2\r\n") });
  const box = await driver.message();
  assert.equal(box.title, "Fehler");
  assert.equal(box.text, "Ungültiger Dateiname!");
  assert.notEqual(box.informative, "");
  await driver.answer("OK");
  assert.deepEqual([await driver.caption(), await driver.text("txtAnzZu")], ["Bandomat   binaer_plus_eins.tur", " 2"]);
  await context.close();
});

test("speichern: a download of the machine file's bytes, as the window writes them", async () => {
  const { tab, context, driver } = await windowPage();
  const file = join(examples, "binaer_plus_eins.tur");
  const chooser = tab.waitForEvent("filechooser");
  await driver.click("cmdDatei");
  await driver.click("cmdladen");
  await (await chooser).setFiles(file);
  await tab.waitForFunction(() => document.title !== "Bandomat", null, { polling: 20 }).catch(() => {});
  await driver.type("txtBand(51)", "1");
  await driver.type("txtBand(52)", "ä");
  await driver.click("cmdDatei");
  const [download] = await Promise.all([tab.waitForEvent("download"), driver.click("cmdspeichern")]);
  assert.equal(download.suggestedFilename(), "binaer_plus_eins.tur");
  const saved = join(downloads, "saved.tur");
  await download.saveAs(saved);
  // The file as it was read, the two tape cells written (cell k on line 401 + k), in Windows-1252;
  // the symbol count's display kept the file's text, which read back without its blank, as the
  // window's spinner kept its value 3 (the state count's went from 1 to 2 and wrote " 2").
  const lines = readFileSync(file, "latin1").split("\r\n");
  assert.equal(lines[0], " 3");
  lines[0] = "3";
  lines[400 + 51] = "1";
  lines[400 + 52] = "ä";
  assert.deepEqual(readFileSync(saved), Buffer.from(lines.join("\r\n"), "latin1"));
  assert.equal(await driver.caption(), "Bandomat   binaer_plus_eins.tur");
  await context.close();
});

test("a reload loses nothing: the machine and the caption come back from the browser's storage", async () => {
  const { tab, context, driver } = await windowPage();
  const chooser = tab.waitForEvent("filechooser");
  await driver.click("cmdDatei");
  await driver.click("cmdladen");
  await (await chooser).setFiles(join(examples, "binaer_plus_eins.tur"));
  await tab.waitForFunction(() => document.title !== "Bandomat", null, { polling: 20 }).catch(() => {});
  await driver.type("txtBand(50)", "1");
  await tab.reload();
  await tab.waitForSelector("body[data-ready='1']", { state: "attached" });
  assert.deepEqual([await driver.caption(), await driver.text("txtAnzZu"), await driver.text("txtGehe(0)"), await driver.text("txtBand(50)")],
    ["Bandomat   binaer_plus_eins.tur", " 2", "L", "1"]);
  await context.close();
});

test("beenden: the page shows that it has ended", async () => {
  const { context, driver } = await windowPage();
  await driver.click("cmdDatei");
  await driver.click("cmdEnde");
  assert.equal(await driver.quit(), true);
  await context.close();
});

// What bandomat-cli's run gives for a machine and a word: its protocol, steps and tape.
function cliRun(file, word) {
  let out;
  try {
    out = execFileSync(cli, ["run", file, "--tape", word, "--protocol", "--format", "json"], { stdio: ["ignore", "pipe", "ignore"] });
  } catch (e) {
    if (e.status !== 1) throw e;
    out = e.stdout;
  }
  return JSON.parse(out.toString("utf8"));
}

// The page opened as the checking page's "Im Bandomat öffnen" opens it: the machine and the
// word in the address's fragment.
async function openWithWord(file, word, query = "") {
  const fragment = new URLSearchParams({ datei: basename(file), band: word, tur: readFileSync(file).toString("base64") });
  return windowPage(`${query}#${fragment}`);
}

// Polls the page (its CSP refuses waitForFunction's evaluation) until `done` holds.
async function until(done, what, timeoutMs = 20000) {
  const end = Date.now() + timeoutMs;
  while (!(await done())) {
    if (Date.now() > end) throw new Error(`waited in vain for ${what}`);
    await new Promise((r) => setTimeout(r, 20));
  }
}

test("Start runs the machine on the page's timer: protocol, steps and tape as bandomat-cli's run", async () => {
  const cases = [["binaer_plus_eins.tur", "1011"], ["biber_2.tur", ""], ["biber_4.tur", "1011"], ["palindrom.tur", "1011"], ["paritaet.tur", "1011"], ["stop_zugbefehl.tur", "1011"]];
  for (const [name, word] of cases) {
    const file = join(examples, name);
    const expected = cliRun(file, word);
    const { context, driver } = await openWithWord(file, word);
    assert.equal(await driver.caption(), `Bandomat   ${name}`, name);
    await driver.click("Command2");
    const protocol = `${expected.protocol.join("\n")}\n`;
    await until(async () => (await driver.text("Text1")).length >= protocol.length, `the end of ${name}`);
    await new Promise((r) => setTimeout(r, 50));
    assert.equal(await driver.text("Text1"), protocol, name);
    assert.equal((await driver.text("txtSchritte")).trim(), String(expected.steps), name);
    const cells = [];
    for (let k = 0; k < expected.tape.length; ++k) cells.push((await driver.text(`txtBand(${expected.tape_first_cell + k})`)) || "_");
    assert.equal(cells.join(""), expected.tape, name);
    await context.close();
  }
});

test("the stop button ends a run during its wait; the delay is read anew", async () => {
  const { tab, context, driver } = await openWithWord(join(examples, "endlos.tur"), "1011");
  await driver.setRange("hscZeit", 30);
  await driver.click("Command2");
  await until(async () => Number(await driver.text("txtSchritte")) >= 3, "three steps");
  await driver.click("Command1");
  const stopped = await driver.text("txtSchritte");
  await tab.waitForTimeout(200);
  assert.equal(await driver.text("txtSchritte"), stopped);
  await context.close();
});

test("the keyboard: Tab goes through the controls in the window's order, each with its name for screen readers", async () => {
  const { tab, context } = await windowPage();
  const reached = [];
  for (let i = 0; i < 26; ++i) {
    await tab.keyboard.press("Tab");
    reached.push(await tab.evaluate(() => [document.activeElement.id, document.activeElement.getAttribute("aria-label") ?? document.activeElement.textContent]));
  }
  const ids = reached.map(([id]) => id);
  // The menu bar first (the page has no Alt key of its own), then the window's Tab order.
  assert.deepEqual(ids.slice(0, 5), ["cmdDatei", "cmdPrgloesch", "cmdBlank", "cmdStartposition", "cmdInfo"]);
  assert.deepEqual(ids.slice(5, 16), ["vscAlphaAnz", "txtAlphaAnz", "txtAlphabet(0)", "txtAlphabet(1)", "txtAlphabet(2)", "vscAnzZu", "txtAnzZu", "txtStartZu", "Command2", "Command1", "txtSchritte"]);
  // Hidden controls are skipped: the third alphabet cell is followed by the state count.
  assert.ok(!ids.includes("txtAlphabet(3)") && !ids.includes("vscStartZu"));
  const names = Object.fromEntries(reached);
  assert.equal(names.cmdInfo, "Info");
  assert.equal(names.Command1, "Stopp");
  assert.equal(names["txtLese(0)"], "Zustand 1, gelesenes Zeichen leer: Lesezeichen");
  // The Datei menu opens from the keyboard and its items take the arrow keys.
  await tab.focus("#cmdDatei");
  await tab.keyboard.press("Enter");
  assert.equal(await tab.evaluate(() => document.activeElement.id), "cmdladen");
  await tab.keyboard.press("ArrowDown");
  assert.equal(await tab.evaluate(() => document.activeElement.id), "cmdspeichern");
  await tab.keyboard.press("Escape");
  assert.equal(await tab.isVisible("#cmdspeichern"), false);
  await context.close();
});

test("speichern where the browser has a save dialog: the file it chose gets the bytes, the caption its name", async () => {
  // The browser's dialog as a stand-in: it offers what the page suggests, answers "neu.tur"
  // and keeps what is written.
  const savePicker = () => {
    window.pickerAsked = [];
    window.written = [];
    window.showSaveFilePicker = async (options) => {
      window.pickerAsked.push(options.suggestedName);
      return { name: "neu.tur", createWritable: async () => ({ write: async (bytes) => { window.written.push([...bytes]); }, close: async () => {} }) };
    };
  };
  const { tab, context, driver } = await windowPage("", { savePicker });
  const file = join(examples, "binaer_plus_eins.tur");
  const chooser = tab.waitForEvent("filechooser");
  await driver.click("cmdDatei");
  await driver.click("cmdladen");
  await (await chooser).setFiles(file);
  await until(async () => (await driver.caption()) !== "Bandomat", "the machine opened");
  await driver.click("cmdDatei");
  await driver.click("cmdspeichern");
  await until(() => tab.evaluate(() => window.written.length > 0), "the file written");
  // The dialog started with the name the window's dialogs keep: the file last opened.
  assert.deepEqual(await tab.evaluate(() => window.pickerAsked), ["binaer_plus_eins.tur"]);
  const lines = readFileSync(file, "latin1").split("\r\n");
  lines[0] = "3"; // as in the download above: the symbol count's display kept the file's text
  assert.deepEqual(Buffer.from(await tab.evaluate(() => window.written[0])), Buffer.from(lines.join("\r\n"), "latin1"));
  assert.equal(await driver.caption(), "Bandomat   neu.tur");
  await context.close();
});

test("the tape end during a run: its box holds the run until it is closed, then the step completes", async () => {
  const { tab, context, driver } = await windowPage();
  // State 1 writes a 1 on every blank cell going left, and halts on the first 1 it reads.
  for (const [id, text] of [["txtSchreibe(0)", "1"], ["txtGehe(0)", "L"], ["txtWechsel(0)", "1"], ["txtSchreibe(1)", "0"], ["txtGehe(1)", "S"]]) {
    await driver.type(id, text);
  }
  await driver.click("Command2");
  await until(async () => (await driver.message()) !== null, "the tape end's box");
  assert.deepEqual(await driver.message(), { title: "DedozoDaduraru", text: "Bandende erreicht", informative: "", buttons: ["OK"] });
  const held = await driver.text("txtSchritte");
  await tab.waitForTimeout(200);
  assert.equal(await driver.text("txtSchritte"), held, "no step while the box is open");
  assert.equal(await tab.$$eval("dialog[open]", (boxes) => boxes.length), 1);
  await driver.answer("OK");
  await until(async () => await driver.shown("picStop"), "the halt");
  assert.equal(await driver.text("txtSchritte"), ` ${Number(held) + 1}`);
  assert.equal(await driver.text("txtBand(1)"), "0");
  assert.equal(await driver.message(), null);
  await context.close();
});
