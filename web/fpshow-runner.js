// SPDX-License-Identifier: MIT
// Runs the fpshow module as the command line runs the program: arguments
// and standard input in; standard output, standard error and the exit
// status out, as bytes. A run that breaks the module itself (a trap, an
// exit of the whole program) is reported as such, and the next run gets a
// fresh module.
(function (root) {
  "use strict";

  class ModuleFailure extends Error {}

  class FpshowRunner {
    constructor(factory) {
      this.factory = factory;
      this.module = null;
      this.encoder = new TextEncoder();
    }

    async start() {
      this.module = await this.factory({
        // The program ending the whole module (std::_Exit) must not end the
        // page's or node's process: it surfaces as a failure of the run.
        quit: (status, thrown) => {
          throw thrown;
        },
        print: () => {},
        printErr: () => {},
      });
      return this;
    }

    bytesOf(value) {
      if (value instanceof Uint8Array) return value;
      return this.encoder.encode(value == null ? "" : String(value));
    }

    // args: an array of strings; input: a string or a Uint8Array.
    // Returns {out, err, status} (Uint8Arrays and a number), or throws a
    // ModuleFailure when the module itself broke.
    async run(args, input) {
      if (this.module === null) await this.start();
      const M = this.module;
      const parts = args.map((a) => this.bytesOf(a));
      const argumentBytes = new Uint8Array(parts.reduce((n, p) => n + p.length + 1, 0));
      let at = 0;
      for (const p of parts) {
        argumentBytes.set(p, at);
        at += p.length + 1;
      }
      const inputBytes = this.bytesOf(input);
      const a = M._malloc(Math.max(1, argumentBytes.length));
      const i = M._malloc(Math.max(1, inputBytes.length));
      let status;
      try {
        M.HEAPU8.set(argumentBytes, a);
        M.HEAPU8.set(inputBytes, i);
        status = M._fpshow_run(a, argumentBytes.length, parts.length, i, inputBytes.length);
      } catch (error) {
        this.module = null;
        throw new ModuleFailure("the fpshow module failed: " + describe(error));
      }
      const heap = M.HEAPU8;
      const out = heap.slice(M._fpshow_output(), M._fpshow_output() + M._fpshow_output_size());
      const err = heap.slice(M._fpshow_error(), M._fpshow_error() + M._fpshow_error_size());
      M._free(a);
      M._free(i);
      return { out, err, status };
    }
  }

  function describe(error) {
    if (error && typeof error.status === "number") return "it ended with status " + error.status;
    return error && error.message ? error.message : String(error);
  }

  const api = { FpshowRunner, ModuleFailure };
  if (typeof module === "object" && module.exports) {
    module.exports = api;
  } else {
    root.FpshowRunner = FpshowRunner;
    root.FpshowModuleFailure = ModuleFailure;
  }
})(typeof self !== "undefined" ? self : this);
