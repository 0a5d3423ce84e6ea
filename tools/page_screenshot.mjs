// Takes a screenshot of the pupil's window in the browser page as the Qt window's is taken
// (tools/screenshot.sh): headless chromium, the page opened from its file at the scale asked
// for, the window's frame (menu bar and client area) once the page is ready and its fonts are
// loaded.
//   node tools/page_screenshot.mjs [build-web/bandomat.html] [bandomat-page.png] [scale]
import { createRequire } from "node:module";
import { resolve } from "node:path";

const require = createRequire(resolve(import.meta.dirname, "../web/package.json"));
const { chromium } = require("playwright-core");

const [page = "build-web/bandomat.html", out = "bandomat-page.png", scale = "1"] = process.argv.slice(2);
const browser = await chromium.launch({
  executablePath: process.env.BANDOMAT_CHROMIUM ?? "/usr/bin/chromium",
  args: ["--disable-gpu"],
  ignoreDefaultArgs: ["--hide-scrollbars"], // the protocol pane shows its scroll bar, as in the window
});
try {
  const context = await browser.newContext({ viewport: { width: 1400 * Number(scale), height: 1000 * Number(scale) } });
  const tab = await context.newPage();
  await tab.goto(`file://${resolve(page)}?scale=${scale}`);
  await tab.waitForSelector("body[data-ready='1']", { state: "attached" });
  await tab.evaluate(() => document.fonts.ready);
  await tab.locator("#window").screenshot({ path: out });
  console.log(out);
} finally {
  await browser.close();
}
