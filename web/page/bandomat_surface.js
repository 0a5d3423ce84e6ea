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
// - geometry is in twips, 15 to a CSS pixel (rounded to whole pixels as the Qt window rounds);
//   the page's scale zooms the whole window.
// Loaded as a classic script: it defines BandomatSurface for the page's own script.
const kTwipsPerPixel = 15;

// Halves away from zero, as the Qt window's px() rounds.
function pixelsOfTwips(twips) {
  return Math.sign(twips) * Math.round(Math.abs(twips) / kTwipsPerPixel);
}

function cssColour(rgb) {
  return `rgb(${(rgb >> 16) & 255}, ${(rgb >> 8) & 255}, ${rgb & 255})`;
}

function hasValue(element) {
  return element instanceof HTMLInputElement || element instanceof HTMLTextAreaElement;
}

class BandomatSurface {
  constructor(doc = document) {
    this.doc = doc;
    this.elements = new Map();
    this.openDialogs = [];
  }

  element(id) {
    let element = this.elements.get(id);
    if (!element || !element.isConnected) {
      element = this.doc.getElementById(id);
      if (!element) throw new Error(`no element ${id}`);
      this.elements.set(id, element);
    }
    return element;
  }

  text(id) {
    const element = this.element(id);
    return hasValue(element) ? element.value : element.textContent;
  }

  // True when the text changed.
  setText(id, text) {
    const element = this.element(id);
    if (hasValue(element)) {
      if (element.value === text) return false;
      element.value = text;
      return true;
    }
    if (element.textContent === text) return false;
    element.textContent = text;
    return true;
  }

  value(id) {
    return Number(this.element(id).value);
  }

  // True when the value changed.
  setValue(id, value) {
    const element = this.element(id);
    const before = element.value;
    element.value = String(value);
    return element.value !== before;
  }

  setRange(id, minimum, maximum, smallChange, largeChange) {
    const element = this.element(id);
    element.min = String(minimum);
    element.max = String(maximum);
    element.step = String(smallChange);
    element.dataset.largeChange = String(largeChange);
  }

  setShown(id, shown) {
    this.element(id).hidden = !shown;
  }

  shown(id) {
    return !this.element(id).hidden;
  }

  setEnabled(id, enabled) {
    const element = this.element(id);
    element.toggleAttribute("disabled", !enabled);
    element.setAttribute("aria-disabled", enabled ? "false" : "true");
  }

  enabled(id) {
    return !this.element(id).hasAttribute("disabled");
  }

  // Colours as 0xRRGGBB; a negative one is left as it is.
  setColours(id, back, fore) {
    const style = this.element(id).style;
    if (back >= 0) style.backgroundColor = cssColour(back);
    if (fore >= 0) style.color = cssColour(fore);
  }

  setGeometry(id, left, top, width, height) {
    const style = this.element(id).style;
    style.left = `${pixelsOfTwips(left)}px`;
    style.top = `${pixelsOfTwips(top)}px`;
    style.width = `${pixelsOfTwips(width)}px`;
    style.height = `${pixelsOfTwips(height)}px`;
  }

  setCaption(caption) {
    this.doc.title = caption;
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
    const input = this.element(inputId);
    input.onchange = async () => {
      const file = input.files?.[0];
      if (!file) return;
      const bytes = new Uint8Array(await file.arrayBuffer());
      input.value = "";
      onFile(file.name, bytes);
    };
    input.click();
  }

  // Offers bytes as a download named `name`.
  download(name, bytes) {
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
