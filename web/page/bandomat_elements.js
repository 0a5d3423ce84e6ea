// Builds the window's elements from the window's design (behaviour/window_design, handed over
// by the wasm as JSON): one element a control, its id the control's object name, at its place
// in whole pixels (15 twips to a pixel, as the Qt window rounds), with its colours, font,
// border, text and state. The pictures are the window's own (data/pictures, drawn by the Qt
// window's code). Nothing here decides what a control does.
// Loaded as a classic script: it defines WindowBuilder for the page's own script.
const kFaces = {
  "Times New Roman": '"Liberation Serif", serif',
  "MS Sans Serif": '"Liberation Sans", sans-serif',
  "Arial Narrow": '"Liberation Sans Narrow", sans-serif',
  Arial: '"Liberation Sans", sans-serif',
};
const kPictureSizes = { stopSign: [32, 32], headFigure: [64, 94], windowIcon: [32, 32] };
const kPictureNames = { stopSign: "stop_sign", headFigure: "head_figure", windowIcon: "icon" };

// Twips to whole pixels, halves away from zero (behaviour/twips.h).
function px(twips) {
  return Math.sign(twips) * Math.round(Math.abs(twips) / 15);
}

class WindowBuilder {
  // design: the window's design as behaviour/window_design_json.h gives it; pictures: data:
  // URLs by name (name and name@2x).
  constructor(doc, design, pictures) {
    this.doc = doc;
    this.pictures = pictures;
    this.controls = design.controls;
  }

  pictureSet(picture) {
    const name = kPictureNames[picture];
    return `image-set(url("${this.pictures[name]}") 1x, url("${this.pictures[`${name}@2x`] ?? this.pictures[name]}") 2x)`;
  }

  // Every control the window has when it is made; those that start-up makes are left for
  // makeLater().
  build(frame, menuBar) {
    this.frame = frame;
    this.menuBar = menuBar;
    for (const control of this.controls) {
      if (!control.madeAtStartUp) this.make(control);
    }
  }

  // The controls start-up makes (the tape cells 1 to 400), in design order.
  makeLater() {
    for (const control of this.controls) {
      if (control.madeAtStartUp && !this.doc.getElementById(control.name)) this.make(control);
    }
  }

  containerOf(control) {
    if (control.kind === "menu" || (control.kind === "menuItem" && control.container === "frmTuring")) return this.menuBar;
    if (control.container === "frmTuring" || !control.container) return this.frame;
    const container = this.doc.getElementById(control.container);
    if (!container) throw new Error(`${control.name}: no container ${control.container}`);
    // A drop-down menu's items go into its list beside its button; a picture box's children
    // into its client area inside the border.
    if (container.getAttribute("aria-haspopup") === "menu") return container.nextElementSibling;
    return container.querySelector(":scope > .inside") ?? container;
  }

  make(control) {
    switch (control.kind) {
      case "window": return this.makeWindow(control);
      case "menu": return this.makeMenu(control);
      case "menuItem": return this.makeMenuItem(control);
      default: return this.makeControl(control);
    }
  }

  makeWindow(control) {
    this.doc.title = control.text;
    const style = this.frame.style;
    style.width = `${px(control.width)}px`;
    style.height = `${px(control.height)}px`;
    this.applyFont(this.frame, control);
    if (control.backColor) style.backgroundColor = control.backColor;
    this.frame.setAttribute("aria-label", control.accessibleName || control.text);
  }

  makeMenu(control) {
    const doc = this.doc;
    const menu = doc.createElement("div");
    menu.className = "menu";
    const button = doc.createElement("button");
    button.type = "button";
    button.id = control.name;
    button.textContent = control.text;
    button.setAttribute("role", "menuitem");
    button.setAttribute("aria-haspopup", "menu");
    button.setAttribute("aria-expanded", "false");
    if (control.accessibleName && control.accessibleName !== control.text) button.setAttribute("aria-label", control.accessibleName);
    const items = doc.createElement("div");
    items.className = "items";
    items.setAttribute("role", "menu");
    items.setAttribute("aria-label", control.accessibleName || control.text);
    items.hidden = true;
    menu.append(button, items);
    this.menuBar.append(menu);
    return button;
  }

  makeMenuItem(control) {
    const item = this.doc.createElement("button");
    item.type = "button";
    item.id = control.name;
    item.className = "menuitem";
    item.textContent = control.text;
    item.setAttribute("role", "menuitem");
    if (control.accessibleName && control.accessibleName !== control.text) item.setAttribute("aria-label", control.accessibleName);
    const container = this.containerOf(control);
    if (container !== this.menuBar) item.tabIndex = -1;
    container.append(item);
    return item;
  }

  makeControl(control) {
    const doc = this.doc;
    let element;
    switch (control.kind) {
      case "textBox":
        element = doc.createElement(control.multiLine ? "textarea" : "input");
        if (!control.multiLine) element.type = "text";
        element.value = control.text;
        element.readOnly = control.readOnly;
        element.spellcheck = false;
        element.autocomplete = "off";
        if (control.maxLength > 0) element.maxLength = control.maxLength;
        if (control.multiLine) element.classList.add(control.verticalScrollBar ? "scrolls" : "noscroll");
        break;
      case "commandButton":
        element = doc.createElement("button");
        element.type = "button";
        if (control.picture) {
          const image = doc.createElement("span");
          image.className = "picture";
          image.style.backgroundImage = this.pictureSet(control.picture);
          image.setAttribute("aria-hidden", "true");
          element.append(image);
        } else {
          element.textContent = control.text;
        }
        break;
      case "vScrollBar":
      case "hScrollBar":
        element = doc.createElement("input");
        element.type = "range";
        element.min = String(control.min);
        element.max = String(control.max);
        element.step = String(control.smallChange || 1);
        element.value = String(control.value);
        element.dataset.largeChange = String(control.largeChange);
        break;
      case "label":
        element = doc.createElement("div");
        element.textContent = control.text;
        if (control.wordWrap) element.classList.add("wrap");
        break;
      case "pictureBox":
        element = doc.createElement("div");
        if (control.picture) {
          const [w, h] = kPictureSizes[control.picture];
          element.style.backgroundImage = this.pictureSet(control.picture);
          element.style.backgroundSize = `${w}px ${h}px`;
        }
        element.setAttribute("role", "group");
        if (control.border && control.border !== "none") {
          // The client area, inside the border: where children stand and what is printed. The
          // border is drawn around it, not laid out, so that a zoomed page keeps the children
          // on the window's pixel grid.
          const inside = doc.createElement("div");
          inside.className = "inside";
          inside.style.inset = `${control.border === "3d" ? 2 : 1}px`;
          element.append(inside);
        }
        break;
      case "shape":
        element = doc.createElement("div");
        element.classList.add(control.filled ? "filled" : "outline");
        break;
      case "line":
        element = doc.createElement("div");
        break;
      default:
        return null;
    }
    element.id = control.name;
    element.classList.add("control", control.kind, `border-${control.border || "none"}`);
    this.place(element, control);
    this.colour(element, control);
    this.applyFont(element, control);
    if (control.alignment) element.style.textAlign = control.alignment;
    if (control.toolTip) element.title = control.toolTip;
    if (control.accessibleName) element.setAttribute("aria-label", control.accessibleName);
    if (control.zIndex > 0) element.style.zIndex = String(control.zIndex);
    if (!control.visible) element.hidden = true;
    if (!control.enabled) element.toggleAttribute("disabled", true);
    const focusable = element instanceof HTMLInputElement || element instanceof HTMLTextAreaElement || element instanceof HTMLButtonElement;
    if (focusable && !control.tabStop) element.tabIndex = -1;
    this.containerOf(control).append(element);
    return element;
  }

  place(element, control) {
    const style = element.style;
    const { left, top, width, height } = control;
    if (control.kind === "line") {
      // From (left, top) to (left + width, top + height), one pixel wide, both ends drawn.
      style.left = `${px(Math.min(left, left + width))}px`;
      style.top = `${px(Math.min(top, top + height))}px`;
      style.width = `${px(Math.abs(width)) + 1}px`;
      style.height = `${px(Math.abs(height)) + 1}px`;
      return;
    }
    style.left = `${px(left)}px`;
    style.top = `${px(top)}px`;
    style.width = `${px(width)}px`;
    style.height = `${px(height)}px`;
  }

  colour(element, control) {
    const style = element.style;
    if (control.kind === "line" || (control.kind === "shape" && control.filled)) {
      style.backgroundColor = control.foreColor ?? control.backColor ?? "";
      return;
    }
    if (control.kind === "shape") {
      style.borderColor = control.foreColor ?? control.backColor ?? "";
      return;
    }
    if (control.backColor) style.backgroundColor = control.backColor;
    if (control.foreColor) style.color = control.foreColor;
  }

  applyFont(element, control) {
    if (!control.fontFamily) return;
    const style = element.style;
    style.fontFamily = kFaces[control.fontFamily] ?? `"${control.fontFamily}", sans-serif`;
    style.fontSize = `${control.fontSize}pt`;
    style.fontWeight = control.fontBold ? "bold" : "normal";
    style.fontStyle = control.fontItalic ? "italic" : "normal";
  }
}
