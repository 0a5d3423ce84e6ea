// Puts a page together into one HTML file: its styles, its script and its worker (the
// emscripten module with the wasm inside, then the worker's own code) go into the template,
// and the Content-Security-Policy allows exactly these, no request to any network.
// node tools/make_page.mjs TEMPLATE STYLE SCRIPT WORKER OUTPUT LIBRARY...
// (the worker's libraries, in order, before its own code)
import { createHash } from "node:crypto";
import { readFileSync, writeFileSync } from "node:fs";

const [template, style, script, worker, output, ...libraries] = process.argv.slice(2);
const read = (path) => readFileSync(path, "utf8");
const hash = (text) => `'sha256-${createHash("sha256").update(text, "utf8").digest("base64")}'`;
// Nothing inside an element may close it early.
const inert = (text) => text.replace(/<\/(script|style)/gi, "<\\/$1");

const styleText = read(style);
const scriptText = inert(read(script));
const workerText = inert([...libraries, worker].map(read).join("\n"));
const csp = [
  "default-src 'none'",
  `script-src ${hash(scriptText)} blob: 'wasm-unsafe-eval'`,
  "worker-src blob:",
  `style-src ${hash(styleText)}`,
  "img-src data: blob:",
  "font-src data:",
  "connect-src 'none'",
  "base-uri 'none'",
  "form-action 'none'",
].join("; ");

const page = read(template)
  .replace("@CSP@", () => csp)
  .replace("@STYLE@", () => styleText)
  .replace("@WORKER@", () => workerText)
  .replace("@SCRIPT@", () => scriptText);
writeFileSync(output, page);
