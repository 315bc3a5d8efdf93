import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { readdirSync } from "node:fs";
import { join } from "node:path";
import { launchApp, type RunningApp } from "../src/app.ts";
import { INVOKE } from "../src/page.ts";

// A print-ready PDF of a 30-spread, 12-inch album made in the real window: sides encoded by the
// web view's own JPEG encoder, staged through write_binary_file, and bound by the shell.
describe("a print-ready album PDF", () => {
  let app: RunningApp;
  before(async () => {
    app = await launchApp();
  });
  after(async () => {
    await app?.close();
  });

  it("has the wrap and 60 square pages at 300 ppi, each JPEG as the window encoded it", async () => {
    const folder = join(app.home, "Exports", "Ada & Ben");
    const pdf = join(folder, "Ada & Ben-print-ready.pdf");
    // Each side a flat colour of its own, so the pages can be told apart after rendering.
    const sides = [{ w: 7350, h: 3600, widthIn: 24.5, heightIn: 12 }];
    for (let i = 0; i < 60; i++)
      sides.push({ w: 3600, h: 3600, widthIn: 12, heightIn: 12 });
    const types: string[] = [];
    const heads: number[][] = [];
    for (const [i, side] of sides.entries()) {
      const staged = `${pdf}.side-${String(i + 1).padStart(4, "0")}.jpg.part`;
      const colour = `rgb(${i * 4}, ${255 - i * 4}, 128)`;
      const encoded = await app.session.evaluate<{
        type: string;
        head: number[];
      }>(
        `(async () => { ${INVOKE}
           const [w, h, colour, staged] = args;
           const canvas = document.createElement("canvas");
           canvas.width = w;
           canvas.height = h;
           const context = canvas.getContext("2d");
           context.fillStyle = colour;
           context.fillRect(0, 0, w, h);
           const blob = await new Promise((resolve) => canvas.toBlob(resolve, "image/jpeg", 0.97));
           canvas.width = 0;
           canvas.height = 0;
           const bytes = new Uint8Array(await blob.arrayBuffer());
           await invoke("write_binary_file", { path: staged, data: bytes });
           return { type: blob.type, head: [...bytes.subarray(0, 3)] };
         })()`,
        side.w,
        side.h,
        colour,
        staged,
      );
      types.push(encoded.type);
      heads.push(encoded.head);
    }
    await app.session.evaluate(
      `(async () => { ${INVOKE} await invoke("write_pdf_from_jpegs", { path: args[0], pages: args[1] }); })()`,
      pdf,
      sides.map(({ widthIn, heightIn }) => ({ widthIn, heightIn })),
    );
    const answer = { types, heads };
    assert.ok(
      answer.types.every((type) => type === "image/jpeg"),
      answer.types.join(),
    );
    assert.ok(answer.heads.every((head) => head.join() === "255,216,255"));
    assert.deepEqual(readdirSync(folder), ["Ada & Ben-print-ready.pdf"]);

    const info = execFileSync("pdfinfo", ["-f", "1", "-l", "61", pdf], {
      encoding: "utf8",
    });
    const sizes = [
      ...info.matchAll(/Page\s+\d+ size:\s+([\d.]+) x ([\d.]+) pts/g),
    ].map((match) => `${match[1]}x${match[2]}`);
    assert.equal(sizes.length, 61);
    assert.equal(sizes[0], "1764x864");
    assert.ok(
      sizes.slice(1).every((size) => size === "864x864"),
      sizes.join(),
    );

    const list = execFileSync("pdfimages", ["-list", pdf], {
      encoding: "utf8",
    });
    const rows = list.split("\n").filter((line) => /\bimage\b/.test(line));
    assert.equal(rows.length, 61);
    for (const row of rows) {
      const fields = row.trim().split(/\s+/);
      // page num type width height color comp bpc enc interp object ID x-ppi y-ppi …
      assert.equal(fields[8], "jpeg", row);
      assert.equal(fields[12], "300", row);
      assert.equal(fields[13], "300", row);
    }

    // The 31st page (side 30) at low resolution: its colour at the centre.
    const ppm = execFileSync("pdftoppm", [
      "-r",
      "20",
      "-f",
      "31",
      "-l",
      "31",
      pdf,
    ]);
    const header = ppm.subarray(0, 20).toString("latin1").split(/\s+/);
    const [width, height] = [Number(header[1]), Number(header[2])];
    const start = ppm.length - width * height * 3;
    const centre =
      start + (Math.floor(height / 2) * width + Math.floor(width / 2)) * 3;
    const [r, g, b] = ppm.subarray(centre, centre + 3);
    for (const [got, want] of [
      [r, 120],
      [g, 135],
      [b, 128],
    ]) {
      assert.ok(Math.abs(got - want) <= 3, `centre ${r},${g},${b}`);
    }
  });
});
