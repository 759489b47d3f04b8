// SPDX-License-Identifier: MIT
// The web module against the native program on the cross-check corpus
// (tools/make-corpus.py): every run in every mode, in node or in headless
// Chromium, with standard output, standard error and the exit status
// compared byte for byte.
//
//   node corpus_check.mjs --site DIR --native BIN --corpus DIR
//        [--engine node|chromium] [--chromium BIN] [--driver DIR] [--mode ARGS]...
//
// --site is the built site (fpshow-module.js, fpshow-runner.js, index.html);
// --driver the folder whose node_modules hold playwright-core (chromium).
import { spawn } from "node:child_process";
import { createHash } from "node:crypto";
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import path from "node:path";
import { startSite, launchChromium } from "./browser.mjs";

const options = { engine: "node", modes: [] };
for (let i = 2; i < process.argv.length; i += 2) {
  const [name, value] = [process.argv[i], process.argv[i + 1]];
  if (name === "--mode") options.modes.push(value);
  else options[name.slice(2)] = value;
}
if (options.modes.length === 0) {
  options.modes = ["", "--format=json", "--format=tsv -x", "-x", "-d --format=json -x", "--layout=all"];
}
const require = createRequire(import.meta.url);

function digest(bytes) {
  return createHash("sha256").update(bytes).digest("hex");
}

function splitArgs(text) {
  return text.split(" ").filter((a) => a !== "");
}

// The runs: every manifest entry once per mode, or once with its own arguments.
const manifest = readFileSync(path.join(options.corpus, "manifest.tsv"), "latin1")
  .split("\n")
  .filter((line) => line !== "")
  .map((line) => line.split("\t"));
const runs = [];
for (const fields of manifest) {
  const input = path.join(options.corpus, fields[0] + ".in");
  const own = fields.length >= 5 && fields[4] !== "";
  for (const mode of own ? [fields[4]] : options.modes) {
    runs.push({ name: fields[0], input, args: splitArgs(mode), own });
  }
}

function runNative(run) {
  return new Promise((resolve, reject) => {
    const child = spawn(options.native, run.args, { stdio: ["pipe", "pipe", "pipe"] });
    const out = [];
    const err = [];
    child.stdout.on("data", (d) => out.push(d));
    child.stderr.on("data", (d) => err.push(d));
    child.on("error", reject);
    child.stdin.on("error", () => {});
    child.on("close", (status) =>
      resolve({ out: digest(Buffer.concat(out)), err: digest(Buffer.concat(err)), status }),
    );
    child.stdin.end(readFileSync(run.input));
  });
}

async function nativeResults() {
  const results = new Array(runs.length);
  let next = 0;
  const worker = async () => {
    while (next < runs.length) {
      const k = next++;
      results[k] = await runNative(runs[k]);
    }
  };
  await Promise.all(Array.from({ length: 8 }, worker));
  return results;
}

async function nodeResults() {
  const { FpshowRunner } = require(path.resolve(options.site, "fpshow-runner.js"));
  const factory = require(path.resolve(options.site, "fpshow-module.js"));
  const runner = await new FpshowRunner(factory).start();
  const results = [];
  for (const run of runs) {
    const r = await runner.run(run.args, readFileSync(run.input));
    results.push({ out: digest(r.out), err: digest(r.err), status: r.status });
  }
  return results;
}

// In the page itself, served over HTTP: the runs go in batches, their
// inputs as base64, and come back as SHA-256 digests computed in the page.
async function chromiumResults() {
  const site = await startSite(options.site);
  const browser = await launchChromium(options.driver, options.chromium);
  try {
    const page = await browser.newPage();
    await page.goto(site.url + "/index.html");
    await page.waitForFunction(() => window.fpshowReady === true, null, { timeout: 30000 });
    const results = [];
    const batch = 200;
    for (let first = 0; first < runs.length; first += batch) {
      const cases = runs.slice(first, first + batch).map((run) => ({
        args: run.args,
        input: readFileSync(run.input).toString("base64"),
      }));
      const answers = await page.evaluate(async (list) => {
        const hex = async (bytes) =>
          Array.from(new Uint8Array(await crypto.subtle.digest("SHA-256", bytes)))
            .map((b) => b.toString(16).padStart(2, "0"))
            .join("");
        const out = [];
        for (const c of list) {
          const input = Uint8Array.from(atob(c.input), (ch) => ch.charCodeAt(0));
          const r = await window.fpshowRunner.run(c.args, input);
          out.push({ out: await hex(r.out), err: await hex(r.err), status: r.status });
        }
        return out;
      }, cases);
      results.push(...answers);
    }
    return results;
  } finally {
    await browser.close();
    site.close();
  }
}

const native = await nativeResults();
const started = performance.now();
const module = options.engine === "chromium" ? await chromiumResults() : await nodeResults();
const seconds = (performance.now() - started) / 1000;
const perMode = new Map();
let differ = 0;
for (let k = 0; k < runs.length; ++k) {
  const mode = runs[k].args.join(" ");
  const key = runs[k].own ? "(own arguments)" : `'${mode}'`;
  const count = perMode.get(key) ?? { runs: 0, differ: 0 };
  count.runs += 1;
  const a = native[k];
  const b = module[k];
  if (a.out !== b.out || a.err !== b.err || a.status !== b.status) {
    count.differ += 1;
    if (differ < 5) {
      const what = [a.out !== b.out && "output", a.err !== b.err && "error", a.status !== b.status && `status ${a.status} vs ${b.status}`];
      console.log(`differs: ${runs[k].name} '${mode}': ${what.filter(Boolean).join(", ")}`);
    }
    differ += 1;
  }
  perMode.set(key, count);
}
for (const [mode, count] of perMode) {
  console.log(`${options.engine} ${mode}: ${count.runs} runs, ${count.differ} differ`);
}
console.log(`${options.engine}: ${runs.length} runs in ${seconds.toFixed(1)} s, ${differ} differ from the native program`);
process.exit(differ === 0 ? 0 : 1);
