// Writes the web site from the linked game: every file that never changes under its name
// gets a content hash in it, the page, the manifest and the service worker name them, and
// each file that compresses gets .br and .gz twins beside it for the server to send.
//   node site.mjs --linked DIR --page DIR --icon SVG --out DIR [--label TEXT]
// --label marks the build (the page shows it to its tests); by default the content's hash.
import { execFileSync } from "node:child_process";
import crypto from "node:crypto";
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";

const options = {};
for (let i = 2; i < process.argv.length; i += 2) options[process.argv[i].replace(/^--/, "")] = process.argv[i + 1];
for (const required of ["linked", "page", "icon", "out"]) {
  if (!options[required]) throw new Error(`site.mjs: --${required} is missing`);
}
const out = options.out;
const staging = out + ".new";

const hashOf = (bytes) => crypto.createHash("sha256").update(bytes).digest("hex").slice(0, 12);
const written = {};  // name in the site -> bytes

// Writes bytes as NAME.HASH.EXT and answers that name.
function hashed(name, bytes) {
  const extension = path.extname(name);
  const named = `${path.basename(name, extension)}.${hashOf(bytes)}${extension}`;
  written[named] = bytes;
  return named;
}

function plain(name, bytes) {
  written[name] = Buffer.from(bytes);
  return name;
}

// The icon art a tenth larger on the pitch's own green to the edges: its tile fills the
// square and the ball stays inside the circle every mask keeps (80 % of the width).
function fullBleed(svg) {
  const inner = svg.replace(/^[\s\S]*?<svg\b([^>]*)>/, (whole, attributes) =>
    "<svg x=\"-12.8\" y=\"-12.8\" width=\"281.6\" height=\"281.6\"" +
    attributes.replace(/\s(width|height)="[^"]*"/g, "") + ">");
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">" +
    "<defs><linearGradient id=\"bleed\" x1=\"0%\" y1=\"0%\" x2=\"0%\" y2=\"100%\">" +
    "<stop offset=\"0%\" stop-color=\"#3cbf5a\"/><stop offset=\"100%\" stop-color=\"#12702f\"/></linearGradient></defs>" +
    "<rect width=\"256\" height=\"256\" fill=\"url(#bleed)\"/>" + inner + "</svg>";
}

function png(svg, size) {
  return execFileSync("rsvg-convert", ["--width", String(size), "--height", String(size), "--format", "png"],
    { input: svg, maxBuffer: 64 << 20 });
}

function icons() {
  const art = fs.readFileSync(options.icon, "utf8");
  const bleed = fullBleed(art);
  return {
    svg: hashed("icon.svg", Buffer.from(art)),
    favicon: hashed("icon-32.png", png(art, 32)),
    any192: hashed("icon-192.png", png(art, 192)),
    any512: hashed("icon-512.png", png(art, 512)),
    maskable512: hashed("icon-maskable-512.png", png(bleed, 512)),
    apple: hashed("apple-touch-icon.png", png(bleed, 180)),
  };
}

function fill(template, names) {
  return template.replace(/@(\w+)@/g, (whole, key) => {
    if (!(key in names)) throw new Error(`site.mjs: nothing to put for ${whole}`);
    return names[key];
  });
}

const twins = new Map();  // bytes -> their gzip and brotli forms
function compressed(bytes) {
  if (!twins.has(bytes)) {
    twins.set(bytes, {
      gz: zlib.gzipSync(bytes, { level: 9 }),
      br: zlib.brotliCompressSync(bytes, {
        params: {
          [zlib.constants.BROTLI_PARAM_QUALITY]: 11,
          [zlib.constants.BROTLI_PARAM_LGWIN]: 24,
          [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
        },
      }),
    });
  }
  return twins.get(bytes);
}

function writeTwins() {
  for (const [name, bytes] of Object.entries(written)) {
    for (const [extension, form] of Object.entries(compressed(bytes))) {
      // A picture already compressed gains nothing: it is sent as it is.
      if (form.length < bytes.length * 0.95) fs.writeFileSync(path.join(staging, name + "." + extension), form);
    }
  }
}

const page = (file) => fs.readFileSync(path.join(options.page, file), "utf8");
const linked = (file) => fs.readFileSync(path.join(options.linked, file));

const names = icons();
names.wasm = hashed("pelotrix.wasm", linked("pelotrix.wasm"));
names.data = hashed("pelotrix.data", linked("pelotrix.data"));
names.script = hashed("pelotrix.js", linked("pelotrix.js"));
names.style = hashed("page.css", Buffer.from(page("page.css")));
const wasmSent = compressed(written[names.wasm]).br.length;
const game = {
  script: names.script, wasm: names.wasm, data: names.data, wasmBytes: written[names.wasm].length,
  wasmWeight: wasmSent / (wasmSent + compressed(written[names.data]).br.length),
};
// Every input of the site, so a build of other bytes has another name.
const content = hashOf(Buffer.from(Object.values(names).sort().join("\n") +
  ["index.html", "manifest.webmanifest", "boot.js", "sw.js"].map(page).join("")));
names.build = options.label || content;
names.boot = hashed("boot.js", Buffer.from(fill(page("boot.js"), { ...names, game: JSON.stringify(game) })));
plain("manifest.webmanifest", fill(page("manifest.webmanifest"), names));
plain("index.html", fill(page("index.html"), names));
// What the page loads, for starts without a network; the install icons the browser takes
// itself. The worker's bytes change with every build, which is how browsers learn of one.
const precached = [names.style, names.boot, names.script, names.wasm, names.data, names.svg, names.favicon];
plain("sw.js", fill(page("sw.js"), { build: names.build,
  files: JSON.stringify(["./", "manifest.webmanifest", ...precached]) }));

fs.rmSync(staging, { recursive: true, force: true });
fs.mkdirSync(staging, { recursive: true });
for (const [name, bytes] of Object.entries(written)) fs.writeFileSync(path.join(staging, name), bytes);
writeTwins();
// Swapped in whole, so a server never serves half of two builds.
fs.rmSync(out, { recursive: true, force: true });
fs.renameSync(staging, out);
console.log(`site: ${Object.keys(written).length} files in ${out}, build ${names.build}`);
