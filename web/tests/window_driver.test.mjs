// The driver of the pupil's window against a small page of its own (fixtures/window.html) that
// keeps the window's contract: what it reads, how it clicks, types, hovers, sets ranges, answers
// boxes, gives files, saves, runs with Stop and plays a script.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { resolve } from "node:path";
import { launchBrowser, openWindow } from "./window_driver.mjs";

const fixture = resolve(import.meta.dirname, "fixtures/window.html");

let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
});

async function withWindow(body) {
  const w = await openWindow(browser, fixture);
  try {
    await body(w);
    assert.deepEqual(w.errors, []);
  } finally {
    await w.close();
  }
}

test("reads texts, values, visibility, enabled state, boxes in twips and the caption", () =>
  withWindow(async (w) => {
    const cases = [
      // id, kind, [text, shown, enabled(, range)]
      ["txtAlphaAnz", "edit", [" 3", true, true]],
      ["Command2", "button", ["Start", true, true]],
      ["vscAlphaAnz", "range", ["3", true, true, "1..5/1/1"]],
      ["lblWoduWolle(0)", "label", ["L", false, true]], // in a hidden container
      ["Command6", "button", ["löschen", true, false]], // in a disabled container
      ["cmdladen", "menu", ["öffnen", true, true]], // in a closed menu, yet there
      ["frmTuring", "window", ["Bandomat", true, true]],
    ];
    for (const [id, kind, expected] of cases) assert.deepEqual(await w.read(id, kind), expected, id);
    assert.equal(await w.read("nichtDa", "edit"), null);
    assert.deepEqual(await w.box("txtBand(50)"), { left: 150, top: 900, width: 450, height: 300 });
    assert.deepEqual(await w.range("vscAlphaAnz"), { value: 3, min: 1, max: 5, step: 1, largeChange: 1 });
    assert.equal(await w.caption(), "Bandomat");
  }));

test("types, hovers, sets a range, clicks, presses and says why it could not", () =>
  withWindow(async (w) => {
    assert.deepEqual(await w.type("txtBand(50)", "12"), { done: true, note: "" });
    assert.equal(await w.text("txtBand(50)"), "12");
    await w.type("txtBand(50)", "ä");
    assert.equal(await w.text("txtBand(50)"), "ä");
    await w.type("txtBand(50)", "");
    assert.equal(await w.text("txtBand(50)"), "");
    assert.deepEqual(await w.type("txtAlphaAnz", "9"), { done: true, note: "" }); // read-only
    assert.equal(await w.text("txtAlphaAnz"), " 3");
    assert.deepEqual(await w.type("Command2", "9"), { done: false, note: "no text box" });

    assert.deepEqual(await w.hover("Command2"), { done: true, note: "" });
    assert.equal(await w.text("txtHilfe"), "Start");
    await w.setRange("vscAlphaAnz", 5);
    assert.equal(await w.text("txtAlphaAnz"), " 5");

    assert.deepEqual(await w.click("Command3"), { done: false, note: "covered by Text3(0)" });
    // A given point is tried alone: Command3 is under its box there too; the box is hit at its
    // right edge.
    assert.deepEqual(await w.click("Command3", [0.9, 0.9]), { done: false, note: "covered by Text3(0)" });
    assert.deepEqual(await w.hover("Text3(0)", [0.99, 0.5]), { done: true, note: "" });
    assert.deepEqual(await w.click("lblWoduWolle(0)"), { done: false, note: "hidden" });
    assert.deepEqual(await w.press("Command3"), { done: true, note: "" });
    assert.deepEqual(await w.protocol(), ["Lesen"]);
    assert.deepEqual(await w.press("Command6"), { done: false, note: "disabled" });
  }));

test("answers a box, opens the same file twice, saves a download and ends", () =>
  withWindow(async (w) => {
    await w.click("cmdInfo");
    assert.deepEqual(await w.message(), { title: "Info", text: "Bandomat", informative: "zweite Zeile", buttons: ["OK"] });
    await w.answer("OK");
    assert.equal(await w.message(), null);

    for (const first of ["7", "8", "8"]) {
      assert.deepEqual(await w.openFile("m.tur", Buffer.from(`${first}\r\n`)), { done: true, note: "" });
      await w.settle(); // the page reads the file after the chooser has closed
      assert.equal(await w.text("txtBand(50)"), first);
    }
    assert.equal(await w.caption(), "Bandomat   m.tur");
    const saved = await w.save();
    assert.equal(saved.bytes.toString(), "8\r\n");

    await w.click("cmdEnde");
    assert.equal(await w.quit(), true);
    assert.equal(await w.shown("frmTuring", "window"), false);
  }));

test("a run is stopped in the wait after the pass that the counter shows", () =>
  withWindow(async (w) => {
    for (const n of [1, 4]) {
      assert.deepEqual(await w.run(n), { done: true, note: "" });
      await w.settle();
      assert.equal(await w.text("txtSchritte"), String(n));
      assert.equal((await w.protocol()).length, n);
    }
  }));

test("plays a script, one state a step, with the boxes answered and skips noted", () =>
  withWindow(async (w) => {
    const controls = [
      { name: "txtBand(50)", kind: "edit" },
      { name: "txtHilfe", kind: "edit" },
      { name: "frmTuring", kind: "window" },
      { name: "Text3(0)", kind: "edit" },
    ];
    const script = {
      seed: "1",
      actions: [
        { do: "type", id: "txtBand(50)", text: "1" },
        { do: "click", id: "cmdInfo" },
        { do: "answer", button: "OK" },
        { do: "answer", button: "OK" },
        { do: "click", id: "Command3" },
        { do: "open", file: "x.tur", bytes: Buffer.from("5\r\n").toString("base64") },
        { do: "click", id: "cmdEnde" },
        { do: "click", id: "Command2" },
      ],
    };
    const r = await w.play(script, controls);
    assert.equal(r.steps.length, 8); // the start, then up to the end
    assert.deepEqual(r.steps[1].values[0], ["1", true, true]);
    assert.deepEqual(r.steps[1].values[1], ["getippt", true, true]);
    assert.deepEqual(r.steps[2].boxes, [{ title: "Info", text: "Bandomat", informative: "zweite Zeile" }]);
    assert.deepEqual([r.steps[3].skipped, r.steps[3].note], [false, ""]);
    assert.deepEqual([r.steps[4].skipped, r.steps[4].note], [true, "no box to answer"]);
    assert.deepEqual([r.steps[5].skipped, r.steps[5].note], [true, "covered by Text3(0)"]);
    assert.equal(r.steps[6].caption, "Bandomat   x.tur");
    assert.equal(r.steps[7].quit, true);
  }));
