// The page's side of the window's control surface: what the window's behaviour (the wasm)
// asks of a control, done on the element whose id is the control's object name ("Command2",
// "txtBand(50)"). It decides nothing: it sets and reads what it is told, and hands the user's
// doings back. The contract that checks rely on:
// - text boxes and the protocol are <input>/<textarea> with their text as `value`; labels,
//   buttons and captions carry theirs as textContent;
// - a hidden control has `hidden`, a disabled one `disabled`;
// - scroll bars are <input type="range"> with their large step in data-large-change;
// - a message box is an open <dialog class="message"> whose aria-label is its title, its text
//   in .text, the line below in .informative, its buttons with their captions;
// - places cross as whole CSS pixels of the unscaled window (the wasm rounds the twips, 15 to
//   a pixel, as the Qt window does); the page's scale zooms the whole window;
// - a control the page has not made (yet) takes nothing and reads as empty, 0, hidden,
//   disabled and black, as the surface's callers expect.
// Loaded as a classic script: it defines BandomatSurface for the page's own script.
const kTextSetAlways = 1;
const kTextSetFromStart = 2;
const kAlignments = ["left", "center", "right"];
// How many times as long as the protocol's last flush took the next one waits (see flushLines).
const kFlushWait = 4;
const kFlushWaitBusy = 64;

function cssColour(rgb) {
  return `rgb(${(rgb >> 16) & 255}, ${(rgb >> 8) & 255}, ${rgb & 255})`;
}

// "rgb(1, 2, 3)" or "rgba(1, 2, 3, 0)" as 0xRRGGBB.
function rgbOfCss(css) {
  const [r, g, b] = (css.match(/\d+(\.\d+)?/g) ?? [0, 0, 0]).map(Number);
  return ((r & 255) << 16) | ((g & 255) << 8) | (b & 255);
}

function hasValue(element) {
  return element instanceof HTMLInputElement || element instanceof HTMLTextAreaElement;
}

class BandomatSurface {
  constructor(doc = document) {
    this.doc = doc;
    this.elements = new Map();
    this.openDialogs = [];
    this.lines = new WeakMap(); // a protocol pane's line count
    this.pendingLines = new Map(); // a protocol pane's lines not yet in its text
    this.flushAsked = false;
    this.nextFlush = 0;
    this.busy = false;
    this.arrays = new Map(); // a control array's elements by index, as find() found them
    this.printedOf = new Map(); // a picture box's element for what is printed into it
    this.chooseFileWith = null; // set by the page: how a file to open is asked for
    this.onWake = null; // set by the page: the wasm's timer
    this.onSaveChosen = null; // set by the page: a name from the browser's save dialog
    this.saveHandles = new Map(); // the files the save dialog chose, by name
    this.timer = 0; // the armed timer, or 0
    this.timerAt = 0; // when it fires at the soonest
    this.due = null; // when onWake is to run, or null
    this.wakes = 0; // the last wake asked for
    this.channel = null;
  }

  // The element of a control, or null while the page has not made it.
  find(id) {
    let element = this.elements.get(id);
    if (!element || !element.isConnected) {
      element = this.doc.getElementById(id);
      if (element) this.elements.set(id, element);
    }
    return element;
  }

  // The element of index i of a control array ("txtLese", 3 for "txtLese(3)"), or null.
  findIn(array, i) {
    let elements = this.arrays.get(array);
    if (!elements) {
      elements = [];
      this.arrays.set(array, elements);
    }
    const element = elements[i];
    if (element && element.isConnected) return element;
    return (elements[i] = this.find(`${array}(${i})`));
  }

  text(id) {
    const element = this.find(id);
    if (!element) return "";
    const pending = this.pendingLines.get(element);
    if (pending) this.flushInto(element, pending);
    return hasValue(element) ? element.value : element.textContent;
  }

  // True when the text changed. how: 0 only if it differs, 1 always (a text box's cursor goes
  // to the end), 2 always and shown from its beginning.
  setText(id, text, how = 0) {
    const element = this.find(id);
    if (!element) return false;
    if (!hasValue(element)) {
      if (element.textContent === text) return false;
      element.textContent = text;
      return true;
    }
    // The same text set again changes nothing but the cursor (a value that differs puts it at
    // the end by itself); placing the cursor where it stands would only cost a layout.
    const changed = element.value !== text;
    if (changed) element.value = text;
    if (how === kTextSetAlways && element.setSelectionRange && element.type !== "range") {
      const end = text.length;
      if (element.selectionStart !== end || element.selectionEnd !== end) {
        try { element.setSelectionRange(end, end); } catch (e) { /* no caret */ }
      }
    } else if (how === kTextSetFromStart) {
      element.scrollLeft = 0;
      element.scrollTop = 0;
    }
    return changed;
  }

  maxLength(id) {
    const element = this.find(id);
    return element && element.maxLength >= 0 ? element.maxLength : 32767;
  }

  value(id) {
    const element = this.find(id);
    return element ? Number(element.value) : 0;
  }

  // True when the value changed; it is kept inside the range.
  setValue(id, value) {
    const element = this.find(id);
    if (!element) return false;
    const before = element.value;
    const given = String(value);
    if (given !== before) element.value = given;
    return element.value !== before;
  }

  minimum(id) {
    const element = this.find(id);
    return element ? Number(element.min) : 0;
  }

  maximum(id) {
    const element = this.find(id);
    return element ? Number(element.max) : 0;
  }

  // True when the value had to move into the new range.
  setRange(id, minimum, maximum) {
    const element = this.find(id);
    if (!element) return false;
    const before = element.value;
    const min = String(minimum);
    const max = String(maximum);
    if (element.min !== min) element.min = min;
    if (element.max !== max) element.max = max;
    return element.value !== before;
  }

  // A scroll bar's small and large step.
  setSteps(id, smallChange, largeChange) {
    const element = this.find(id);
    if (!element) return;
    const step = String(smallChange);
    const large = String(largeChange);
    if (element.step !== step) element.step = step;
    if (element.dataset.largeChange !== large) element.dataset.largeChange = large;
  }

  // The control's own flag: a shown control in a hidden container is shown.
  shown(id) {
    const element = this.find(id);
    return element ? !element.hidden : false;
  }

  setShown(id, shown) {
    const element = this.find(id);
    if (element && element.hidden === shown) element.hidden = !shown;
  }

  enabled(id) {
    const element = this.find(id);
    return element ? !element.hasAttribute("disabled") : false;
  }

  setEnabled(id, enabled) {
    const element = this.find(id);
    if (!element || enabled === !element.hasAttribute("disabled")) return;
    element.toggleAttribute("disabled", !enabled);
    if (!hasValue(element) && !(element instanceof HTMLButtonElement)) {
      element.setAttribute("aria-disabled", enabled ? "false" : "true");
    }
  }

  backColor(id) {
    const element = this.find(id);
    return element ? rgbOfCss(getComputedStyle(element).backgroundColor) : 0;
  }

  foreColor(id) {
    const element = this.find(id);
    return element ? rgbOfCss(getComputedStyle(element).color) : 0;
  }

  // Colours as 0xRRGGBB; a negative one is left as it is.
  setColours(id, back, fore) {
    const element = this.find(id);
    if (!element) return;
    const style = element.style;
    if (back >= 0) {
      const css = cssColour(back);
      if (style.backgroundColor !== css) style.backgroundColor = css;
    }
    if (fore >= 0) {
      const css = cssColour(fore);
      if (style.color !== css) style.color = css;
    }
  }

  setBold(id, bold) {
    const element = this.find(id);
    const weight = bold ? "bold" : "normal";
    if (element && element.style.fontWeight !== weight) element.style.fontWeight = weight;
  }

  // Elements from to to - 1 of a control array: both colours, and bold, read-only and
  // alignment where they are not -1.
  setLook(array, from, to, { back, fore, bold, readOnly, align }) {
    const backCss = cssColour(back);
    const foreCss = cssColour(fore);
    const weight = bold ? "bold" : "normal";
    const alignment = kAlignments[align];
    for (let i = from; i < to; ++i) {
      const element = this.findIn(array, i);
      if (!element) continue;
      const style = element.style;
      if (style.backgroundColor !== backCss) style.backgroundColor = backCss;
      if (style.color !== foreCss) style.color = foreCss;
      if (bold >= 0 && style.fontWeight !== weight) style.fontWeight = weight;
      if (readOnly >= 0 && element.readOnly !== (readOnly === 1)) element.readOnly = readOnly === 1;
      if (align >= 0 && style.textAlign !== alignment) style.textAlign = alignment;
    }
  }

  // Left, top, width and height in whole pixels of the unscaled window, or null.
  place(id) {
    const element = this.find(id);
    if (!element) return null;
    const style = element.style;
    return [style.left, style.top, style.width, style.height].map((v) => Math.round(parseFloat(v) || 0));
  }

  // In whole pixels; a part not given stays.
  setPlace(id, left, top, width, height) {
    const element = this.find(id);
    if (!element) return;
    const style = element.style;
    const set = (name, v) => {
      if (v === undefined) return;
      const css = `${v}px`;
      if (style[name] !== css) style[name] = css;
    };
    set("left", left);
    set("top", top);
    set("width", width);
    set("height", height);
  }

  // What is printed into a picture box: lines from its top left, behind its children.
  printed(id) {
    const element = this.find(id);
    if (!element) return null;
    const known = this.printedOf.get(id);
    if (known && known.parentNode?.parentNode && element.contains(known)) return known;
    const client = element.querySelector(":scope > .inside") ?? element;
    let printed = client.querySelector(":scope > .printed");
    if (!printed) {
      printed = this.doc.createElement("div");
      printed.className = "printed";
      printed.setAttribute("aria-hidden", "true");
      client.prepend(printed);
    }
    this.printedOf.set(id, printed);
    return printed;
  }

  cls(id) {
    const printed = this.printed(id);
    if (printed && printed.firstChild) printed.textContent = "";
  }

  // Appended to the text node that holds what is printed, not the whole text set anew.
  print(id, text, keepLineOpen) {
    const printed = this.printed(id);
    if (!printed) return;
    const more = keepLineOpen ? text : `${text}\n`;
    const node = printed.firstChild;
    if (node && node.nodeType === Node.TEXT_NODE && !node.nextSibling) node.appendData(more);
    else printed.textContent += more;
  }

  // The protocol pane: its text is the protocol with a line feed after each line. Lines come
  // in at every step; they reach the text area once a frame, together, so that a long
  // protocol is not laid out again at every line. Reading the pane through the surface takes
  // them in first.
  appendLine(id, line) {
    const element = this.find(id);
    if (!element) return;
    let pending = this.pendingLines.get(element);
    if (!pending) {
      pending = [];
      this.pendingLines.set(element, pending);
    }
    pending.push(line);
    this.lines.set(element, (this.lines.get(element) ?? 0) + 1);
    if (!this.flushAsked) {
      this.flushAsked = true;
      requestAnimationFrame(() => this.flushLines());
    }
  }

  // A long protocol costs more to lay out at each flush (the text area lays out all its lines
  // again, however few came in): the next flush waits four times as long as the last one took,
  // so flushing never takes more than a fifth of the time; while a run or a scroll goes on by
  // itself, 64 times, so that flushing takes no more than a sixty-fifth of the time the run's
  // timer has. When it has ended the lines come in at once.
  flushLines() {
    const now = performance.now();
    if (now < this.nextFlush) {
      requestAnimationFrame(() => this.flushLines());
      return;
    }
    this.flushPending();
    const took = performance.now() - now;
    this.nextFlush = performance.now() + (this.busy ? kFlushWaitBusy : kFlushWait) * took;
  }

  flushPending() {
    this.flushAsked = false;
    for (const [element, pending] of this.pendingLines) this.flushInto(element, pending);
    this.pendingLines.clear();
  }

  flushInto(element, pending) {
    if (pending.length === 0) return;
    const end = element.value.length;
    element.setRangeText(`${pending.join("\n")}\n`, end, end, "end");
    pending.length = 0;
    element.scrollTop = element.scrollHeight;
  }

  clearLines(id) {
    const element = this.find(id);
    if (!element) return;
    this.pendingLines.delete(element);
    element.value = "";
    this.lines.set(element, 0);
  }

  lineCount(id) {
    const element = this.find(id);
    return element ? (this.lines.get(element) ?? 0) : 0;
  }

  setCaption(caption) {
    this.doc.title = caption;
  }

  modalOpen() {
    return this.openDialogs.some((dialog) => dialog.open);
  }

  // The wasm's timer: onWake runs once after `milliseconds`; a later request replaces it. "At
  // once" goes through a message, which the browser does not hold back as it holds back
  // nested timers (at least 4 ms each).
  //
  // A timer that fires arms the next one before onWake runs, so that the browser's hold-back
  // of the next timer runs while the wasm works rather than after it: a run's wait of 1 ms
  // after each step then costs one timer of the browser, as a plain chain of timers does. That
  // timer only wakes the wasm once the time asked for has come; until then it waits again.
  wakeAfter(milliseconds) {
    const asked = ++this.wakes;
    if (milliseconds <= 0) {
      this.due = null;
      if (!this.channel) {
        this.channel = new MessageChannel();
        this.channel.port1.onmessage = (e) => { if (e.data === this.wakes) this.onWake?.(); };
      }
      this.channel.port2.postMessage(asked);
      return;
    }
    const now = performance.now();
    this.due = now + milliseconds;
    // A timer already armed that fires in time serves; one that would fire too late does not.
    if (this.timer && this.timerAt <= this.due) return;
    this.armTimer(now, milliseconds);
  }

  armTimer(now, milliseconds) {
    clearTimeout(this.timer);
    this.timerAt = now + milliseconds;
    this.timer = setTimeout(() => this.timerFired(), milliseconds);
  }

  timerFired() {
    this.timer = 0;
    if (this.due === null || this.due === undefined) return;
    const now = performance.now();
    const left = this.due - now;
    if (left > 0) {
      this.armTimer(now, left);
      return;
    }
    this.due = null;
    const asked = this.wakes;
    this.armTimer(now, 1); // the next wait's timer, running while the wasm works
    this.onWake?.();
    // Nothing more asked for by a timer: the one armed ahead has nothing to wake.
    if (this.wakes === asked) {
      clearTimeout(this.timer);
      this.timer = 0;
    }
  }

  // While a run, a scroll or a queued task goes on by itself: data-busy="1" on the body.
  showBusy(busy) {
    if (busy === this.busy) return;
    this.busy = busy;
    if (busy) {
      this.doc.body.dataset.busy = "1";
      return;
    }
    // Everything the run wrote is in the protocol's text before the page says it is still.
    if (this.pendingLines.size > 0) {
      this.flushPending();
      this.nextFlush = 0;
    }
    delete this.doc.body.dataset.busy;
  }

  // A file to open is asked for; the page's chooser answers later.
  chooseFile(name) {
    this.chooseFileWith?.(name);
  }

  // Where the program would end: the page shows that it has ended (it cannot close its tab).
  quit() {
    for (const dialog of this.openDialogs.splice(0)) dialog.close();
    this.doc.body.dataset.quit = "1";
    const ended = this.doc.getElementById("lblBeendet");
    if (ended) ended.hidden = false;
  }

  // A modal message box: { title, text, informative, icon: "critical"|"information"|"",
  // buttons: [captions] }; onClose(index of the button) once it is closed.
  message({ title, text, informative = "", icon = "", buttons = ["OK"] }, onClose = () => {}) {
    const doc = this.doc;
    const dialog = doc.createElement("dialog");
    dialog.className = "message";
    dialog.setAttribute("aria-label", title);
    dialog.setAttribute("aria-describedby", "");
    const heading = doc.createElement("h2");
    heading.textContent = title;
    const body = doc.createElement("div");
    body.className = "body";
    if (icon) {
      const mark = doc.createElement("span");
      mark.className = `icon ${icon}`;
      mark.setAttribute("aria-hidden", "true");
      mark.textContent = icon === "critical" ? "×" : "i";
      body.append(mark);
    }
    const texts = doc.createElement("div");
    const line = doc.createElement("p");
    line.className = "text";
    line.id = `messageText${this.openDialogs.length}`;
    line.textContent = text;
    texts.append(line);
    if (informative) {
      const below = doc.createElement("p");
      below.className = "informative";
      below.textContent = informative;
      texts.append(below);
    }
    body.append(texts);
    dialog.setAttribute("aria-describedby", line.id);
    const row = doc.createElement("div");
    row.className = "buttons";
    let chosen = -1;
    buttons.forEach((caption, index) => {
      const button = doc.createElement("button");
      button.type = "button";
      button.textContent = caption;
      button.addEventListener("click", () => { chosen = index; dialog.close(); });
      row.append(button);
    });
    dialog.append(heading, body, row);
    dialog.addEventListener("close", () => {
      const at = this.openDialogs.indexOf(dialog);
      if (at >= 0) this.openDialogs.splice(at, 1);
      dialog.remove();
      // Escape closes a box with one button as that button does.
      onClose(chosen >= 0 ? chosen : buttons.length - 1);
      // A run or a scroll held while the box was open goes on.
      if (!this.modalOpen()) this.onWake?.();
    });
    doc.body.append(dialog);
    this.openDialogs.push(dialog);
    dialog.showModal();
    row.firstChild?.focus();
    return dialog;
  }

  // Asks for a file through the file input `inputId`: onFile(name, bytes) once it is read;
  // the input is emptied then, so that the same file can be chosen again.
  openFile(inputId, onFile) {
    const input = this.find(inputId);
    input.onchange = async () => {
      const file = input.files?.[0];
      if (!file) return;
      const bytes = new Uint8Array(await file.arrayBuffer());
      input.value = "";
      onFile(file.name, bytes);
    };
    input.click();
  }

  // The browser's own save dialog (the File System Access API), where it has one.
  canPickSave() {
    return typeof window.showSaveFilePicker === "function";
  }

  // Asks where to save, starting with `name`; onSaveChosen(the file's name) once chosen, and
  // the bytes written under that name then go into that file. A cancel ends silently.
  pickSave(name) {
    window.showSaveFilePicker({
      suggestedName: name,
      types: [{ description: "Bandomat-Maschine", accept: { "application/octet-stream": [".tur"] } }],
    }).then((handle) => {
      this.saveHandles.set(handle.name, handle);
      this.onSaveChosen?.(handle.name);
    }, () => {});
  }

  // The bytes of a saved machine: into the file the save dialog chose, or a download.
  download(name, bytes) {
    const handle = this.saveHandles.get(name);
    if (handle) {
      this.saveHandles.delete(name);
      // Should the file refuse them, the bytes come as a download, so that nothing is lost.
      handle.createWritable().then(async (file) => { await file.write(bytes); await file.close(); })
        .catch(() => this.offerDownload(name, bytes));
      return;
    }
    this.offerDownload(name, bytes);
  }

  offerDownload(name, bytes) {
    const url = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
    const a = this.doc.createElement("a");
    a.href = url;
    a.download = name;
    a.hidden = true;
    this.doc.body.append(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }

  // The browser's storage for what a reload must not lose; nothing where it is refused.
  keep(key, text) {
    try { localStorage.setItem(key, text); return true; } catch (e) { return false; }
  }

  kept(key) {
    try { return localStorage.getItem(key); } catch (e) { return null; }
  }
}
