// The pupil's window: starts the window's behaviour (the wasm module above this code, with the
// wasm inside) over the page's elements and hands it the user's doings. What a control shows
// and what a click does is the behaviour's; this script draws and forwards.
const opened = performance.now();
const surface = new BandomatSurface(document);
const pictures = JSON.parse(document.getElementById("pagePictures").textContent);

// ?scale=1.5 shows the window larger, as the program's --scale does: 1 to 4.
function scaleOf(search) {
  const given = Number(new URLSearchParams(search).get("scale") ?? "1");
  return Number.isFinite(given) && given >= 1 && given <= 4 ? given : 1;
}
const scale = scaleOf(location.search);
document.getElementById("window").style.zoom = String(scale);
document.body.dataset.scale = String(scale);

const icon = document.createElement("link");
icon.rel = "icon";
icon.href = pictures.icon;
document.head.append(icon);

const wasmBinary = Uint8Array.from(atob(document.getElementById("pageWasm").textContent), (c) => c.charCodeAt(0));

createBandomatWindow({ page: surface, wasmBinary, print: () => {}, printErr: () => {} }).then((behaviour) => {
  behaviour._bandomat_start();
  document.body.dataset.readyMs = String(Math.round(performance.now() - opened));
  document.body.dataset.ready = "1";
}, (error) => {
  document.body.dataset.ready = "failed";
  surface.message({ title: "Fehler", text: "Der Bandomat ließ sich nicht starten.", informative: String(error?.message ?? error), icon: "critical" });
});
