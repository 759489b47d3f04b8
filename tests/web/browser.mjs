// SPDX-License-Identifier: MIT
// What the browser tests share: the built site served on the loopback
// address, and headless Chromium (the one on PATH, or --chromium) driven by
// playwright-core from the tests' own npm folder.
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { execFileSync } from "node:child_process";
import { createRequire } from "node:module";
import path from "node:path";

const types = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css" };

export function startSite(folder) {
  const server = createServer(async (request, response) => {
    const name = path.normalize(decodeURIComponent(new URL(request.url, "http://x").pathname));
    try {
      const body = await readFile(path.join(folder, name));
      response.writeHead(200, { "content-type": types[path.extname(name)] ?? "application/octet-stream" });
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  return new Promise((resolve) => {
    server.listen(0, "127.0.0.1", () => {
      resolve({ url: `http://127.0.0.1:${server.address().port}`, close: () => server.close() });
    });
  });
}

export async function launchChromium(driverFolder, chromium) {
  const require = createRequire(path.resolve(driverFolder, "package.json"));
  const { chromium: driver } = require("playwright-core");
  const executablePath = chromium || execFileSync("sh", ["-c", "command -v chromium || command -v chromium-browser"]).toString().trim();
  return driver.launch({
    executablePath,
    headless: true,
    timeout: 60000,
    args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
           "--disable-component-update", "--disable-sync"],
  });
}
