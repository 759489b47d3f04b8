// SPDX-License-Identifier: MIT
// The page in headless Chromium, opened from the file system, used as a
// person would: typing a number, flipping bits with the mouse and the
// keyboard, the neighbour buttons, a word in another layout, links with a
// value in them, a batch of 10,000 lines and a failure of the module. Every
// figure the page shows is checked against the native program's bytes.
//
//   node page_check.mjs --site DIR --native BIN --driver DIR [--chromium BIN]
import { spawnSync } from "node:child_process";
import path from "node:path";
import { pathToFileURL } from "node:url";
import { launchChromium } from "./browser.mjs";

const options = {};
for (let i = 2; i < process.argv.length; i += 2) options[process.argv[i].slice(2)] = process.argv[i + 1];

function native(args, input = "") {
  const r = spawnSync(options.native, args, { input, maxBuffer: 1 << 30 });
  return { out: r.stdout.toString("latin1"), err: r.stderr.toString("latin1"), status: r.status };
}

const shown = (records) => records.replace(/\r\n/g, "\n");
let failures = 0;
function check(what, ok, detail = "") {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}${ok || !detail ? "" : "\n     " + detail}`);
  if (!ok) failures += 1;
}

const page_url = pathToFileURL(path.resolve(options.site, "index.html")).href;
const browser = await launchChromium(options.driver, options.chromium);
try {
  const page = await browser.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  page.on("requestfailed", (r) => errors.push("request failed: " + r.url().slice(0, 60)));
  page.on("request", (r) => {
    if (!/^(file|data|blob):/.test(r.url())) errors.push("network request: " + r.url());
  });

  const open = async (hash) => {
    const started = Date.now();
    await page.goto(page_url + hash);
    await page.waitForFunction(() => window.fpshowReady === true, null, { timeout: 30000 });
    return Date.now() - started;
  };
  // Waits until the page shows the native program's records for args.
  const expectRecords = async (what, args) => {
    const want = shown(native(args).out);
    try {
      await page.waitForFunction((w) => document.getElementById("records").textContent === w, want, {
        timeout: 10000,
      });
      check(what, true);
    } catch {
      const got = await page.textContent("#records");
      check(what, false, `fpshow ${args.join(" ")}: want ${JSON.stringify(want.slice(0, 120))}, page shows ${JSON.stringify(got.slice(0, 120))}`);
    }
  };
  const hash = () => page.evaluate(() => location.hash);
  const json = (args) => JSON.parse(native(args).out.split("\n")[0]);

  const load = await open("");
  const start = await page.evaluate(async () => {
    const t = performance.now();
    await new FpshowRunner(createFpshowModule).start();
    return performance.now() - t;
  });
  console.log(`page loaded and first value shown in ${load} ms; a fresh module starts in ${start.toFixed(1)} ms`);
  const layouts = await page.$$eval("#layout option", (o) => o.map((x) => x.value).filter(Boolean));
  check("every layout of --help in the layout list", layouts.join(",") === "half,bfloat16,ieee,pic,ieee24,pic24,double", layouts.join(","));

  await page.fill("#number", "");
  await page.type("#number", "123.45");
  await expectRecords("typing a number shows its records and explanation", ["-x", "123.45"]);
  check("the address holds the number", (await hash()) === "#y=123.45", await hash());
  check("the command line is shown", (await page.textContent("#command")) === "fpshow -x 123.45");
  const word = json(["-x", "--format=json", "123.45"]).ieee;
  check("the word box shows the single", (await page.inputValue("#word")) === word);

  await page.click('button[data-bit="31"]');
  const flipped = (parseInt(word, 16) ^ 0x80000000) >>> 0;
  const flippedHex = flipped.toString(16).toUpperCase().padStart(8, "0");
  await expectRecords("flipping the sign bit decodes the new word", ["--decode=ieee", "-x", flippedHex]);
  check("the address holds the word", (await hash()) === `#d=${flippedHex}&layout=ieee`, await hash());
  const decoded = json(["--decode=ieee", "-x", "--format=json", flippedHex]);
  check("the number box shows the word's shortest decimal", (await page.inputValue("#number")) === decoded.shortest);

  await page.click("#above");
  await expectRecords("next single above", ["--decode=ieee", "-x", decoded.single_above]);
  const up = json(["--decode=ieee", "-x", "--format=json", decoded.single_above]);
  await page.click("#below");
  await page.click("#below");
  check("next above, then below, is the word again", up.single_below === flippedHex, up.single_below);
  await expectRecords("next single below, twice", ["--decode=ieee", "-x", decoded.single_below]);

  // The keyboard: the arrow keys move between the boxes, Space flips one.
  const before = await page.textContent("#single-word");
  await page.focus('button[data-bit="31"]');
  await page.keyboard.press("ArrowRight");
  await page.keyboard.press("Space");
  const keyed = ((parseInt(before, 16) ^ (1 << 30)) >>> 0).toString(16).toUpperCase().padStart(8, "0");
  await expectRecords("Space on the next box flips bit 30", ["--decode=ieee", "-x", keyed]);

  await open("#d=3DCCCCCD&layout=pic");
  await expectRecords("a link with a word and a layout", ["--decode=pic", "-x", "3DCCCCCD"]);
  check("the layout list follows the link", (await page.inputValue("#layout")) === "pic");
  await open("#y=-0.1&layout=half");
  await expectRecords("a link with a number and a layout", ["-x", "--layout=half", "--", "-0.1"]);
  await open("#d=3C00");
  await expectRecords("a half word by its digit count", ["-d", "-x", "3C00"]);

  await page.fill("#number", "1e39");
  await expectRecords("a number beyond the single", ["-x", "1e39"]);
  const errorLine = native(["-x", "1e39"]).out.split("\r\n").find((l) => l.includes("*ERR*")).trim();
  check("its *ERR* line is shown", (await page.textContent("#error-line")) === errorLine && !(await page.isHidden("#error-line")), errorLine);

  // A batch of 10,000 lines, with a failing line among them.
  const lines = [];
  for (let k = 0; k < 10000; ++k) lines.push(k === 5000 ? "abc" : String(((k * 7919) % 100003) / 64 - 700));
  const input = lines.join("\n") + "\n";
  // Pasted, as a person would bring in 10,000 lines (typing them would take minutes).
  await page.$eval("#batch", (box, text) => {
    box.value = text;
    box.dispatchEvent(new Event("input", { bubbles: true }));
  }, input);
  await page.click("#batch-run");
  await page.waitForFunction(() => !document.getElementById("download-json").hidden, null, { timeout: 60000 });
  const downloaded = async (id) =>
    page.evaluate(async (i) => {
      const response = await fetch(document.getElementById(i).href);
      return Array.from(new Uint8Array(await response.arrayBuffer()), (b) => String.fromCharCode(b)).join("");
    }, id);
  const tsv = await downloaded("download-tsv");
  const jsonLines = await downloaded("download-json");
  check("the batch's tsv download is the native output", tsv === native(["--format=tsv", "-x"], input).out);
  check("the batch's json download is the native output", jsonLines === native(["--format=json", "-x"], input).out);
  console.log("batch: " + (await page.textContent("#batch-status")));

  // A failure of the module itself: the page says so, and the next value
  // comes from a fresh module.
  await page.evaluate(() => {
    window.fpshowRunner.module._fpshow_run = () => {
      throw new WebAssembly.RuntimeError("unreachable");
    };
  });
  await page.fill("#number", "2.5");
  await page.waitForFunction(() => !document.getElementById("failure").hidden, null, { timeout: 10000 });
  check("a module failure is reported", /the fpshow module failed: unreachable/.test(await page.textContent("#failure")));
  check("no figures stand in for the failed answer", (await page.textContent("#records")) === "");
  await page.fill("#number", "2.75");
  await expectRecords("the next value comes from a fresh module", ["-x", "2.75"]);
  check("the failure report goes once the module answers", await page.isHidden("#failure"));

  check("no page errors and no network requests", errors.length === 0, errors.join("; "));
} finally {
  await browser.close();
}
console.log(`${failures === 0 ? "page: all checks passed" : `page: ${failures} check(s) failed`}`);
process.exit(failures === 0 ? 0 : 1);
