import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { installFakeShell, type FakeShell } from "../../../lib/native/testing";
import { fetchLogoForPdf } from "./logo";

let shell: FakeShell;
beforeEach(() => {
  shell = installFakeShell();
});
afterEach(() => shell.restore());

const PNG = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 1, 2, 3];

describe("the studio logo", () => {
  it.each([
    [PNG, "image/png"],
    [[0xff, 0xd8, 0xff, 0xe0, 9], "image/jpeg"],
    [[0x3c, 0x73, 0x76, 0x67, 0x3e], null],
    [[], null],
  ])("bytes %j are drawn as %j", async (bytes, media) => {
    shell.handle("fetch_http_bytes", () => Uint8Array.from(bytes));
    const logo = await fetchLogoForPdf("https://cdn.example/logo");
    expect(logo?.dataUrl.startsWith(`data:${media};base64,`) ?? null).toBe(media ? true : null);
  });

  it("gives up on a request that does not answer, and on one that fails", async () => {
    shell.handle("fetch_http_bytes", () => new Promise(() => {}));
    expect(await fetchLogoForPdf("https://cdn.example/slow", 50)).toBeNull();
    shell.handle("fetch_http_bytes", () => {
      throw "Request failed";
    });
    expect(await fetchLogoForPdf("https://cdn.example/broken")).toBeNull();
  });
});
