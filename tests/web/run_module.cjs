// SPDX-License-Identifier: MIT
// The web module as a command: runs it once with the arguments after the
// module's path and all of standard input, writes its standard output and
// error, and exits with its status, so that scripts compare it with the
// native program as they would any build (tools/cross-check.sh --targets web).
//
//   node run_module.cjs SITE/fpshow-module.js [ARGUMENT]... < INPUT
"use strict";
const fs = require("node:fs");
const path = require("node:path");

const modulePath = path.resolve(process.argv[2]);
const { FpshowRunner } = require(path.join(__dirname, "..", "..", "web", "fpshow-runner.js"));
const factory = require(modulePath);

(async () => {
  const input = fs.readFileSync(0);
  const runner = await new FpshowRunner(factory).start();
  const result = await runner.run(process.argv.slice(3), new Uint8Array(input));
  for (const [fd, bytes] of [[1, result.out], [2, result.err]]) {
    for (let at = 0; at < bytes.length; ) at += fs.writeSync(fd, bytes, at);
  }
  process.exitCode = result.status;
})().catch((error) => {
  process.stderr.write(String(error.message || error) + "\n");
  process.exitCode = 255;
});
