// The browser of the page tests: Debian's chromium headless through playwright-core, and a page
// opened from its file in a context of its own, with what it requests and its errors noted.
import { execFileSync } from "node:child_process";
import { chromium } from "playwright-core";

// Debian's chromium (or BANDOMAT_CHROMIUM, a name on the PATH or a path), headless.
export async function launchBrowser() {
  const name = process.env.BANDOMAT_CHROMIUM ?? "chromium";
  const path = name.includes("/") ? name : execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim();
  return chromium.launch({ executablePath: path, args: ["--disable-gpu"] });
}

// Opens `file://path` (with `query`, from "?" or "#" on) in a new context and waits for
// `ready` (a selector that may be hidden, or a function run in the page; none: no wait).
// `context` is given to browser.newContext, `initScript` runs in the page before its own;
// `console` notes the console's messages among the errors (a refused request shows there).
export async function openPage(browser, path, {
  query = "", context: options = {}, initScript, initArg, console = false, ready = "body[data-ready='1']",
} = {}) {
  const context = await browser.newContext({ acceptDownloads: true, ...options });
  if (initScript) await context.addInitScript(initScript, initArg);
  const tab = await context.newPage();
  const requests = [];
  tab.on("request", (r) => requests.push(r.url()));
  const errors = [];
  tab.on("pageerror", (e) => errors.push(e.message));
  if (console) tab.on("console", (m) => errors.push(m.text()));
  await tab.goto(`file://${path}${query}`);
  if (typeof ready === "function") await tab.waitForFunction(ready);
  else if (ready) await tab.waitForSelector(ready, { state: "attached" });
  return { tab, context, requests, errors };
}
