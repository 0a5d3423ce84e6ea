// The checking page: draws the controls and the grid and hands the user's choices to the
// worker, which holds the checking library. What a mark means, how a case went, how names sort
// and what an export holds is the library's; this script only shows it.
const $ = (id) => document.getElementById(id);
const worker = new Worker(
  URL.createObjectURL(new Blob([$("workerSource").textContent], { type: "text/javascript" })),
);

worker.onerror = (e) => {
  e.preventDefault();
  setStatus(`Die Prüfung ließ sich nicht starten: ${e.message || "unbekannter Fehler"}`);
};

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
  comparing: false,
  finished: false,
  cases: [],
  rows: [], // by file index
  files: [],
  selected: null, // { file, column }
};

function setStatus(text) { $("lblStatus").textContent = text; }

function updateButtons() {
  $("cmdPruefen").disabled = !state.ready || state.checking || !state.source || state.machines.length === 0;
  $("cmdAbbrechen").disabled = !state.checking;
  $("cmdExport").disabled = state.checking || !state.finished;
  for (const id of ["filFaelle", "filMaschinen", "filOrdner"]) $(id).disabled = state.checking;
}

async function filesOf(list, relative) {
  const files = [];
  for (const file of list) {
    const path = relative && file.webkitRelativePath ? file.webkitRelativePath : file.name;
    files.push({ path, bytes: await file.arrayBuffer() });
  }
  return files;
}

function clearGrid() {
  state.finished = false;
  state.rows = [];
  state.selected = null;
  $("grdErgebnis").tBodies[0].replaceChildren();
  $("txtDetail").value = "";
  $("prgFortschritt").value = 0;
  updateButtons();
}

async function chooseSource(file) {
  if (!file) return;
  const files = await filesOf([file], false);
  await ask({ type: "files", role: "source", files }, files.map((f) => f.bytes));
  state.source = { name: file.name, model: /\.tur$/i.test(file.name) };
  $("fraVergleich").hidden = !state.source.model;
  $("lblQuelle").textContent = (state.source.model ? "Musterlösung: " : "Fälle: ") + file.name;
  clearGrid();
}

async function chooseMachines(list, relative) {
  if (list.length === 0) return;
  const files = await filesOf(list, relative);
  await ask({ type: "files", role: "machines", files }, files.map((f) => f.bytes));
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

function startGrid(files, cases) {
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
  files.forEach((path, index) => {
    const tr = document.createElement("tr");
    tr.dataset.file = index;
    tr.append(cell(shownName(path), "", path));
    tr.append(cell("noch nicht geprüft", "notchecked"));
    body.append(tr);
  });
  $("prgFortschritt").max = Math.max(files.length, 1);
  $("prgFortschritt").value = 0;
}

function shownName(path) {
  const parts = path.split("/");
  const folder = parts.length > 1 ? parts[parts.length - 2] : "";
  const at = folder.indexOf("_assignsubmission_");
  if (at > 0) {
    const pupil = folder.slice(0, folder.lastIndexOf("_", at - 1));
    return `${pupil}/${parts[parts.length - 1]}`;
  }
  return parts[parts.length - 1];
}

function rowElement(index) {
  return $("grdErgebnis").tBodies[0].querySelector(`tr[data-file="${index}"]`);
}

function showRow(row) {
  state.rows[row.index] = row;
  let tr = rowElement(row.index);
  if (!tr) {
    // a comparison names its files as they come
    tr = document.createElement("tr");
    tr.dataset.file = row.index;
    $("grdErgebnis").tBodies[0].append(tr);
    state.files[row.index] = row.file;
  }
  const name = cell(shownName(row.file), "", row.file);
  const cells = [name];
  if (!row.readable) {
    const error = row.error || "nicht geprüft";
    const td = cell(error, row.error ? "error" : "notchecked", error);
    td.colSpan = state.comparing ? 2 : Math.max(state.cases.length, 1);
    cells.push(td);
  } else if (state.comparing) {
    const agrees = row.counterexample === "";
    cells.push(cell(String(row.passed), agrees ? "pass" : "fail"));
    cells.push(cell(row.counterexample, agrees ? "" : "fail"));
  } else {
    for (const c of row.cells) cells.push(cell(c.mark, c.kind, c.tip));
  }
  cells.push(cell(`${row.passed} von ${row.total}`, "score"));
  tr.replaceChildren(...cells);
  tr.dataset.score = row.total > 0 ? row.passed / row.total : 0;
  $("prgFortschritt").value = state.rows.filter(Boolean).length;
}

async function sortBy(key) {
  if (state.checking) return;
  const body = $("grdErgebnis").tBodies[0];
  const trs = [...body.rows];
  if (key === "name") {
    const names = trs.map((tr) => tr.cells[0].textContent);
    const { answer } = await ask({ type: "ask", request: { op: "name-order", names } });
    body.replaceChildren(...answer.order.map((i) => trs[i]));
  } else {
    trs.sort((a, b) => Number(b.dataset.score) - Number(a.dataset.score));
    body.replaceChildren(...trs);
  }
}

async function showDetail(td) {
  const tr = td.parentElement;
  if (!tr || tr.dataset.file === undefined || !state.finished && state.checking) return;
  for (const old of document.querySelectorAll("td.selected")) old.classList.remove("selected");
  td.classList.add("selected");
  const file = Number(tr.dataset.file);
  const column = td.cellIndex;
  const caseIndex = state.comparing ? (column === 2 ? 1 : -1) : column - 1;
  state.selected = { file, column };
  const { answer } = await ask({ type: "ask", request: { op: "detail", file, case: caseIndex } });
  $("txtDetail").value = answer.text;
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
const settings = ["txtWortlaenge", "txtZeichen", "chkKopf", "txtSchrittgrenze"];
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
  return { maxLength: number("txtWortlaenge"), symbols: $("txtZeichen").value.trim(), head: $("chkKopf").checked, maxSteps: number("txtSchrittgrenze") };
}

function ended(message) {
  state.checking = false;
  state.finished = message.ok !== false;
  const done = state.rows.filter(Boolean).length;
  if (message.cancelled) {
    for (let i = 0; i < state.files.length; ++i) {
      if (!state.rows[i]) showRow({ index: i, file: state.files[i], readable: false, error: "", passed: 0, total: state.comparing ? 0 : state.cases.length });
    }
    setStatus(`Abgebrochen: ${done} von ${state.files.length} Dateien geprüft`);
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
  const answer = await ask({ type: "export", format, sheet });
  if (!answer.ok) {
    setStatus(`Nicht exportiert: ${answer.error}`);
    return;
  }
  const name = format === "moodle" ? sheet.replace(/(\.csv)?$/i, "_neu.csv") : `ergebnis.${extensions[format]}`;
  download(answer.bytes, name);
  const warnings = answer.warnings?.length ? ` (${answer.warnings.join("; ")})` : "";
  setStatus(`Exportiert: ${name}${warnings}`);
  document.body.dataset.exported = String(Number(document.body.dataset.exported || 0) + 1);
}

worker.onmessage = ({ data }) => {
  switch (data.type) {
    case "ready":
      state.ready = true;
      $("lblLegende").textContent = data.legend;
      document.body.dataset.ready = "1";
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
      if (!data.comparing) startGrid(data.files, data.cases || []);
      else startGrid([], []);
      break;
    case "row":
      showRow(data.row);
      break;
    case "ended":
      ended(data);
      break;
    default:
      if (waiting.has(data.id)) { waiting.get(data.id)(data); waiting.delete(data.id); }
  }
};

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
$("cmdAbbrechen").addEventListener("click", () => { worker.postMessage({ type: "cancel" }); setStatus("Wird abgebrochen …"); });
$("cmdExport").addEventListener("click", exportResult);
$("grdErgebnis").addEventListener("click", (e) => { const td = e.target.closest("td"); if (td) showDetail(td); });
updateButtons();
