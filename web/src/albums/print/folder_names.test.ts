import { describe, expect, it } from "vitest";
import { albumFolderName, exportFolderPath, staleExportFiles } from "./folder_names";

describe("the album's folder name", () => {
  it.each([
    ["  Ada & Ben  ", "Ada & Ben"],
    ['a/b\\c?d%e*f:g|h"i<j>k', "a-b-c-d-e-f-g-h-i-j-k"],
    ["Ada   \t and\n Ben", "Ada and Ben"],
    ["Ada\u0000\u0007\u001b\u007f\u0085Ben", "AdaBen"],
    ["", "album-export"],
    ["   ", "album-export"],
    [".", "album-export"],
    ["..", "album-export"],
    [" ... ", "album-export"],
    ["\u0001..\u0002", "album-export"],
    ["../../etc", "..-..-etc"],
    ["x".repeat(100), "x".repeat(80)],
    // Cut by characters: the 80th is a whole emoji, never half of one.
    [`${"x".repeat(79)}😀😀`, `${"x".repeat(79)}😀`],
  ])("%j → %j", (title, name) => {
    expect(albumFolderName(title)).toBe(name);
  });

  it("stays inside the chosen folder", () => {
    expect(exportFolderPath("/home/ada/Exports/", "..")).toBe("/home/ada/Exports/album-export");
    expect(exportFolderPath("/home/ada/Exports", "Ada/../Ben")).toBe(
      "/home/ada/Exports/Ada-..-Ben",
    );
  });
});

describe("files left from an earlier export", () => {
  it("lists numbered images and PDFs this export did not write, and nothing else", () => {
    const existing = [
      "01-cover-wrap.jpg",
      "02-page-2-front.jpg",
      "63-page-62-back.jpg",
      "notes.txt",
      "print-spec.txt",
      "old-print-ready.pdf",
    ];
    expect(staleExportFiles(existing, ["01-cover-wrap.jpg", "02-page-2-front.jpg"])).toEqual([
      "63-page-62-back.jpg",
      "old-print-ready.pdf",
    ]);
  });
});
