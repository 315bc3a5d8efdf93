// The update dialog against the local service's manifest: a package whose signature does not
// match is refused and leaves the program as it was; a signed one downloads with its progress
// dialog and reaches "Update ready". The app runs from a copy of the build's program in a
// temporary folder, which the update replaces; the build output is never touched.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { createHash } from "node:crypto";
import {
  chmodSync,
  copyFileSync,
  mkdtempSync,
  readFileSync,
  rmSync,
} from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { appBinary, launchApp, type RunningApp } from "../src/app.ts";
import { minisign } from "../src/minisign.ts";
import {
  SERVICE_URL,
  control,
  startStudioService,
  type RunningService,
} from "../src/service.ts";
import { reload, signInDirectly } from "../src/sign_in.ts";

const sha256 = (data: Buffer) =>
  createHash("sha256").update(data).digest("hex");

/** A small program for the package, padded so its download takes several pieces. */
function updatePackage(): Buffer {
  const program = readFileSync("/bin/true");
  return Buffer.concat([
    program,
    Buffer.alloc(512 * 1024 - program.length, 0x5a),
  ]);
}

const RELEASE = { version: "0.6.0", file: "nobra_0.6.0_amd64" };

/** Offers version 0.6.0 with this signature (the minisign text). */
function offer(pkg: Buffer, signature: string) {
  return control("POST", "/updater", {
    version: RELEASE.version,
    packageName: RELEASE.file,
    notes: "Faster uploads",
    signature: Buffer.from(signature).toString("base64"),
    package: pkg.toString("base64"),
    // 64 KiB pieces with a pause in between, so the progress dialog can be seen.
    chunkDelayMs: 250,
  });
}

/** Clicks the button of the open dialog with this label. */
async function clickButton(app: RunningApp, label: string) {
  await app.session.waitUntil(
    `[...document.querySelectorAll("button")].some((b) => b.textContent.trim() === ${JSON.stringify(label)})`,
    15_000,
  );
  await app.session.execute(
    `[...document.querySelectorAll("button")].find((b) => b.textContent.trim() === arguments[0]).click()`,
    label,
  );
}

const pageText = (app: RunningApp) =>
  app.session.execute<string>("return document.body.innerText");

describe("the update dialog", () => {
  const folder = mkdtempSync(join(tmpdir(), "nobra-update-ui-"));
  const program = join(folder, "nobra");
  copyFileSync(appBinary, program);
  chmodSync(program, 0o755);
  const original = sha256(readFileSync(program));
  const pkg = updatePackage();

  let service: RunningService;
  let app: RunningApp;

  before(async () => {
    service = await startStudioService();
    // Signed over other bytes than those served.
    await offer(
      pkg,
      minisign(Buffer.concat([pkg, Buffer.from("tampered")]), RELEASE),
    );
    app = await launchApp({
      binary: program,
      env: { NOBRA_TEST_UPDATE_ENDPOINT: `${SERVICE_URL}/updater/latest.json` },
    });
    await signInDirectly(app);
  });

  after(async () => {
    await app?.close();
    await service?.close();
    rmSync(folder, { recursive: true, force: true });
  });

  it("refuses a package whose signature does not match, leaving the program as it was", async () => {
    await app.session.waitUntil(
      `document.body.innerText.includes("Update available — 0.6.0")`,
      15_000,
    );
    assert.match(await pageText(app), /Faster uploads/);
    await clickButton(app, "Update now");
    const failure = await app.session.waitUntil<string>(
      `(window.__nobraConsole ?? []).find((line) => line.includes("[updater] download/install failed"))`,
      30_000,
    );
    assert.match(failure, /The update's signature does not match the package/);
    // The user is told, with the reason.
    await app.session.waitUntil(
      `document.body.innerText.includes("Update failed") &&
       document.body.innerText.includes("The update's signature does not match the package")`,
    );
    await app.session.waitUntil(
      `!document.querySelector('[data-testid="updater-downloading"]') &&
       !document.body.innerText.includes("Update ready")`,
    );
    assert.equal(sha256(readFileSync(program)), original);
  });

  it("downloads a signed update with its progress and offers the restart", async () => {
    await offer(pkg, minisign(pkg, RELEASE));
    await reload(app);
    await app.session.waitUntil(
      `document.body.innerText.includes("Update available — 0.6.0")`,
      15_000,
    );
    await clickButton(app, "Update now");
    const progress = await app.session.waitUntil<string>(
      `document.querySelector('[data-testid="updater-downloading"]')?.innerText`,
      15_000,
    );
    assert.match(progress, /Downloading update…/);
    await app.session.waitUntil(
      `document.body.innerText.includes("Update ready")`,
      30_000,
    );
    const text = await pageText(app);
    assert.match(text, /Nobra 0\.6\.0 has been downloaded/);
    assert.match(text, /Restart now/);
    assert.equal(sha256(readFileSync(program)), sha256(pkg));
  });
});
