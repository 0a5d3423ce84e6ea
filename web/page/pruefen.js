// The checking page: draws the controls and the grid and hands the user's choices to the
// worker, which holds the checking library. What a mark means, how a case went, how names sort
// and what an export holds is the library's; this script only shows it.
const $ = (id) => document.getElementById(id);
const workerUrl = URL.createObjectURL(
  new Blob([$("workerSource").textContent], { type: "text/javascript" }),
);
let worker = null;
function startWorker() {
  worker = new Worker(workerUrl);
  worker.onmessage = onWorkerMessage;
  worker.onerror = (e) => {
    e.preventDefault();
    setStatus(`Die Prüfung ließ sich nicht starten: ${e.message || "unbekannter Fehler"}`);
  };
}

const readyWaiters = [];
let nextId = 1;
const waiting = new Map();
function ask(message, transfer = []) {
  const id = nextId++;
  return new Promise((resolve) => {
    waiting.set(id, resolve);
    worker.postMessage({ ...message, id }, transfer);
  });
}

const state = {
  ready: false,
  source: null, // { name, model }
  machines: [], // the arguments: file names or top folders
  checking: false,
  loading: 0, // choices being read and handed to the worker
  comparing: false,
  finished: false,
  cases: [],
  rows: [], // by file index
  files: [],
  selected: null, // { file, column }
  bandomat: false, // the selected cell opens in the Bandomat
  trs: [], // the grid's row of each file
  stored: { source: [], machines: [] }, // the files the worker holds, to give a new one
};

function setStatus(text) { $("lblStatus").textContent = text; }

function updateButtons() {
  $("cmdPruefen").disabled = !state.ready || state.checking || state.loading > 0 || !state.source || state.machines.length === 0;
  $("cmdAbbrechen").disabled = !state.checking;
  $("cmdExport").disabled = state.checking || !state.finished;
  $("cmdImBandomat").disabled = state.checking || !state.finished || !state.selected || !state.bandomat;
  for (const id of ["filFaelle", "filMaschinen", "filOrdner"]) $(id).disabled = state.checking;
}

async function filesOf(list, relative) {
  const files = [];
  for (const file of list) {
    const path = file.bandomatPath ?? (relative && file.webkitRelativePath ? file.webkitRelativePath : file.name);
    files.push({ path, bytes: await file.arrayBuffer() });
  }
  return files;
}

function clearGrid() {
  diagramOf = null;
  $("imgDiagramm").hidden = true;
  $("lblDiagramm").textContent = "Das Zustandsdiagramm der gewählten Maschine";

  state.finished = false;
  state.rows = [];
  state.selected = null;
  $("grdErgebnis").tBodies[0].replaceChildren();
  $("txtDetail").value = "";
  $("prgFortschritt").value = 0;
  updateButtons();
}

// Reads a choice and hands it to the worker; meanwhile no check can start on the old one.
async function loading(work) {
  ++state.loading;
  updateButtons();
  try {
    await work();
  } finally {
    --state.loading;
    updateButtons();
  }
}

async function chooseSource(file) {
  if (!file) return;
  await loading(() => takeSource(file));
}

async function takeSource(file) {
  const files = await filesOf([file], false);
  await ask({ type: "files", role: "source", files });
  state.stored.source = files;
  state.source = { name: file.name, model: /\.tur$/i.test(file.name) };
  $("fraVergleich").hidden = !state.source.model;
  $("lblQuelle").textContent = (state.source.model ? "Musterlösung: " : "Fälle: ") + file.name;
  clearGrid();
}

async function chooseMachines(list, relative) {
  if (list.length === 0) return;
  await loading(() => takeMachines(list, relative));
}

async function takeMachines(list, relative) {
  const files = await filesOf(list, relative);
  await ask({ type: "files", role: "machines", files });
  state.stored.machines = files;
  const args = [];
  for (const f of files) {
    const top = relative && f.path.includes("/") ? f.path.split("/")[0] : f.path;
    if (!args.includes(top)) args.push(top);
  }
  state.machines = args;
  $("lblMaschinen").textContent =
    relative ? `Ordner: ${args.join(", ")}` : `${files.length} ${files.length === 1 ? "Datei" : "Dateien"}`;
  clearGrid();
}

function cell(text, className, tip) {
  const td = document.createElement("td");
  td.textContent = text;
  if (className) td.className = className;
  if (tip) td.title = tip;
  td.tabIndex = -1;
  return td;
}

function header(names) {
  const tr = document.createElement("tr");
  names.forEach((name, column) => {
    const th = document.createElement("th");
    th.scope = "col";
    th.textContent = name;
    if (state.comparing && (column === 1 || column === 2)) th.className = "wide";
    if (column === 0 || column === names.length - 1) {
      th.tabIndex = 0;
      th.title = column === 0 ? "Nach Namen sortieren" : "Nach Punkten sortieren";
      th.addEventListener("click", () => sortBy(column === 0 ? "name" : "score"));
      th.addEventListener("keydown", (e) => (e.key === "Enter" || e.key === " ") && sortBy(column === 0 ? "name" : "score"));
    }
    tr.append(th);
  });
  $("grdErgebnis").tHead.replaceChildren(tr);
}

function startGrid(files, cases, withoutMachine) {

  state.files = files;
  state.cases = cases;
  header(state.comparing
    ? ["Datei", "übereinstimmend", "kürzestes Gegenbeispiel", "bestanden"]
    : ["Datei", ...cases.map((c, i) => `Fall ${i + 1}`), "bestanden"]);
  if (!state.comparing) {
    const ths = $("grdErgebnis").tHead.rows[0].cells;
    cases.forEach((c, i) => { ths[i + 1].title = c.text; });
  }
  const body = $("grdErgebnis").tBodies[0];
  body.replaceChildren();
  state.trs = [];
  files.forEach(({ file, name }, index) => {
    const tr = document.createElement("tr");
    tr.dataset.file = index;
    state.trs[index] = tr;
    tr.append(cell(name, "", file));
    const waiting = cell("noch nicht geprüft", "notchecked");
    waiting.style.width = state.comparing ? "24em" : `${4.5 * Math.max(cases.length, 1)}em`;
    tr.append(waiting, cell("", "score"));
    body.append(tr);
  });
  // the submissions without a machine, below the files
  for (const text of withoutMachine) {
    const tr = document.createElement("tr");
    tr.className = "without";
    const td = cell(text, "error", text);
    td.colSpan = 2 + (state.comparing ? 2 : Math.max(cases.length, 1));
    td.style.width = state.comparing ? "48em" : `${24 + 4.5 * Math.max(cases.length, 1)}em`;
    tr.append(td);
    body.append(tr);
  }
  const first = body.querySelector("td");
  if (first) first.tabIndex = 0;
  $("prgFortschritt").max = Math.max(files.length, 1);
  $("prgFortschritt").value = 0;
}

function rowElement(index) {
  return state.trs[index];
}

function showRow(row) {
  state.rows[row.index] = row;
  let tr = rowElement(row.index);
  if (!tr) {
    // a comparison names its files as they come
    tr = document.createElement("tr");
    tr.dataset.file = row.index;
    state.trs[row.index] = tr;
    $("grdErgebnis").tBodies[0].append(tr);
    state.files[row.index] = { file: row.file, name: row.name };
  }
  const name = cell(row.name, "", row.file);
  const cells = [name];
  if (!row.readable) {
    const error = row.error || "nicht geprüft";
    const td = cell(error, row.error ? "error" : "notchecked", error);
    td.colSpan = state.comparing ? 2 : Math.max(state.cases.length, 1);
    td.style.width = state.comparing ? "24em" : `${4.5 * td.colSpan}em`;
    cells.push(td);
  } else if (state.comparing) {
    const agrees = row.counterexample === "";
    cells.push(cell(String(row.passed), agrees ? "pass wide" : "fail wide"));
    cells.push(cell(row.counterexample, agrees ? "wide" : "fail wide"));
  } else {
    for (const c of row.cells) cells.push(cell(c.mark, c.kind, c.tip));
  }
  cells.push(cell(row.score ?? "", "score"));
  const hadStop = tr.querySelector("td[tabindex='0']")?.cellIndex;
  tr.replaceChildren(...cells);
  if (hadStop !== undefined) cells[Math.min(hadStop, cells.length - 1)].tabIndex = 0;
  if (row.index === 0 && !$("grdErgebnis").querySelector("td[tabindex='0']")) cells[0].tabIndex = 0;
  tr.dataset.score = row.total > 0 ? row.passed / row.total : 0;
}

// Rows that came in are drawn once a frame, all of them together.
let pendingRows = [];
function showRows(rows) {
  if (pendingRows.length === 0) requestAnimationFrame(drawPendingRows);
  pendingRows.push(...rows);
}
function drawPendingRows() {
  const rows = pendingRows;
  pendingRows = [];
  // Changed apart from the page, the rows cost the table one layout, not one each.
  const body = $("grdErgebnis").tBodies[0];
  const focused = body.contains(document.activeElement) ? document.activeElement : null;
  const placeholder = rows.length > 16 ? document.createElement("tbody") : null;
  if (placeholder) body.replaceWith(placeholder);
  for (const row of rows) showRow(row);
  if (placeholder) placeholder.replaceWith(body);
  if (focused?.isConnected) focused.focus();
  state.done = state.rows.reduce((n, row) => n + (row?.checked ? 1 : 0), 0);
  if (!state.comparing) $("prgFortschritt").value = state.done;
}

async function sortBy(key) {
  if (state.checking) return;
  const body = $("grdErgebnis").tBodies[0];
  const trs = [...body.rows].filter((tr) => tr.dataset.file !== undefined);
  const without = [...body.rows].filter((tr) => tr.dataset.file === undefined);
  if (key === "name") {
    const names = trs.map((tr) => tr.cells[0].textContent);
    const { answer } = await ask({ type: "ask", request: { op: "name-order", names } });
    body.replaceChildren(...answer.order.map((i) => trs[i]), ...without);
  } else {
    trs.sort((a, b) => Number(b.dataset.score) - Number(a.dataset.score));
    body.replaceChildren(...trs, ...without);
  }
}

// The state diagram of the selected file, drawn by the worker as the command line draws it.
let diagramOf = null;
let diagramUrl = null;
async function showDiagram(file) {
  if (diagramOf === file) return;
  diagramOf = file;
  const answer = await ask({ type: "diagram", file });
  if (diagramOf !== file) return;
  if (diagramUrl) URL.revokeObjectURL(diagramUrl);
  diagramUrl = null;
  if (!answer.ok) {
    $("imgDiagramm").hidden = true;
    $("lblDiagramm").textContent = `Kein Zustandsdiagramm: ${answer.error}`;
    return;
  }
  // As a picture: what the machine's texts hold is never part of the page.
  diagramUrl = URL.createObjectURL(new Blob([answer.svg], { type: "image/svg+xml" }));
  $("imgDiagramm").src = diagramUrl;
  $("imgDiagramm").hidden = false;
  $("lblDiagramm").textContent = `Zustandsdiagramm von ${state.files[file]?.name ?? ""}`;
}

let detailTicket = 0;
async function showDetail(td) {
  const tr = td.parentElement;
  if (!tr || tr.dataset.file === undefined || !state.finished && state.checking) return;
  for (const old of document.querySelectorAll("td.selected")) old.classList.remove("selected");
  td.classList.add("selected");
  const file = Number(tr.dataset.file);
  const column = td.cellIndex;
  const caseIndex = state.comparing ? (column === 2 ? 1 : -1) : column - 1;
  state.selected = { file, column };
  const ticket = ++detailTicket;
  const { answer } = await ask({ type: "ask", request: { op: "detail", file, case: caseIndex } });
  if (ticket === detailTicket) { // only the last cell chosen
    $("txtDetail").value = answer.text;
    state.bandomat = Boolean(answer.bandomat);
    updateButtons();
  }
  showDiagram(file);
}

function startCheck() {
  if ($("cmdPruefen").disabled) return;
  state.checking = true;
  state.comparing = state.source.model;
  clearGrid();
  state.checking = true;
  setStatus(state.comparing ? "Wird verglichen …" : "Wird geprüft …");
  document.body.dataset.state = "checking";
  updateButtons();
  if (state.comparing) {
    worker.postMessage({ type: "compare", source: state.source.name, machines: state.machines, options: compareOptions() });
  } else {
    worker.postMessage({ type: "check", source: state.source.name, machines: state.machines });
  }
}

// The comparison's settings, remembered in the browser between visits.
const settings = ["spnWortlaenge", "txtZeichen", "chkKopf", "spnSchrittgrenze"];
function keepSettings() {
  const kept = {};
  for (const id of settings) kept[id] = $(id).type === "checkbox" ? $(id).checked : $(id).value;
  try { localStorage.setItem("bandomat-pruefen-vergleich", JSON.stringify(kept)); } catch (e) { /* no storage */ }
}
function restoreSettings() {
  let kept = {};
  try { kept = JSON.parse(localStorage.getItem("bandomat-pruefen-vergleich") || "{}"); } catch (e) { /* none */ }
  for (const id of settings) {
    if (!(id in kept)) continue;
    if ($(id).type === "checkbox") $(id).checked = Boolean(kept[id]); else $(id).value = kept[id];
  }
}
function compareOptions() {
  const number = (id) => ($(id).value.trim() === "" ? null : Number($(id).value));
  return { maxLength: number("spnWortlaenge"), symbols: $("txtZeichen").value.trim(), head: $("chkKopf").checked, maxSteps: number("spnSchrittgrenze") };
}

function ended(message) {
  drawPendingRows();
  state.checking = false;
  state.finished = message.ok !== false || (message.cancelled && !message.lost);
  const done = state.rows.filter((row) => row?.checked).length;
  if (message.cancelled) {
    for (let i = 0; i < state.files.length; ++i) {
      if (!state.rows[i]) showRow({ index: i, file: state.files[i].file, name: state.files[i].name, readable: false, error: "", passed: 0, total: state.comparing ? 0 : state.cases.length, score: "" });
    }
    setStatus(message.lost
      ? `Abgebrochen: ${done} von ${state.files.length} Dateien geprüft; ein abgebrochener Vergleich lässt sich nicht exportieren`
      : `Abgebrochen: ${done} von ${state.files.length} Dateien geprüft`);
  } else if (state.finished) {
    setStatus(`Fertig: ${done} ${done === 1 ? "Datei" : "Dateien"} geprüft`);
  }
  document.body.dataset.state = state.finished ? "ended" : "failed";
  updateButtons();
}

function download(bytes, name) {
  const url = URL.createObjectURL(new Blob([bytes]));
  const a = document.createElement("a");
  a.href = url;
  a.download = name;
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60_000);
}

const extensions = { xlsx: "xlsx", csv: "csv", json: "json", junit: "xml", text: "txt", moodle: "csv" };
async function exportResult() {
  const format = $("selFormat").value;
  if (format === "moodle") {
    $("filBewertung").click(); // the downloaded sheet first; the export follows its choice
    return;
  }
  await exportAs(format);
}
async function exportAs(format, sheet) {
  const answer = await ask({ type: "export", format, sheet, overwrite: $("chkUeberschreiben").checked });
  if (!answer.ok) {
    setStatus(`Nicht exportiert: ${answer.error}`);
    return;
  }
  const name = format === "moodle" ? sheet.replace(/(\.csv)?$/i, "_neu.csv") : `ergebnis.${extensions[format]}`;
  download(answer.bytes, name);
  const notChecked = answer.notChecked > 0
    ? `; ${answer.notChecked} ${answer.notChecked === 1 ? "Datei" : "Dateien"} nicht geprüft` : "";
  setStatus((answer.summary ? `Gespeichert: ${name} – ${answer.summary}` : `Exportiert: ${name}`) + notChecked);
  if (answer.warnings?.length) $("txtDetail").value = answer.warnings.join("\n");
  document.body.dataset.exported = String(Number(document.body.dataset.exported || 0) + 1);
}

function onWorkerMessage({ data }) {
  switch (data.type) {
    case "ready":
      state.ready = true;
      while (readyWaiters.length) readyWaiters.pop()();
      $("lblLegende").textContent = data.legend;
      document.body.dataset.ready = "1";
      document.body.dataset.readyAfterMs = String(Math.round(performance.now()));
      updateButtons();
      break;
    case "failed":
      setStatus(`Die Prüfung ließ sich nicht starten: ${data.error}`);
      break;
    case "started":
      if (!data.ok) {
        setStatus(data.error);
        state.checking = false;
        document.body.dataset.state = "failed";
        updateButtons();
        break;
      }
      startGrid(data.files, data.cases || [], data.withoutMachine || []);
      break;
    case "row":
      showRows([data.row]);
      break;
    case "rows":
      showRows(data.rows);
      break;
    case "progress":
      $("prgFortschritt").max = data.all;
      $("prgFortschritt").value = data.done;
      setStatus(`Wird verglichen … ${data.done} von ${data.all} Wörtern`);
      break;
    case "ended":
      if (data.rows) showRows(data.rows);
      ended(data);
      break;
    default:
      if (waiting.has(data.id)) { waiting.get(data.id)(data); waiting.delete(data.id); }
  }
}

$("filFaelle").addEventListener("change", async (e) => { await chooseSource(e.target.files[0]); e.target.value = ""; updateButtons(); });
$("filMaschinen").addEventListener("change", async (e) => { await chooseMachines([...e.target.files], false); e.target.value = ""; updateButtons(); });
$("filOrdner").addEventListener("change", async (e) => { await chooseMachines([...e.target.files], true); e.target.value = ""; updateButtons(); });
$("filBewertung").addEventListener("change", async (e) => {
  const file = e.target.files[0];
  e.target.value = "";
  if (!file) return;
  const files = await filesOf([file], false);
  await ask({ type: "files", role: "sheet", files }, files.map((f) => f.bytes));
  await exportAs("moodle", file.name);
});
for (const id of settings) $(id).addEventListener("change", keepSettings);
restoreSettings();
$("cmdPruefen").addEventListener("click", startCheck);
// A check takes the cancel between two files. A comparison, or one file's very long run, cannot
// take it inside the library, so a worker that has not stopped after a moment is ended and a
// new one, given the same files, takes its place.
async function cancelCheck() {
  worker.postMessage({ type: "cancel" });
  setStatus("Wird abgebrochen …");
  await new Promise((resolve) => setTimeout(resolve, 100));
  if (!state.checking) return;
  worker.terminate();
  state.ready = false;
  startWorker();
  await new Promise((resolve) => { readyWaiters.push(resolve); });
  await ask({ type: "files", role: "source", files: state.stored.source });
  await ask({ type: "files", role: "machines", files: state.stored.machines });
  if (!state.comparing) {
    // the files finished stay as they were checked; the new worker checks them again
    const done = state.rows.map((row, i) => (row?.checked ? i : -1)).filter((i) => i >= 0);
    await ask({ type: "replay", source: state.source.name, machines: state.machines, done });
    ended({ cancelled: true });
    return;
  }
  ended({ cancelled: true, ok: false, lost: true });
}
$("cmdAbbrechen").addEventListener("click", cancelCheck);
$("cmdExport").addEventListener("click", exportResult);

// "Im Bandomat öffnen": the pupil's page beside this one, with the machine as it was handed in
// and the cell's word on its tape, as the checking window starts the Bandomat. Everything goes
// in the address's fragment, which the browser never sends anywhere.
function base64(bytes) {
  let text = "";
  for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return btoa(text);
}
async function openInBandomat() {
  if (!state.selected) return;
  const { file, column } = state.selected;
  const caseIndex = state.comparing ? (column === 2 ? 1 : -1) : column - 1;
  const answer = await ask({ type: "bandomat", file, case: caseIndex });
  if (!answer.ok) {
    setStatus(answer.error);
    return;
  }
  const fragment = new URLSearchParams({ datei: answer.name, band: answer.word, tur: base64(new Uint8Array(answer.bytes)) });
  if (!window.open(new URL(`bandomat.html#${fragment}`, location.href), "_blank")) {
    setStatus("Der Browser hat das neue Fenster blockiert; bitte Pop-ups für diese Seite erlauben.");
  }
}
$("cmdImBandomat").addEventListener("click", openInBandomat);
// The grid by keyboard: one cell takes the Tab stop, the arrow keys move it, and the cell that
// has the focus shows its detail.
function focusCell(td) {
  for (const old of $("grdErgebnis").querySelectorAll("td[tabindex='0']")) old.tabIndex = -1;
  td.tabIndex = 0;
  td.focus();
}
$("grdErgebnis").addEventListener("click", (e) => { const td = e.target.closest("td"); if (td) focusCell(td); });
$("grdErgebnis").addEventListener("focusin", (e) => { const td = e.target.closest("td"); if (td) showDetail(td); });
$("grdErgebnis").addEventListener("keydown", (e) => {
  const td = e.target.closest("td");
  if (!td) return;
  const tr = td.parentElement;
  const moves = {
    ArrowLeft: () => td.previousElementSibling,
    ArrowRight: () => td.nextElementSibling,
    ArrowUp: () => tr.previousElementSibling?.cells[Math.min(td.cellIndex, tr.previousElementSibling.cells.length - 1)],
    ArrowDown: () => tr.nextElementSibling?.cells[Math.min(td.cellIndex, tr.nextElementSibling.cells.length - 1)],
  };
  const next = moves[e.key]?.();
  if (next) { e.preventDefault(); focusCell(next); }
});
updateButtons();
// Files and folders dropped onto the page: a case file or a model alone is the source, anything
// else the machines (a folder with its files inside).
async function entryFiles(entry, prefix, out) {
  if (entry.isFile) {
    const file = await new Promise((resolve, reject) => entry.file(resolve, reject));
    out.push({ file, path: prefix + file.name });
  } else if (entry.isDirectory) {
    const reader = entry.createReader();
    for (;;) {
      const batch = await new Promise((resolve, reject) => reader.readEntries(resolve, reject));
      if (batch.length === 0) break;
      for (const child of batch) await entryFiles(child, `${prefix}${entry.name}/`, out);
    }
  }
}
document.addEventListener("dragover", (e) => { e.preventDefault(); document.body.classList.add("dragging"); });
document.addEventListener("dragleave", () => document.body.classList.remove("dragging"));
document.addEventListener("drop", async (e) => {
  e.preventDefault();
  document.body.classList.remove("dragging");
  if (state.checking) return;
  const found = [];
  for (const item of [...e.dataTransfer.items]) {
    const entry = item.webkitGetAsEntry?.();
    if (entry) await entryFiles(entry, "", found);
    else if (item.kind === "file") found.push({ file: item.getAsFile(), path: item.getAsFile().name });
  }
  const sources = found.filter(({ file, path }) => !path.includes("/") && /\.(txt|cases)$/i.test(file.name));
  const machines = found.filter((f) => !sources.includes(f));
  if (sources.length === 1) await chooseSource(sources[0].file);
  else if (found.length === 1 && /\.tur$/i.test(found[0].file.name) && !state.source) await chooseSource(found[0].file);
  const rest = sources.length === 1 || (found.length === 1 && state.source?.name === found[0].file.name) ? machines : found;
  if (rest.length > 0) {
    for (const f of rest) Object.defineProperty(f.file, "bandomatPath", { value: f.path });
    await chooseMachines(rest.map((f) => f.file), true);
  }
  updateButtons();
});

startWorker();
