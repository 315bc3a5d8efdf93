import { readdirSync } from "node:fs";
import js from "@eslint/js";
import globals from "globals";
import reactHooks from "eslint-plugin-react-hooks";
import tseslint from "typescript-eslint";

// Layers run one way: lib <- ui <- areas <- app. Every folder under src/ is an area (lib and ui
// included) and is reached from outside only through its index.ts; tests may also use the
// `testing` helpers. Relative imports are judged by how many folders they climb, so each file
// depth gets its own patterns.
const SRC = new URL("./src/", import.meta.url);
const areas = readdirSync(SRC, { withFileTypes: true })
  .filter((entry) => entry.isDirectory())
  .map((entry) => entry.name);
const MAX_DEPTH = 6;

function importRules(layer, depth) {
  const leave = depth === 0 ? "\\./" : `(\\.\\./){${depth}}`;
  const patterns = [
    {
      regex: `^${leave}(?![^/]+/(.*/)?testing(/|$))[^./][^/]*/.+`,
      message: "Import another area, lib or ui through its index.ts.",
    },
  ];
  if (layer === "lib") {
    patterns.push({ regex: `^${leave}[^./]`, message: "lib imports nothing outside lib." });
  } else if (layer === "ui") {
    patterns.push({
      regex: `^${leave}(?!lib(/|$))[^./]`,
      message: "The UI kit imports only lib.",
    });
  } else if (layer !== "app" && layer !== "root") {
    patterns.push({ regex: `^${leave}app(/|$)`, message: "Areas do not import the app." });
  }
  return { "no-restricted-imports": ["error", { patterns }] };
}

function layerOf(area) {
  return ["lib", "ui", "app"].includes(area) ? area : "area";
}

const areaBoundaries = [
  { files: ["src/*.{ts,tsx}"], rules: importRules("root", 0) },
  ...areas.flatMap((area) =>
    Array.from({ length: MAX_DEPTH }, (_, index) => ({
      files: [`src/${area}/${"*/".repeat(index)}*.{ts,tsx}`],
      rules: importRules(layerOf(area), index + 1),
    })),
  ),
];

export default tseslint.config(
  { ignores: ["dist", "node_modules"] },
  {
    extends: [js.configs.recommended, ...tseslint.configs.recommended],
    files: ["**/*.{ts,tsx}"],
    languageOptions: { ecmaVersion: 2022, globals: globals.browser },
    plugins: { "react-hooks": reactHooks },
    rules: {
      ...reactHooks.configs.recommended.rules,
      "no-restricted-syntax": [
        "error",
        {
          selector: "JSXAttribute[name.name='dangerouslySetInnerHTML']",
          message: "Render text from clients and the service as text.",
        },
      ],
    },
  },
  ...areaBoundaries,
  // Diagnostics go through lib/log, which keeps secrets out of them. Tests may quiet or watch the
  // console.
  { files: ["src/**/*.{ts,tsx}"], rules: { "no-console": "error" } },
  {
    files: ["src/**/*.test.{ts,tsx}"],
    rules: { "no-console": "off" },
  },
);
