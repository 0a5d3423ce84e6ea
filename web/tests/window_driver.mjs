// Drives the pupil's window in the browser (bandomat.html) by the controls' object names, as
// the window tests drive frmTuring, through playwright-core in Debian's chromium: the page tests
// (bandomat_page.test.mjs), the window tests' cases (window_cases.test.mjs), the files
// (tur_files.test.mjs) and the differential test (bandomat_differential.test.mjs). What it
// relies on is the page's contract:
// - every control is the element whose id is its object name ("txtBand(50)", "Command2");
// - text boxes and the protocol are <input>/<textarea> with the text in `value`; labels, buttons
//   and menu items carry theirs as textContent; the caption is the <title>;
// - hidden is `hidden` or display:none on the control or a container up to #frmTuring, disabled
//   is `disabled` on it or a container;
// - scroll bars and spinners are <input type="range"> with value, min, max, step and
//   data-large-change, and react to input/change events;
// - a message box is an open <dialog> with its title in aria-label, its text in .text, its second
//   line in .informative and buttons with their captions;
// - opening a file asks through <input type="file">, saving is a download (or the browser's
//   save dialog), ending the program sets data-quit="1" on <body>;
// - positions and sizes are border boxes relative to #frmTuring, 15 twips to a pixel at scale 1;
// - while the page works on something that goes on by itself (a run, a scroll of the tape) it
//   may set data-busy="1" on <body>; without it the driver waits until the page stays still.
// Pointer actions go to the middle of a control, or where something covers the middle to the
// first of a few points across it that hits it, exactly as tests/ui/window_player.cpp does in
// the Qt window; the differential test relies on the two doing the same.
import { readFileSync } from "node:fs";
import { openPage } from "./browser.mjs";

export { launchBrowser } from "./browser.mjs";

export const kTwipsPerPixel = 15;

// The points tried on a control, as fractions of its width and height (window_player.cpp).
const kHitPoints = [
  [0.5, 0.5], [0.5, 0.2], [0.5, 0.8], [0.2, 0.5], [0.8, 0.5],
  [0.2, 0.2], [0.8, 0.2], [0.2, 0.8], [0.8, 0.8],
];

// A CSS selector for an id with brackets in it: txtBand(50).
export const byId = (id) => `[id="${id.replace(/"/g, '\\"')}"]`;

// The browser's save dialog (the File System Access API) as a stand-in, installed before the
// page's script: it answers with the name save() is given, as a user would type it, and keeps
// the bytes written. Without it the page has no such dialog and saves through a download.
function saveDialog(answered) {
  delete window.showOpenFilePicker;
  if (!answered) {
    delete window.showSaveFilePicker;
    return;
  }
  window.bandomatSaved = [];
  window.showSaveFilePicker = async ({ suggestedName }) => {
    const name = window.bandomatSaveName ?? suggestedName;
    return {
      name,
      createWritable: async () => {
        const parts = [];
        return {
          write: async (bytes) => { parts.push(...new Uint8Array(bytes)); },
          close: async () => { window.bandomatSaved.push({ name, bytes: parts }); },
        };
      },
    };
  };
}

// Opens the page from its file in a new context and gives its driver. `query` is added to the
// address ("?scale=1.5", "#datei=..."); the scale is read from it. `savePicker`: see saveDialog;
// `initScript` replaces it (a page test's own stand-in). `context` goes to browser.newContext
// (the viewport is 1400 x 900 unless it says otherwise); `console` notes console messages among
// the errors. The driver waits until the page is ready and still.
export async function openWindow(browser, pagePath, {
  query = "", savePicker = false, initScript, context = {}, console = false,
} = {}) {
  const q = query && !/^[?#]/.test(query) ? `?${query}` : query;
  const opened = await openPage(browser, pagePath, {
    query: q, console,
    context: { viewport: { width: 1400, height: 900 }, ...context },
    initScript: initScript ?? saveDialog, initArg: initScript ? undefined : savePicker,
    ready: "body[data-ready='1']",
  });
  const scale = Number(new URLSearchParams(q.replace(/#.*/, "").replace(/^\?/, "")).get("scale") ?? "1");
  const driver = new WindowDriver(opened.tab, { context: opened.context, errors: opened.errors, requests: opened.requests, scale });
  await driver.settle();
  return driver;
}

// What the page shows of the control with this id, read in the page. Runs inside the page.
// The kind is one of window_script.h's; without one it is taken from the element.
function readControl([id, kind]) {
  const el = document.getElementById(id);
  if (!el) return null;
  if (!kind) {
    kind = id === "frmTuring" ? "window" : el.getAttribute("role") === "menuitem" ? "menu"
      : el.type === "range" ? "range" : ["INPUT", "TEXTAREA"].includes(el.tagName) ? "edit"
        : el.tagName === "BUTTON" ? "button" : "label";
  }
  const top = document.getElementById("frmTuring");
  const notRendered = (e) => e.hidden || getComputedStyle(e).display === "none";
  let shown = true;
  if (kind === "menu") {
    shown = !notRendered(el); // a closed menu hides its items; the items are there all the same
  } else if (kind === "window") {
    for (let e = el; e && e !== document.documentElement; e = e.parentElement) if (notRendered(e)) shown = false;
  } else {
    for (let e = el; e && e !== top; e = e.parentElement) if (notRendered(e)) shown = false;
  }
  let enabled = !(el.matches(":disabled"));
  for (let e = el; e && enabled; e = e === top ? null : e.parentElement) if (e.hasAttribute("disabled")) enabled = false;
  let text = "";
  let range;
  if (kind === "edit") text = "value" in el ? el.value : el.textContent;
  else if (kind === "label" || kind === "button" || kind === "menu") text = el.textContent;
  else if (kind === "window") text = document.querySelector("title")?.textContent ?? "";
  else if (kind === "range") {
    text = String(el.value);
    range = `${el.min}..${el.max}/${el.step}/${el.dataset.largeChange ?? ""}`;
  }
  return range === undefined ? [text, shown, enabled] : [text, shown, enabled, range];
}

export class WindowDriver {
  // tab: a playwright page showing the window (or a page of some of its controls); scale: the
  // ?scale= it was opened with; context, errors, requests: as openPage gives them.
  constructor(tab, { context = null, errors = [], requests = [], scale = 1 } = {}) {
    this.tab = tab;
    this.context = context;
    this.errors = errors; // the page's uncaught errors
    this.requests = requests;
    this.scale = scale;
    this.last = null; // where the pointer is
    this.names = null; // the controls' names, once known
  }

  async close() {
    await this.context.close();
  }

  // ---- Reading ----

  // [text, shown, enabled(, range)] of the control, null where there is none; the kind as in
  // window_script.h, taken from the element when not given.
  async read(id, kind) {
    return this.tab.evaluate(readControl, [id, kind]);
  }
  async text(id, kind) {
    return (await this.read(id, kind))?.[0];
  }
  // Rendered: neither it nor a container is hidden or display: none.
  async shown(id, kind) {
    return (await this.read(id, kind))?.[1];
  }
  async enabled(id) {
    return (await this.read(id, "edit"))?.[2];
  }
  // The range of a scroll bar or spinner: its value, ends and steps.
  async range(id) {
    return this.tab.$eval(byId(id), (el) => ({
      value: Number(el.value), min: Number(el.min), max: Number(el.max), step: Number(el.step),
      largeChange: Number(el.dataset.largeChange),
    }));
  }
  // The border box relative to #frmTuring's, in twips at 15 to a pixel of the unscaled window.
  async box(id) {
    const [element, frame] = await Promise.all([byId(id), byId("frmTuring")].map((s) =>
      this.tab.$eval(s, (e) => { const r = e.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; })));
    const twips = (pixels) => Math.round((pixels / this.scale) * kTwipsPerPixel);
    return {
      left: twips(element[0] - frame[0]), top: twips(element[1] - frame[1]),
      width: twips(element[2]), height: twips(element[3]),
    };
  }
  // The <title> element's text as it stands (document.title would run its blanks together).
  async caption() {
    return this.tab.evaluate(() => document.querySelector("title")?.textContent ?? "");
  }
  async protocol() {
    const value = await this.tab.$eval("#Text1", (el) => el.value);
    const lines = value.split("\n");
    if (lines.at(-1) === "") lines.pop();
    return lines;
  }
  async quit() {
    return this.tab.evaluate(() => document.body.dataset.quit === "1");
  }
  // The open message box (the last opened, where there are more), or null.
  async message() {
    return this.tab.evaluate(() => {
      const d = [...document.querySelectorAll("dialog[open]")].at(-1);
      if (!d) return null;
      return {
        title: d.getAttribute("aria-label") ?? "",
        text: d.querySelector(".text")?.textContent ?? "",
        informative: d.querySelector(".informative")?.textContent ?? "",
        buttons: [...d.querySelectorAll("button")].map((b) => b.textContent),
      };
    });
  }

  // Every control's [text, shown, enabled(, range)], the caption, the protocol and the end.
  async state(controls) {
    const values = await this.tab.evaluate(
      ({ list, read }) => {
        const f = new Function(`return (${read})`)();
        return list.map((c) => f(c));
      },
      { list: controls.map((c) => [c.name, c.kind]), read: readControl.toString() });
    return { values, caption: await this.caption(), protocol: await this.protocol(), quit: await this.quit() };
  }

  // ---- Acting; each gives { done, note } as window_player.cpp notes it. What an action sets
  // going (a run, a scroll, a file being read) goes on after it returns: settle() waits. ----

  // The point of the control the pointer hits, or why there is none; `at` (fractions of its
  // width and height) tries that point alone.
  async hitPoint(id, at) {
    return this.tab.evaluate(([id, points, names]) => {
      const el = document.getElementById(id);
      if (!el) return { note: `no control ${id}` };
      const top = document.getElementById("frmTuring");
      for (let e = el; e && e !== top; e = e.parentElement) {
        if (e.hidden || getComputedStyle(e).display === "none") return { note: "hidden" };
      }
      const r = el.getBoundingClientRect();
      for (const [fx, fy] of points) {
        const x = r.left + Math.trunc(r.width * fx), y = r.top + Math.trunc(r.height * fy);
        const hit = document.elementFromPoint(x, y);
        if (hit && (hit === el || el.contains(hit))) return { x, y };
      }
      const probe = points.length === 1
        ? [r.left + Math.trunc(r.width * points[0][0]), r.top + Math.trunc(r.height * points[0][1])]
        : [r.left + r.width / 2, r.top + r.height / 2];
      let hit = document.elementFromPoint(...probe);
      while (hit && !(hit.id && (!names || names.includes(hit.id)))) hit = hit.parentElement;
      return { note: `covered by ${hit ? hit.id : "nothing"}` };
    }, [id, at ? [at] : kHitPoints, this.names]);
  }

  async moveTo(x, y) {
    // A move to where the pointer is would be no move: come from beside it.
    if (this.last && this.last.x === x && this.last.y === y) await this.tab.mouse.move(x + 1, y);
    await this.tab.mouse.move(x, y);
    this.last = { x, y };
  }

  // The pointer moved onto the control (at a point of it: see hitPoint).
  async hover(id, at) {
    const p = await this.hitPoint(id, at);
    if (p.note) return { done: false, note: p.note };
    await this.moveTo(p.x, p.y);
    return { done: true, note: "" };
  }

  // A left click where a user would click (see hitPoint); a menu item through its menu.
  async click(id, at) {
    let p = await this.hitPoint(id, at);
    if (p.note === "hidden") {
      // A menu item: its menu opened first, as a user opens it.
      const menu = await this.tab.evaluate((id) => {
        const top = document.getElementById("frmTuring");
        for (let e = document.getElementById(id)?.parentElement; e && e !== top; e = e.parentElement) {
          const owner = e.id ? e : e.parentElement?.querySelector(":scope > [id]");
          if (owner?.id && owner.id !== id && owner.id.startsWith("cmd")) return owner.id;
        }
        return null;
      }, id);
      if (menu && (await this.hitPoint(menu)).x !== undefined) {
        const m = await this.hitPoint(menu);
        await this.moveTo(m.x, m.y);
        await this.tab.mouse.down();
        await this.tab.mouse.up();
        p = await this.hitPoint(id, at);
      }
    }
    if (p.note) return { done: false, note: p.note };
    await this.moveTo(p.x, p.y);
    await this.tab.mouse.down();
    await this.tab.mouse.up();
    return { done: true, note: "" };
  }

  async press(id) {
    const v = await this.read(id, "button");
    if (!v) return { done: false, note: "no button" };
    if (!v[1] || !v[2]) return { done: false, note: v[2] ? "hidden" : "disabled" };
    await this.tab.focus(byId(id));
    await this.tab.keyboard.press("Space");
    return { done: true, note: "" };
  }

  // Select all and type, key by key; Backspace for the empty text.
  async type(id, text) {
    const v = await this.read(id, "edit");
    const isBox = await this.tab.evaluate((id) => ["INPUT", "TEXTAREA"].includes(document.getElementById(id)?.tagName), id);
    if (!v || !isBox) return { done: false, note: "no text box" };
    if (!v[1] || !v[2]) return { done: false, note: v[2] ? "hidden" : "disabled" };
    await this.tab.focus(byId(id));
    await this.tab.keyboard.press("Control+A");
    if (text === "") await this.tab.keyboard.press("Backspace");
    else await this.tab.keyboard.type(text);
    return { done: true, note: "" };
  }

  // The value set as a user sets it by dragging: one input event, then change.
  async setRange(id, value) {
    const v = await this.read(id, "range");
    const isRange = await this.tab.evaluate((id) => document.getElementById(id)?.type === "range", id);
    if (!v || !isRange) return { done: false, note: "no range" };
    if (!v[1] || !v[2]) return { done: false, note: v[2] ? "hidden" : "disabled" };
    await this.tab.$eval(byId(id), (el, value) => {
      el.value = String(value);
      el.dispatchEvent(new Event("input", { bubbles: true }));
      el.dispatchEvent(new Event("change", { bubbles: true }));
    }, value);
    return { done: true, note: "" };
  }

  // "öffnen" with this file chosen in the file chooser.
  async openFile(name, bytes) {
    const chooser = this.tab.waitForEvent("filechooser", { timeout: 3000 }).catch(() => null);
    const clicked = await this.click("cmdladen");
    if (!clicked.done) return clicked;
    const c = await chooser;
    if (!c) return { done: true, note: "no file chooser" };
    await c.setFiles({ name, mimeType: "application/octet-stream", buffer: Buffer.from(bytes) });
    return { done: true, note: "" };
  }

  // "speichern": the bytes of the download, or null.
  async save(name) {
    const answered = await this.tab.evaluate((n) => {
      if (!window.bandomatSaved) return false;
      window.bandomatSaveName = n;
      window.bandomatSaved.length = 0;
      return true;
    }, name ?? null);
    if (answered) {
      const clicked = await this.click("cmdspeichern");
      if (!clicked.done) return { ...clicked, bytes: null };
      await this.settle();
      const saved = await this.tab.evaluate(() => window.bandomatSaved.at(-1) ?? null);
      return { done: true, note: "", bytes: saved ? Buffer.from(saved.bytes) : null };
    }
    const download = this.tab.waitForEvent("download", { timeout: 3000 }).catch(() => null);
    const clicked = await this.click("cmdspeichern");
    if (!clicked.done) return { ...clicked, bytes: null };
    const d = await download;
    if (!d) return { done: true, note: "", bytes: null };
    return { done: true, note: "", bytes: readFileSync(await d.path()) };
  }

  // Start, and Stop once the counter shows `stopAfter` (in the wait after that pass); a run that
  // ends before is not stopped. Message boxes on the way are answered with their first button
  // and given to `onBox`.
  async run(stopAfter, onBox = () => {}, limitMs = 30000) {
    const start = await this.hitPoint("Command2");
    if (start.note) return { done: false, note: start.note };
    await this.moveTo(start.x, start.y);
    await this.tab.mouse.down();
    await this.tab.mouse.up();
    const begun = Date.now();
    let lastChange = Date.now();
    let before = null;
    let seenBusy = false;
    for (;;) {
      const look = await this.tab.evaluate(() => ({
        count: document.getElementById("txtSchritte")?.value ?? "",
        busy: document.body.dataset.busy === "1",
        box: !!document.querySelector("dialog[open]"),
        moving: [document.getElementById("hscBand")?.value, document.getElementById("Text1")?.value.length].join("|"),
      }));
      if (look.box) {
        const box = await this.message();
        onBox(box);
        await this.answer(box.buttons[0], { pointer: false });
        continue;
      }
      if (Number(look.count.trim()) >= stopAfter || Date.now() - begun > limitMs) break;
      const now = Date.now();
      const sig = `${look.count}|${look.moving}`;
      if (sig !== before) {
        before = sig;
        lastChange = now;
      }
      seenBusy ||= look.busy;
      // Ended by itself: the page says so, or nothing has moved for a while.
      if (seenBusy ? !look.busy : now - lastChange > 400) return { done: true, note: "" };
    }
    let note = Date.now() - begun > limitMs ? "the run went on after Stop" : "";
    const stop = await this.hitPoint("Command1");
    if (!stop.note) {
      await this.moveTo(stop.x, stop.y);
      await this.tab.mouse.down();
      await this.tab.mouse.up();
    } else {
      note = "Stop could not be clicked";
    }
    return { done: true, note };
  }

  // Presses the open message box's button with this caption: a click of the pointer, or with
  // `pointer: false` the button's own click, which leaves the pointer where it is (the Qt side
  // answers its boxes without moving the pointer).
  async answer(caption, { pointer = true } = {}) {
    if (pointer) {
      await this.tab.locator("dialog[open] button", { hasText: caption }).last().click();
      return;
    }
    await this.tab.evaluate((caption) => {
      const d = [...document.querySelectorAll("dialog[open]")].at(-1);
      const b = [...d.querySelectorAll("button")].find((b) => b.textContent === caption);
      b?.click();
    }, caption);
  }

  // ---- Waiting ----

  async busy() {
    return this.tab.evaluate(() => document.body.dataset.busy === "1");
  }

  // True when nothing that moves by itself changed for `ms`.
  async still(ms) {
    const look = () => this.tab.evaluate(() => [
      document.getElementById("txtSchritte")?.value, document.getElementById("hscBand")?.value,
      document.getElementById("Text1")?.value.length, !!document.querySelector("dialog[open]"),
      document.body.dataset.busy,
    ].join("|"));
    const before = await look();
    await this.tab.waitForTimeout(ms);
    return (await look()) === before;
  }

  // Until the page has done what the last action set going: no longer busy (when it says so)
  // and still for a moment.
  async settle(limitMs = 60000) {
    const begun = Date.now();
    while (Date.now() - begun < limitMs) {
      if (await this.busy()) {
        if (await this.message()) return;
        await this.tab.waitForTimeout(5);
        continue;
      }
      if (await this.still(60)) return;
    }
  }

  // ---- A whole script (tests/ui/window_script.h), as window_script play gives its result ----

  // `onStep(i, step)` is told of every step as it is made.
  async play(script, controls, { onStep = () => {} } = {}) {
    this.names = controls.map((c) => c.name);
    // The pointer starts at the page's top left corner, on the menu bar, as in window_player.cpp.
    await this.moveTo(1, 1);
    await this.settle();
    const steps = [{ action: "start", skipped: false, ...(await this.state(controls)), boxes: [], saved: [], note: "" }];
    const actions = script.actions;
    for (let i = 0; i < actions.length; ++i) {
      if (steps.at(-1).quit) break;
      const a = actions[i];
      const boxes = [];
      let saved = [];
      let r;
      switch (a.do) {
        case "click": r = await this.click(a.id, a.at); break;
        case "press": r = await this.press(a.id); break;
        case "hover": r = await this.hover(a.id, a.at); break;
        case "type": r = await this.type(a.id, a.text); break;
        case "range": r = await this.setRange(a.id, a.value); break;
        case "open": r = await this.openFile(a.file, Buffer.from(a.bytes, "base64")); break;
        case "save": r = await this.save(a.file); if (r.bytes) saved = [r.bytes.toString("base64")]; break;
        case "run": r = await this.run(a.stopAfter, (box) => boxes.push(box)); break;
        case "answer": {
          const answered = steps.at(-1).answered;
          r = answered === undefined ? { done: false, note: "no box to answer" } : { done: answered === "", note: answered };
          break;
        }
        default: r = { done: false, note: `no action ${a.do}` };
      }
      await this.settle();
      // The boxes of this action; the next action, when it answers, says with which button.
      const next = actions[i + 1];
      let answered;
      for (let box; (box = await this.message());) {
        boxes.push(box);
        const caption = next?.do === "answer" && answered === undefined ? next.button : box.buttons[0];
        if (next?.do === "answer" && answered === undefined) {
          answered = box.buttons.includes(caption) ? "" : `no button ${caption}`;
        }
        await this.answer(box.buttons.includes(caption) ? caption : box.buttons[0], { pointer: false });
        await this.settle();
      }
      steps.push({
        action: a.do === "run" ? `run, Stop at ${a.stopAfter}` : `${a.do} ${a.id ?? a.file ?? a.button ?? ""}`,
        skipped: !r.done, ...(await this.state(controls)),
        boxes: boxes.map((b) => ({ title: b.title, text: b.text, informative: b.informative })),
        saved, note: r.note, answered,
      });
      onStep(i + 1, steps.at(-1));
    }
    for (const s of steps) delete s.answered;
    return { controls, steps };
  }
}
