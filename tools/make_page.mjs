// Puts a page together into one HTML file: its styles (with the fonts inside), its script (the
// emscripten module with the wasm inside, then the page's own code), its worker and its
// pictures go into the template, and the Content-Security-Policy allows exactly these, no
// request to any network.
//   node tools/make_page.mjs --template T --output O --style S [--script F]... [--worker F]...
//        [--font FAMILY:WEIGHT:FILE.woff2]... [--picture NAME:FILE.png]... [--wasm FILE.wasm]
// Scripts and worker files are joined in the order given. The template's placeholders:
// @CSP@, @STYLE@, @SCRIPT@, @WORKER@ (a classic worker's source, started from a Blob URL),
// @PICTURES@ (a JSON object of data: URLs by name) and @WASM@ (the wasm in base64, which the
// page hands to its module as bytes: nothing is fetched, not even a data: URL).
import { createHash } from "node:crypto";
import { readFileSync, writeFileSync } from "node:fs";

const options = { template: [], output: [], style: [], script: [], worker: [], font: [], picture: [], wasm: [] };
const args = process.argv.slice(2);
for (let i = 0; i < args.length; i += 2) {
  const key = args[i].replace(/^--/, "");
  if (!(key in options) || i + 1 >= args.length) {
    console.error(`make_page: unknown or incomplete option ${args[i]}`);
    process.exit(2);
  }
  options[key].push(args[i + 1]);
}
if (options.template.length !== 1 || options.output.length !== 1 || options.style.length < 1) {
  console.error("make_page: needs one --template, one --output and a --style");
  process.exit(2);
}

const read = (path) => readFileSync(path, "utf8");
const hash = (text) => `'sha256-${createHash("sha256").update(text, "utf8").digest("base64")}'`;
// Nothing inside an element may close it early.
const inert = (text) => text.replace(/<\/(script|style)/gi, "<\\/$1");
const dataUrl = (path, type) => `data:${type};base64,${readFileSync(path).toString("base64")}`;
const split = (given, parts) => {
  const fields = given.split(":");
  return [...fields.slice(0, parts - 1), fields.slice(parts - 1).join(":")];
};

const fontFaces = options.font.map((given) => {
  const [family, weight, file] = split(given, 3);
  return `@font-face { font-family: "${family}"; font-weight: ${weight}; font-style: normal; ` +
    `src: url("${dataUrl(file, "font/woff2")}") format("woff2"); }\n`;
});
const styleText = fontFaces.join("") + options.style.map(read).join("\n");
const scriptText = inert(options.script.map(read).join("\n"));
const workerText = inert(options.worker.map(read).join("\n"));
const pictures = Object.fromEntries(options.picture.map((given) => {
  const [name, file] = split(given, 2);
  return [name, dataUrl(file, "image/png")];
}));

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

const page = read(options.template[0])
  .replace("@CSP@", () => csp)
  .replace("@STYLE@", () => styleText)
  .replace("@WORKER@", () => workerText)
  .replace("@PICTURES@", () => inert(JSON.stringify(pictures)))
  .replace("@WASM@", () => options.wasm.map((file) => readFileSync(file).toString("base64")).join(""))
  .replace("@SCRIPT@", () => scriptText);
writeFileSync(options.output[0], page);
