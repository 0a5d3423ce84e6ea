// The pupil's window: builds the window's elements from its design, starts the window's
// behaviour (the wasm module above this code) over them and hands it the user's doings. What a
// control shows and what a click does is the behaviour's; this script draws and forwards.
const opened = performance.now();
const $ = (id) => document.getElementById(id);
const surface = new BandomatSurface(document);
const pictures = JSON.parse($("pagePictures").textContent);
const kStorageKey = "bandomat-maschine";

// ?scale=1.5 shows the window larger, as the program's --scale does: 1 to 4.
function scaleOf(search) {
  const given = Number(new URLSearchParams(search).get("scale") ?? "1");
  return Number.isFinite(given) && given >= 1 && given <= 4 ? given : 1;
}
const scale = scaleOf(location.search);
$("window").style.zoom = String(scale);
document.body.dataset.scale = String(scale);

const icon = document.createElement("link");
icon.rel = "icon";
icon.href = pictures.icon;
document.head.append(icon);

const bytesOf = (base64) => Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
function base64Of(bytes) {
  let text = "";
  for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return btoa(text);
}

let wasm = null;
const kChanged = 0, kClicked = 1, kMouseMoved = 2;
function send(kind, id) {
  if (wasm && document.body.dataset.quit !== "1") wasm.ccall("bandomat_event", null, ["number", "string"], [kind, id]);
}

// The control an event belongs to: the innermost element with an id inside the window.
function controlOf(target) {
  const element = target instanceof Element ? target.closest("[id]") : null;
  return element && $("window").contains(element) && element.id !== "frmTuring" && element.id !== "menuBar" && element.id !== "window" ? element : null;
}

// ---- The menu bar: "Datei" drops down its items; the others act at once. ----
function closeMenus() {
  for (const items of document.querySelectorAll(".menubar .items")) {
    items.hidden = true;
    items.previousElementSibling.setAttribute("aria-expanded", "false");
  }
}
function wireMenus() {
  const bar = $("menuBar");
  bar.addEventListener("click", (e) => {
    const button = e.target.closest("button");
    if (!button) return;
    if (button.getAttribute("aria-haspopup") === "menu") {
      const items = button.nextElementSibling;
      const open = items.hidden;
      closeMenus();
      items.hidden = !open;
      button.setAttribute("aria-expanded", String(open));
      if (open) items.querySelector("button")?.focus();
      return;
    }
    closeMenus();
    send(kClicked, button.id);
  });
  bar.addEventListener("keydown", (e) => {
    const items = e.target.closest(".items");
    if (e.key === "Escape") { closeMenus(); return; }
    if (items && (e.key === "ArrowDown" || e.key === "ArrowUp")) {
      const all = [...items.querySelectorAll("button")];
      const at = all.indexOf(e.target) + (e.key === "ArrowDown" ? 1 : -1);
      all[(at + all.length) % all.length].focus();
      e.preventDefault();
    }
  });
  document.addEventListener("pointerdown", (e) => { if (!bar.contains(e.target)) closeMenus(); });
}

// ---- The window's events, forwarded by control ----
function wireEvents() {
  const frame = $("frmTuring");
  frame.addEventListener("click", (e) => {
    const control = controlOf(e.target);
    if (control && !control.hasAttribute("disabled")) send(kClicked, control.id);
  });
  // A text typed, a scroll bar moved: the control's change handler.
  frame.addEventListener("input", (e) => {
    const control = controlOf(e.target);
    if (control) send(kChanged, control.id);
  });
  frame.addEventListener("mousemove", (e) => {
    const control = controlOf(e.target);
    if (control) send(kMouseMoved, control.id);
  });
  // A tap has no hover: it moves the pointer there first, so a tap on a table row opens the
  // picker where a mouse would.
  frame.addEventListener("pointerdown", (e) => {
    if (e.pointerType === "mouse") return;
    const control = controlOf(e.target);
    if (control) send(kMouseMoved, control.id);
  });
}

// ---- Files: the file input, a file dropped onto the page, the browser's storage ----
function openBytes(name, bytes) {
  const at = wasm._malloc(Math.max(1, bytes.length));
  wasm.HEAPU8.set(bytes, at);
  const nameBytes = new TextEncoder().encode(name);
  const nameAt = wasm._malloc(nameBytes.length + 1);
  wasm.HEAPU8.set(nameBytes, nameAt);
  try {
    wasm._bandomat_file_chosen(nameAt, nameBytes.length, at, bytes.length);
  } finally {
    wasm._free(at);
    wasm._free(nameAt);
  }
}
surface.chooseFileWith = () => surface.openFile("cdlDatei", openBytes);
document.addEventListener("dragover", (e) => { e.preventDefault(); e.dataTransfer.dropEffect = "copy"; });
document.addEventListener("drop", async (e) => {
  e.preventDefault();
  const file = e.dataTransfer.files?.[0];
  if (file && wasm) openBytes(file.name, new Uint8Array(await file.arrayBuffer()));
});

function keepMachine() {
  if (!wasm || document.body.dataset.quit === "1") return;
  const at = wasm._bandomat_machine_bytes();
  const bytes = wasm.HEAPU8.slice(at, at + wasm._bandomat_kept_size());
  const fileName = wasm.UTF8ToString(wasm._bandomat_file_name());
  const caption = document.querySelector("title").textContent;
  surface.keep(kStorageKey, JSON.stringify({ tur: base64Of(bytes), caption, fileName }));
}
function restoreMachine() {
  const kept = surface.kept(kStorageKey);
  if (!kept) return;
  try {
    const { tur, caption, fileName } = JSON.parse(kept);
    const bytes = bytesOf(tur);
    const at = wasm._malloc(Math.max(1, bytes.length));
    wasm.HEAPU8.set(bytes, at);
    wasm.ccall("bandomat_restore", "number", ["number", "number", "string", "string"], [at, bytes.length, caption, fileName]);
    wasm._free(at);
  } catch (e) { /* nothing kept that can be read */ }
}
addEventListener("pagehide", keepMachine);
document.addEventListener("visibilitychange", () => { if (document.visibilityState === "hidden") keepMachine(); });

// "Im Bandomat öffnen" of the checking page: the machine and the word in the address's
// fragment (datei, tur, band), opened as the checking window starts the program.
function openFromAddress() {
  const given = new URLSearchParams(location.hash.slice(1));
  if (!given.has("tur")) return false;
  const bytes = bytesOf(given.get("tur"));
  const at = wasm._malloc(Math.max(1, bytes.length));
  wasm.HEAPU8.set(bytes, at);
  wasm.ccall("bandomat_open_with_word", "number", ["string", "number", "number", "string"], [given.get("datei") ?? "Maschine.tur", at, bytes.length, given.get("band") ?? ""]);
  wasm._free(at);
  history.replaceState(null, "", location.pathname + location.search);
  return true;
}

const wasmBinary = bytesOf($("pageWasm").textContent);
createBandomatWindow({ page: surface, wasmBinary, print: () => {}, printErr: () => {} }).then((module) => {
  wasm = module;
  const builder = new WindowBuilder(document, JSON.parse(wasm.UTF8ToString(wasm._bandomat_design())), pictures);
  builder.build($("frmTuring"), $("menuBar"));
  surface.makeTapeCells = () => builder.makeLater();
  surface.onWake = () => wasm._bandomat_wake();
  surface.onSaveChosen = (name) => wasm.ccall("bandomat_save_as", null, ["string"], [name]);
  wireMenus();
  wireEvents();
  wasm._bandomat_start();
  if (!openFromAddress()) restoreMachine();
  document.body.dataset.readyMs = String(Math.round(performance.now() - opened));
  document.body.dataset.ready = "1";
}, (error) => {
  document.body.dataset.ready = "failed";
  surface.message({ title: "Fehler", text: "Der Bandomat ließ sich nicht starten.", informative: String(error?.message ?? error), icon: "critical" });
});
