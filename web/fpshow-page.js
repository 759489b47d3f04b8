// SPDX-License-Identifier: MIT
// The page: every figure it shows is the output of the fpshow module, run
// with the arguments of the command line shown beside it. The page itself
// only moves text about; flipping a bit is integer work on the word, which
// the program then decodes.
(function () {
  "use strict";

  const $ = (id) => document.getElementById(id);
  const decoder = new TextDecoder();
  const runner = new FpshowRunner(createFpshowModule);
  window.fpshowRunner = runner;

  const state = { mode: "y", value: "0.1", layout: "" };
  let layouts = [];
  let single = null; // the IEEE single word shown in the bit boxes, a number
  let neighbours = { below: null, above: null };
  let renderCount = 0;

  // --- running the program -------------------------------------------------

  async function run(args, input) {
    try {
      return await runner.run(args, input || "");
    } catch (error) {
      if (!(error instanceof FpshowModuleFailure)) throw error;
      $("failure").textContent =
        error.message + ". The request was not answered; the next one starts a fresh module.";
      $("failure").hidden = false;
      return null;
    }
  }

  function text(bytes) {
    return decoder.decode(bytes);
  }

  function shellWord(word) {
    return /^[A-Za-z0-9_.,:=+\/-]+$/.test(word) ? word : "'" + word.replace(/'/g, "'\\''") + "'";
  }

  function commandLine(args) {
    return ["fpshow"].concat(args.map(shellWord)).join(" ");
  }

  // The program's *ERR* line of a run, if it has one.
  function errorLine(output) {
    const line = output.split(/\r?\n/).find((l) => l.includes("*ERR*"));
    return line ? line.trim() : "";
  }

  // --- the layouts, as the program's --help lists them ------------------------

  async function readLayouts() {
    const help = await run(["--help"]);
    if (help === null) return [];
    const lines = text(help.out).split(/\r?\n/);
    const start = lines.findIndex((l) => l.startsWith("Layouts"));
    const found = [];
    for (let k = start + 1; start >= 0 && k < lines.length; ++k) {
      const m = /^ {2}([a-z0-9]+) {2,}/.exec(lines[k]);
      if (m && m[1] !== "all") found.push(m[1]);
      if (lines[k] === "" || /^\S/.test(lines[k])) {
        if (found.length > 0) break;
      }
    }
    return found;
  }

  // --- the address ---------------------------------------------------------

  function readAddress() {
    const params = new URLSearchParams(location.hash.replace(/^#/, ""));
    const layout = params.get("layout") || "";
    if (params.has("d")) return { mode: "d", value: params.get("d"), layout };
    if (params.has("y")) return { mode: "y", value: params.get("y"), layout };
    return null;
  }

  function address(s) {
    const params = new URLSearchParams();
    params.set(s.mode, s.value);
    if (s.layout) params.set("layout", s.layout);
    return "#" + params.toString();
  }

  function show(next, how) {
    Object.assign(state, next);
    const target = address(state);
    if (location.hash !== target) {
      if (how === "push") history.pushState(null, "", target);
      else history.replaceState(null, "", target);
    }
    return render();
  }

  // --- the value -----------------------------------------------------------

  function valueArgs(json) {
    const args = [];
    if (state.mode === "d") {
      args.push(state.layout ? "--decode=" + state.layout : "-d");
      args.push("-x");
      if (json) args.push("--format=json");
      args.push(state.value);
    } else {
      args.push("-x");
      if (state.layout && state.layout !== "ieee" && state.layout !== "pic") {
        args.push("--layout=" + state.layout);
      }
      if (json) args.push("--format=json");
      if (state.value.startsWith("-")) args.push("--");
      args.push(state.value);
    }
    return args;
  }

  async function render() {
    const mine = ++renderCount;
    if ($("number") !== document.activeElement && state.mode === "y") $("number").value = state.value;
    if ($("word") !== document.activeElement && state.mode === "d") $("word").value = state.value;
    $("layout").value = state.layout;
    const args = valueArgs(false);
    $("command").textContent = commandLine(args);
    if (state.value.trim() === "") {
      $("records").textContent = "";
      $("error-line").hidden = true;
      showSingle(null, {});
      return;
    }
    $("failure").hidden = true;
    const records = await run(args);
    const fields = records === null ? null : await run(valueArgs(true));
    if (mine !== renderCount) return; // a later keystroke has taken over
    if (records === null || fields === null) {
      // No answer: nothing shown may pass for one.
      $("records").textContent = "";
      $("error-line").hidden = true;
      showSingle(null, {});
      return;
    }
    const output = text(records.out);
    $("records").textContent = output.replace(/\r\n/g, "\n");
    const failure = errorLine(output) || text(records.err).trim();
    $("error-line").textContent = failure;
    $("error-line").hidden = records.status === 0 || failure === "";
    let json = {};
    try {
      json = JSON.parse(text(fields.out).split("\n")[0] || "{}");
    } catch (e) {
      json = {};
    }
    if (state.mode === "d" && json.shortest && $("number") !== document.activeElement) {
      $("number").value = json.shortest;
    }
    if (state.mode === "y" && json.ieee && $("word") !== document.activeElement) {
      $("word").value = json.ieee;
    }
    const word = json.type === "value" ? json.as_single || json.ieee : null;
    showSingle(word ? parseInt(word, 16) >>> 0 : null, json);
  }

  // --- the bits ------------------------------------------------------------

  const bitButtons = [];

  function buildBits() {
    const groups = [
      ["sign", 31, 31],
      ["exponent", 30, 23],
      ["fraction", 22, 0],
    ];
    for (const [name, high, low] of groups) {
      const group = document.createElement("div");
      group.className = "bit-group " + name;
      const label = document.createElement("span");
      label.className = "bit-label";
      label.textContent = name;
      group.appendChild(label);
      const boxes = document.createElement("div");
      boxes.className = "bit-boxes";
      for (let bit = high; bit >= low; --bit) {
        const b = document.createElement("button");
        b.type = "button";
        b.className = "bit";
        b.dataset.bit = String(bit);
        b.setAttribute("aria-pressed", "false");
        b.setAttribute("aria-label", name + " bit " + bit);
        b.tabIndex = bit === 31 ? 0 : -1;
        b.textContent = "0";
        b.addEventListener("click", () => flip(bit));
        b.addEventListener("keydown", (event) => moveFocus(event, bit));
        boxes.appendChild(b);
        bitButtons[bit] = b;
      }
      group.appendChild(boxes);
      $("bits").appendChild(group);
    }
  }

  function moveFocus(event, bit) {
    const step = { ArrowLeft: 1, ArrowRight: -1, Home: 31 - bit, End: -bit }[event.key];
    if (step === undefined) return;
    event.preventDefault();
    const next = Math.min(31, Math.max(0, bit + step));
    bitButtons[bit].tabIndex = -1;
    bitButtons[next].tabIndex = 0;
    bitButtons[next].focus();
  }

  function hex8(word) {
    return (word >>> 0).toString(16).toUpperCase().padStart(8, "0");
  }

  function showSingle(word, json) {
    single = word;
    for (let bit = 0; bit < 32; ++bit) {
      const on = word !== null && ((word >>> bit) & 1) === 1;
      bitButtons[bit].textContent = word === null ? "-" : on ? "1" : "0";
      bitButtons[bit].setAttribute("aria-pressed", on ? "true" : "false");
      bitButtons[bit].disabled = word === null;
    }
    $("single-word").textContent = word === null ? "no single" : hex8(word);
    neighbours = { below: json.single_below || null, above: json.single_above || null };
    $("below").disabled = neighbours.below === null;
    $("above").disabled = neighbours.above === null;
  }

  function flip(bit) {
    if (single === null) return Promise.resolve();
    return show({ mode: "d", value: hex8(single ^ (1 << bit)), layout: "ieee" }, "push");
  }

  function step(which) {
    const word = neighbours[which];
    if (!word) return Promise.resolve();
    return show({ mode: "d", value: word, layout: "ieee" }, "push");
  }

  // --- many values ---------------------------------------------------------

  let downloads = [];

  async function runBatch() {
    const input = $("batch").value.replace(/\r?\n?$/, "\n");
    const common = [];
    if ($("batch-decode").checked) common.push(state.mode === "d" && state.layout ? "--decode=" + state.layout : "-d");
    if ($("batch-explain").checked) common.push("-x");
    if (state.mode === "y" && state.layout && state.layout !== "ieee" && state.layout !== "pic") {
      common.push("--layout=" + state.layout);
    }
    const tsvArgs = ["--format=tsv"].concat(common);
    const jsonArgs = ["--format=json"].concat(common);
    $("batch-command").textContent =
      commandLine(tsvArgs) + " < values.txt, " + commandLine(jsonArgs) + " < values.txt";
    const started = performance.now();
    $("failure").hidden = true;
    const tsv = await run(tsvArgs, input);
    const json = tsv === null ? null : await run(jsonArgs, input);
    if (tsv === null || json === null) return;
    const seconds = (performance.now() - started) / 1000;
    for (const url of downloads) URL.revokeObjectURL(url);
    downloads = [];
    const link = (id, result, type) => {
      const url = URL.createObjectURL(new Blob([result.out], { type }));
      downloads.push(url);
      $(id).href = url;
      $(id).hidden = false;
    };
    link("download-tsv", tsv, "text/tab-separated-values");
    link("download-json", json, "application/jsonl");
    const lines = input.split("\n").length - 1;
    const failures = text(tsv.err).trim();
    $("batch-status").textContent =
      lines + " lines in " + seconds.toFixed(2) + " s, exit status " + tsv.status +
      (failures ? "; " + failures.split("\n").length + " line(s) on standard error" : "");
    const preview = text(tsv.out).split("\n").slice(0, 21).join("\n");
    $("batch-preview").textContent = preview;
  }

  // --- start ---------------------------------------------------------------

  async function start() {
    buildBits();
    const version = await run(["--version"]);
    if (version !== null) $("version").textContent = text(version.out).split(/\r?\n/)[0];
    layouts = await readLayouts();
    for (const name of layouts) {
      const option = document.createElement("option");
      option.value = name;
      option.textContent = name;
      $("layout").appendChild(option);
    }
    $("number").addEventListener("input", () => show({ mode: "y", value: $("number").value }));
    $("word").addEventListener("input", () => show({ mode: "d", value: $("word").value.trim() }));
    $("layout").addEventListener("change", () => show({ layout: $("layout").value }, "push"));
    $("below").addEventListener("click", () => step("below"));
    $("above").addEventListener("click", () => step("above"));
    $("batch-run").addEventListener("click", runBatch);
    window.addEventListener("hashchange", () => {
      const next = readAddress();
      if (next) show(next);
    });
    window.addEventListener("popstate", () => {
      const next = readAddress();
      if (next) show(next);
    });
    await show(readAddress() || state);
    window.fpshowPage = { show, flip, step, runBatch, state };
    window.fpshowReady = true;
  }

  start().catch((error) => {
    $("failure").textContent = "The page could not start the fpshow module: " + error.message;
    $("failure").hidden = false;
  });
})();
