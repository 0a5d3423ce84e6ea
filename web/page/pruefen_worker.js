// The checking page's worker: holds the checking library (the module above this code, with
// its wasm inside) and its in-memory files, and answers the page's messages. It decides
// nothing itself: every answer is the library's.
// A classic worker: from a page opened as a file, Chromium starts no module worker.
const loading = createBandomat({ print: () => {}, printErr: () => {} });
let library = null;
let FS = null;
const request = (fields) =>
  JSON.parse(library.ccall("bandomat_request", "string", ["string"], [JSON.stringify(fields)]));

const written = { source: [], machines: [], sheet: [] };

function removeAll(paths) {
  for (const path of paths.reverse()) {
    try {
      const node = FS.stat(path);
      if (FS.isDir(node.mode)) FS.rmdir(path); else FS.unlink(path);
    } catch (e) { /* gone already */ }
  }
}

function put(role, files) {
  removeAll(written[role]);
  written[role] = [];
  for (const { path, bytes } of files) {
    const parts = path.split("/").filter((p) => p !== "" && p !== "." && p !== "..");
    let folder = "";
    for (const part of parts.slice(0, -1)) {
      folder = folder ? `${folder}/${part}` : part;
      try { FS.mkdir(folder); written[role].push(folder); } catch (e) { /* there already */ }
    }
    const name = parts.join("/");
    FS.writeFile(name, new Uint8Array(bytes));
    written[role].push(name);
  }
}

let graphviz = null; // made on the first diagram
let cancelled = false;
// Lets the worker take the messages that came in meanwhile (a cancel among them).
const channel = new MessageChannel();
let wake = null;
channel.port1.onmessage = () => wake && wake();
const yieldToMessages = () => new Promise((resolve) => { wake = resolve; channel.port2.postMessage(0); });

async function check(message) {
  cancelled = false;
  const start = request({ op: "check-start", cases: message.source, machines: message.machines, maxSteps: message.maxSteps });
  postMessage({ type: "started", ...start });
  if (!start.ok) return;
  // The rows go to the page in batches, every few milliseconds, so that a class of thousands
  // of files never floods it; between two batches the worker takes a cancel.
  let last = performance.now();
  let rows = [];
  for (;;) {
    if (performance.now() - last > 15) {
      if (rows.length) postMessage({ type: "rows", rows });
      rows = [];
      await yieldToMessages();
      last = performance.now();
    }
    if (cancelled) break;
    const next = request({ op: "check-next" });
    if (!next.ok || next.done) break;
    rows.push(next.row);
  }
  if (rows.length) postMessage({ type: "rows", rows });
  postMessage({ type: "ended", cancelled });
}

// A check called off inside a file's run: the worker that ran it was ended, and this one puts
// its result together again from the files that were finished, the others not checked.
function replay(message) {
  request({ op: "check-start", cases: message.source, machines: message.machines, maxSteps: message.maxSteps });
  const done = new Set(message.done);
  const notChecked = [];
  for (let i = 0; ; ++i) {
    const next = request({ op: "check-next", skip: !done.has(i) });
    if (!next.ok || next.done) break;
    if (!done.has(i)) notChecked.push(next.row);
  }
  postMessage({ type: "rows", rows: notChecked });
  postMessage({ type: "replayed", id: message.id });
}

function compare(message) {
  const files = request({ op: "files", machines: message.machines });
  postMessage({ type: "started", comparing: true, ...files });
  if (!files.ok) return;
  const answer = request({ op: "compare", model: message.source, machines: message.machines, ...message.options });
  if (!answer.ok) postMessage({ type: "started", ...answer });
  postMessage({ type: "ended", cancelled: false, ...answer });
}

// The bytes the library kept for the page (an export, a machine for the Bandomat), copied out.
function exportedBytes() {
  const at = library._bandomat_export_data();
  return library.HEAPU8.slice(at, at + library._bandomat_export_size());
}

onmessage = async ({ data }) => {
  await loading;
  switch (data.type) {
    case "files":
      put(data.role, data.files);
      postMessage({ type: "stored", role: data.role, id: data.id });
      break;
    case "check":
      await check(data);
      break;
    case "compare":
      compare(data);
      break;
    case "replay":
      replay(data);
      break;
    case "diagram": {
      // Laid out and drawn here, off the page's thread, by Graphviz for the browser.
      const answer = request({ op: "diagram", file: data.file });
      if (!answer.ok) {
        postMessage({ type: "drawn", id: data.id, ok: false, error: answer.error });
        break;
      }
      try {
        const viz = await (graphviz ??= Viz.instance());
        postMessage({ type: "drawn", id: data.id, ok: true, svg: viz.renderString(answer.dot, { format: "svg" }) });
      } catch (e) {
        postMessage({ type: "drawn", id: data.id, ok: false, error: String(e && e.message ? e.message : e) });
      }
      break;
    }
    case "cancel":
      cancelled = true;
      break;
    case "export": {
      const answer = request({ op: "export", format: data.format, sheet: data.sheet, overwrite: data.overwrite });
      if (!answer.ok) {
        postMessage({ type: "exported", id: data.id, ok: false, error: answer.error });
        break;
      }
      const bytes = exportedBytes();
      postMessage({ type: "exported", id: data.id, ok: true, bytes: bytes.buffer, warnings: answer.warnings, summary: answer.summary, notChecked: answer.notChecked }, [bytes.buffer]);
      break;
    }
    case "bandomat": {
      const answer = request({ op: "bandomat", file: data.file, case: data.case });
      if (!answer.ok) {
        postMessage({ type: "exported", id: data.id, ok: false, error: answer.error });
        break;
      }
      const bytes = exportedBytes();
      postMessage({ type: "exported", id: data.id, ok: true, bytes: bytes.buffer, word: answer.word, name: answer.name }, [bytes.buffer]);
      break;
    }
    default: {
      const answer = request(data.request);
      postMessage({ type: "answer", id: data.id, answer });
    }
  }
};
loading.then((loaded) => {
  library = loaded;
  FS = library.FS;
  FS.mkdir("/k");
  FS.chdir("/k");
  postMessage({ type: "ready", legend: request({ op: "legend" }).text });
}, (e) => postMessage({ type: "failed", error: String(e && e.message ? e.message : e) }));
