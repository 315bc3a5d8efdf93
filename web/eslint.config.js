import { readdirSync } from "node:fs";
import js from "@eslint/js";
import globals from "globals";
import reactHooks from "eslint-plugin-react-hooks";
import tseslint from "typescript-eslint";

// Layers run one way. Every folder under src/ is an area (lib and ui included) and is reached
// from outside only through its index.ts; tests may also use the `testing` helpers. Areas are
// ranked, and an area imports only areas of a lower rank: lib <- ui <- the upload way and the small
// shared areas <- bookings <- the areas built on bookings <- home <- app. Relative imports are
// judged by how many folders they climb, so each file depth gets its own patterns.
const SRC = new URL("./src/", import.meta.url);
const areas = readdirSync(SRC, { withFileTypes: true })
  .filter((entry) => entry.isDirectory())
  .map((entry) => entry.name);
const MAX_DEPTH = 6;

const AREA_RANKS = {
  lib: 0,
  ui: 1,
  upload: 2,
  team: 2,
  settings: 2,
  notifications: 2,
  albums: 2.5,
  bookings: 3,
  galleries: 4,
  money: 4,
  people: 4,
  timesheet: 4,
  scheduling: 4,
  ratecard: 4,
  studio: 4,
  onboarding: 4,
  photo_albums: 4,
  home: 5,
  app: 6,
};
const AREA_ORDER =
  "lib <- ui <- upload, team, settings, notifications <- albums <- bookings <- galleries, money, people, timesheet, scheduling, ratecard, studio, onboarding, photo_albums <- home <- app";

const unranked = areas.filter((area) => !(area in AREA_RANKS));
if (unranked.length > 0) {
  throw new Error(`Give each area a rank in eslint.config.js: ${unranked.join(", ")}`);
}

// The areas a file of `area` may not import: its own rank and every rank above it.
function areasAtOrAbove(area) {
  return areas.filter((other) => other !== area && AREA_RANKS[other] >= AREA_RANKS[area]);
}

function importRules(area, depth) {
  const leave = depth === 0 ? "\\./" : `(\\.\\./){${depth}}`;
  const patterns = [
    {
      regex: `^${leave}(?![^/]+/(.*/)?testing(/|$))[^./][^/]*/.+`,
      message: "Import another area, lib or ui through its index.ts.",
    },
  ];
  const above = area === "root" ? [] : areasAtOrAbove(area);
  if (above.length > 0) {
    patterns.push({
      regex: `^${leave}(${above.join("|")})(/|$)`,
      message: `An area imports only areas below it: ${AREA_ORDER}.`,
    });
  }
  return { "no-restricted-imports": ["error", { patterns }] };
}

const areaBoundaries = [
  { files: ["src/*.{ts,tsx}"], rules: importRules("root", 0) },
  ...areas.flatMap((area) =>
    Array.from({ length: MAX_DEPTH }, (_, index) => ({
      files: [`src/${area}/${"*/".repeat(index)}*.{ts,tsx}`],
      rules: importRules(area, index + 1),
    })),
  ),
];

// The album model, its layout rules and its print plan are pure logic read by the designer, the
// viewer and the export alike: no React, and nothing from the client core at run time (its
// index brings the shell and the service client). Types of the service's records are fine.
const ALBUM_PURE_LOGIC = ["model", "layout", "print"].map(
  (folder) => `src/albums/${folder}/**/*.{ts,tsx}`,
);
const albumPurity = {
  files: ALBUM_PURE_LOGIC,
  rules: {
    "@typescript-eslint/no-restricted-imports": [
      "error",
      {
        patterns: [
          {
            regex: "^react(-dom)?(/|$)",
            message: "Album model, layout and print code is pure logic: no React.",
          },
          {
            regex: "^(\\.\\./)+lib(/|$)",
            allowTypeImports: true,
            message: "Album model, layout and print code is pure logic: only types from lib.",
          },
        ],
      },
    ],
  },
};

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
  albumPurity,
  // Diagnostics go through lib/log, which keeps secrets out of them. Tests may quiet or watch the
  // console.
  { files: ["src/**/*.{ts,tsx}"], rules: { "no-console": "error" } },
  {
    files: ["src/**/*.test.{ts,tsx}"],
    rules: { "no-console": "off" },
  },
);
