// Drives the window in the browser as the window tests drive the Qt window: controls by their
// object names, read and handled through the page's contract only (value or textContent,
// hidden, disabled, ranges, <dialog> message boxes, boxes relative to frmTuring in twips), so
// that the same checks can run against any page that keeps it.
const kTwipsPerPixel = 15;

// A CSS selector for an id with brackets in it: txtBand(50).
export const byId = (id) => `[id="${id.replace(/"/g, '\\"')}"]`;

export class WindowDriver {
  // tab: a playwright page showing the window; scale: the ?scale= it was opened with.
  constructor(tab, { scale = 1 } = {}) {
    this.tab = tab;
    this.scale = scale;
  }

  text(id) {
    return this.tab.$eval(byId(id), (e) =>
      e instanceof HTMLInputElement || e instanceof HTMLTextAreaElement ? e.value : e.textContent);
  }

  // Rendered: neither it nor a container is hidden or display: none.
  shown(id) {
    return this.tab.$eval(byId(id), (e) => e.checkVisibility());
  }

  enabled(id) {
    return this.tab.$eval(byId(id), (e) => !e.hasAttribute("disabled") && !e.matches(":disabled"));
  }

  // The range of a scroll bar or spinner: its value, ends and steps.
  range(id) {
    return this.tab.$eval(byId(id), (e) => ({
      value: Number(e.value), min: Number(e.min), max: Number(e.max), step: Number(e.step),
      largeChange: Number(e.dataset.largeChange),
    }));
  }

  // The border box relative to frmTuring's, in twips at 15 to a pixel of the unscaled window.
  async box(id) {
    const [element, frame] = await Promise.all([byId(id), byId("frmTuring")].map((s) =>
      this.tab.$eval(s, (e) => { const r = e.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; })));
    const twips = (pixels) => Math.round((pixels / this.scale) * kTwipsPerPixel);
    return {
      left: twips(element[0] - frame[0]), top: twips(element[1] - frame[1]),
      width: twips(element[2]), height: twips(element[3]),
    };
  }

  // The <title> element's text as it stands (document.title would fold its blanks).
  caption() {
    return this.tab.$eval("title", (t) => t.textContent);
  }

  quit() {
    return this.tab.$eval("body", (b) => b.dataset.quit === "1");
  }

  // A click where a user would click: the middle of the control, on whatever lies there.
  async click(id) {
    const box = await this.tab.$eval(byId(id), (e) => {
      e.scrollIntoView({ block: "nearest", inline: "nearest" });
      const r = e.getBoundingClientRect();
      return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
    });
    await this.tab.mouse.click(box.x, box.y);
  }

  // The pointer over the control (the hover help, the picker), `at` pixels into it.
  async hover(id, at = { x: 2, y: 2 }) {
    const box = await this.tab.$eval(byId(id), (e) => { const r = e.getBoundingClientRect(); return { x: r.left, y: r.top }; });
    await this.tab.mouse.move(box.x + at.x * this.scale, box.y + at.y * this.scale);
  }

  // Keys typed into the control after its text is selected, one input event a key.
  async type(id, text) {
    await this.tab.focus(byId(id));
    await this.tab.$eval(byId(id), (e) => e.select?.());
    if (text === "") await this.tab.keyboard.press("Delete");
    else await this.tab.keyboard.type(text);
  }

  // A scroll bar or spinner moved to `value` as a user's drag does: input, then change.
  setRange(id, value) {
    return this.tab.$eval(byId(id), (e, v) => {
      e.value = String(v);
      e.dispatchEvent(new Event("input", { bubbles: true }));
      e.dispatchEvent(new Event("change", { bubbles: true }));
    }, value);
  }

  // The open message box: its title, text, informative text and buttons, or null.
  message() {
    return this.tab.evaluate(() => {
      const boxes = [...document.querySelectorAll("dialog[open]")];
      const box = boxes[boxes.length - 1];
      if (!box) return null;
      return {
        title: box.getAttribute("aria-label"),
        text: box.querySelector(".text")?.textContent ?? "",
        informative: box.querySelector(".informative")?.textContent ?? "",
        buttons: [...box.querySelectorAll("button")].map((b) => b.textContent),
      };
    });
  }

  // Presses the open message box's button with this caption.
  answer(caption) {
    return this.tab.locator("dialog[open] button", { hasText: caption }).last().click();
  }
}
