// @vitest-environment node
import { ESLint } from "eslint";
import { fileURLToPath } from "node:url";

// The import rules in eslint.config.js, run on planted imports: an arrow against the area order,
// a reach past an index.ts, and the imports the order allows.
const eslint = new ESLint({ cwd: fileURLToPath(new URL("..", import.meta.url)) });

async function importMessages(file: string, source: string): Promise<string[]> {
  const [result] = await eslint.lintText(`${source}\nexport {};\n`, { filePath: file });
  return result.messages
    .filter((message) => message.ruleId === "no-restricted-imports")
    .map((message) => message.message);
}

async function purityMessages(file: string, source: string): Promise<string[]> {
  const [result] = await eslint.lintText(`${source}\nexport {};\n`, { filePath: file });
  return result.messages
    .filter((message) => message.ruleId === "@typescript-eslint/no-restricted-imports")
    .map((message) => message.message);
}

describe("area order", () => {
  it.each([
    ["src/lib/api/planted.ts", 'import "../../ui";'],
    ["src/ui/planted.ts", 'import "../upload";'],
    ["src/upload/lib/planted.ts", 'import "../../bookings";'],
    ["src/upload/lib/planted.ts", 'import "../../team";'],
    ["src/bookings/lib/planted.ts", 'import "../../galleries";'],
    ["src/galleries/planted.ts", 'import "../money";'],
    ["src/people/screen/planted.tsx", 'import "../../home";'],
    ["src/home/planted.ts", 'import "../app";'],
  ])("refuses %s importing %s", async (file, source) => {
    expect(await importMessages(file, source)).toEqual([
      expect.stringContaining("An area imports only areas below it: lib <- ui <- "),
    ]);
  });

  it.each([
    ["src/ui/planted.ts", 'import "../lib";'],
    ["src/bookings/lib/planted.ts", 'import "../../upload";'],
    ["src/galleries/planted.ts", 'import "../bookings";'],
    ["src/home/planted.ts", 'import "../money";'],
    ["src/app/frame/planted.tsx", 'import "../../home";'],
    ["src/bookings/lib/planted.ts", 'import "./money";'],
  ])("allows %s importing %s", async (file, source) => {
    expect(await importMessages(file, source)).toEqual([]);
  });

  it.each([
    ["src/albums/model/planted.ts", 'import "react";', "no React"],
    ["src/albums/layout/rules/planted.ts", 'import { useState } from "react";', "no React"],
    [
      "src/albums/print/planted.ts",
      'import { saveFilesToFolder } from "../../lib";',
      "only types from lib",
    ],
  ])("keeps %s pure: refuses %s", async (file, source, reason) => {
    expect(await purityMessages(file, source)).toEqual([expect.stringContaining(reason)]);
  });

  it.each([
    ["src/albums/model/planted.ts", 'import type { AlbumSummary } from "../../lib";'],
    ["src/albums/editor/planted.tsx", 'import { useState } from "react";'],
    ["src/albums/viewer/planted.tsx", 'import "../../lib";'],
  ])("lets %s use %s", async (file, source) => {
    expect(await purityMessages(file, source)).toEqual([]);
  });

  it("reaches another area only through its index", async () => {
    expect(
      await importMessages("src/galleries/planted.ts", 'import "../bookings/lib/money";'),
    ).toEqual([expect.stringContaining("Import another area, lib or ui through its index.ts.")]);
  });
});
