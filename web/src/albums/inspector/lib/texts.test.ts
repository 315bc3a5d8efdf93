import { describe, expect, it } from "vitest";
import { editorDocument } from "../../editor/fixtures";
import { aiSignature } from "../../layout";
import type { AlbumSpread } from "../../model";
import {
  deleteSpreadState,
  percentText,
  protectionText,
  signedText,
  suggestionSummary,
  zoomText,
} from "./texts";

const doc = editorDocument(2);
const [front, page] = doc.spreads;
const back = doc.spreads[doc.spreads.length - 1];
const stamped: AlbumSpread = { ...page, origin: "ai", aiSig: aiSignature(page) };

describe("what regenerating does to a spread", () => {
  it.each([
    ["locked", { ...stamped, locked: true }, "Regenerate and AI refinements won't touch it"],
    [
      "built by the user",
      { ...page, origin: "user" as const },
      "You built it, so regenerate already keeps it",
    ],
    [
      "edited since it was laid",
      { ...stamped, backgroundColor: "#000000" },
      "You edited it, so regenerate already keeps it",
    ],
    ["as the AI laid it", stamped, "The AI may replace it when you regenerate"],
  ])("%s", (_name, spread, text) => {
    expect(protectionText(spread)).toBe(text);
  });
});

describe("deleting a spread", () => {
  it.each([
    [
      "a front cover",
      front,
      5,
      { disabled: true, title: "The cover is part of the book and can't be deleted" },
    ],
    [
      "a back cover",
      back,
      5,
      { disabled: true, title: "The back cover is part of the book and can't be deleted" },
    ],
    ["a page spread", page, 5, { disabled: false }],
    ["the album's only spread", page, 1, { disabled: true }],
  ])("%s", (_name, spread, count, state) => {
    expect(deleteSpreadState(spread, count)).toEqual(state);
  });
});

describe("the suggestion summary", () => {
  it.each([
    [
      5,
      3,
      false,
      "5 layouts fit these 3 photos · ranked by heroes, faces, moments and cropping · ↑ ↓ to cycle",
    ],
    [
      3,
      1,
      true,
      "3 layouts fit these 1 photo · ranked by heroes, faces, moments and cropping · tuned to your style · ↑ ↓ to cycle",
    ],
  ])("%s layouts for %s photos, style ready %s", (layouts, photos, ready, text) => {
    expect(suggestionSummary(layouts, photos, ready)).toBe(text);
  });
});

describe("slider values", () => {
  it.each([
    [zoomText(1), "1.00×"],
    [zoomText(1.25), "1.25×"],
    [signedText(12), "+12"],
    [signedText(0), "0"],
    [signedText(-40), "-40"],
    [percentText(0.455), "46%"],
    [percentText(1), "100%"],
  ])("%s reads %s", (shown, text) => {
    expect(shown).toBe(text);
  });
});
