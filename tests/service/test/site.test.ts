import assert from "node:assert/strict";
import { beforeEach, describe, it } from "node:test";
import { SAMPLE_GALLERY_SIZE } from "../src/routes/site.ts";
import { control, controlHeaders, useService } from "./helpers.ts";

const service = useService();

async function get(path: string, headers: Record<string, string> = {}) {
  return fetch(`${service.current.url}${path}`, { headers });
}

async function postControl(path: string, body: unknown): Promise<Response> {
  return fetch(`${service.current.url}/__control${path}`, {
    method: "POST",
    headers: { ...controlHeaders(service.current), "Content-Type": "application/json" },
    body: JSON.stringify(body),
  });
}

describe("update manifest", () => {
  beforeEach(() => control(service.current, "POST", "/reset"));

  it("offers the application's own version by default, readable from the page's origin", async () => {
    const response = await get("/updater/latest.json", { Origin: "nobra-app://localhost" });
    assert.equal(response.status, 200);
    assert.equal(response.headers.get("access-control-allow-origin"), "nobra-app://localhost");
    const manifest = await response.json();
    assert.equal(manifest.version, "0.5.3");
    assert.equal(manifest.notes, "");
    const platform = manifest.platforms["linux-x86_64"];
    assert.equal(platform.url, `${service.current.url}/updater/packages/nobra_0.5.3_amd64.tar.gz`);
    assert.equal((await get("/updater/packages/nobra_0.5.3_amd64.tar.gz")).status, 404);
  });

  it("serves the release the control API sets, package bytes and all", async () => {
    const bytes = Buffer.alloc(200_000, 7);
    bytes.write("nobra package", 0);
    const set = await postControl("/updater", {
      version: "v0.6.0",
      notes: "Faster uploads\nInvoices as PDF",
      signature: "dW50cnVzdGVkIGNvbW1lbnQ6IHNpZ25hdHVyZQ==",
      package: bytes.toString("base64"),
      packageName: "nobra_0.6.0_amd64.tar.gz",
      chunkDelayMs: 5,
    });
    assert.equal(set.status, 200);
    assert.equal((await set.json()).packageSize, bytes.length);

    const manifest = await (await get("/updater/latest.json")).json();
    assert.equal(manifest.version, "v0.6.0");
    assert.equal(manifest.notes, "Faster uploads\nInvoices as PDF");
    const { url, signature } = manifest.platforms["linux-x86_64"];
    assert.equal(signature, "dW50cnVzdGVkIGNvbW1lbnQ6IHNpZ25hdHVyZQ==");

    const download = await fetch(url);
    assert.equal(download.status, 200);
    assert.equal(download.headers.get("content-length"), String(bytes.length));
    assert.deepEqual(Buffer.from(await download.arrayBuffer()), bytes);
    assert.equal((await get("/updater/packages/other.tar.gz")).status, 404);
  });

  it("fails the manifest with a chosen status, and a reset brings the defaults back", async () => {
    await postControl("/updater", { manifestStatus: 503, version: "0.9.0" });
    assert.equal((await get("/updater/latest.json")).status, 503);
    await control(service.current, "POST", "/reset");
    const manifest = await (await get("/updater/latest.json")).json();
    assert.equal(manifest.version, "0.5.3");
  });

  it("refuses bad release fields and changes nothing", async () => {
    for (const body of [
      { version: "  " },
      { packageName: "../nobra.tar.gz" },
      { package: "not base64!" },
      { manifestStatus: 99 },
      { chunkDelayMs: -1 },
      { colour: "green" },
    ]) {
      const response = await postControl("/updater", body);
      assert.equal(response.status, 400, JSON.stringify(body));
    }
    const release = await control(service.current, "GET", "/updater");
    assert.deepEqual(release, {
      version: "0.5.3",
      notes: "",
      pubDate: "2025-01-01T00:00:00Z",
      platform: "linux-x86_64",
      signature: "",
      packageName: "nobra_0.5.3_amd64.tar.gz",
      manifestStatus: 200,
      chunkDelayMs: 0,
      packageSize: 0,
    });
  });
});

describe("sample gallery files", () => {
  beforeEach(() => control(service.current, "POST", "/reset"));

  const list = async () =>
    (await (await get("/files/gallery")).json()) as { url: string; file_name: string }[];

  it("lists 20 download items, each a distinct real picture", async () => {
    const items = await list();
    assert.equal(items.length, SAMPLE_GALLERY_SIZE);
    assert.equal(new Set(items.map((item) => item.file_name)).size, SAMPLE_GALLERY_SIZE);
    const bodies = await Promise.all(
      items.map(async (item) => {
        assert.ok(item.url.startsWith(`${service.current.url}/files/gallery/`));
        const response = await fetch(item.url);
        assert.equal(response.status, 200);
        assert.equal(response.headers.get("content-type"), "image/png");
        return Buffer.from(await response.arrayBuffer());
      }),
    );
    for (const body of bodies) {
      assert.deepEqual([...body.subarray(1, 4)], [0x50, 0x4e, 0x47]);
      assert.equal(body.readUInt32BE(16), 96);
      assert.equal(body.readUInt32BE(20), 64);
    }
    assert.equal(new Set(bodies.map((b) => b.toString("base64"))).size, SAMPLE_GALLERY_SIZE);
  });

  it("answers chosen files with 404 and slows every file down on request", async () => {
    const set = await postControl("/gallery-files", {
      failing: ["photo-03.png"],
      delayMs: 120,
    });
    assert.equal(set.status, 200);
    const started = Date.now();
    assert.equal((await get("/files/gallery/photo-03.png")).status, 404);
    assert.equal((await get("/files/gallery/photo-04.png")).status, 200);
    assert.ok(Date.now() - started >= 230);
  });

  it("serves no other file", async () => {
    for (const path of [
      "/files/gallery/photo-21.png",
      "/files/gallery/..%2Fsite.ts",
      "/files/gallery/photo-01.png/x",
    ]) {
      assert.equal((await get(path)).status, 404, path);
    }
  });

  it("refuses malformed settings", async () => {
    assert.equal((await postControl("/gallery-files", { delayMs: "slow" })).status, 400);
    assert.equal((await postControl("/gallery-files", { failing: "photo-01.png" })).status, 400);
    assert.deepEqual(await control(service.current, "GET", "/gallery-files"), {
      delayMs: 0,
      failing: [],
    });
  });
});

describe("other root paths", () => {
  it("serves the product site's privacy page", async () => {
    const response = await get("/privacy.html");
    assert.equal(response.status, 200);
    assert.match(response.headers.get("content-type") ?? "", /^text\/html/);
    assert.match(await response.text(), /Privacy Policy/);
  });

  it("still answers 404 for paths nothing serves, and logs them as unhandled", async () => {
    await control(service.current, "DELETE", "/log");
    assert.equal((await get("/nothing/here")).status, 404);
    const log = (await control(service.current, "GET", "/log")) as {
      path: string;
      handled: boolean;
    }[];
    assert.deepEqual(
      log.map((entry) => [entry.path, entry.handled]),
      [["/nothing/here", false]],
    );
  });
});
