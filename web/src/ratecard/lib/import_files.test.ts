import { describe, expect, it } from "vitest";
import {
  droppedFileIdentity,
  formatFileSize,
  packageSummaryText,
  rateCardKindHint,
  trimRateCardChoice,
  validateRateCardFiles,
  type RateCardFileInfo,
} from "./import_files";

const MB = 1024 * 1024;
const file = (name: string, type = "image/png", size = 1000): RateCardFileInfo => ({
  name,
  type,
  size,
});
const images = (n: number) => Array.from({ length: n }, (_, i) => file(`slide-${i + 1}.png`));

describe("validateRateCardFiles", () => {
  it.each<[string, RateCardFileInfo[], string | null]>([
    ["no file", [], "Add at least one image or PDF."],
    [
      "21 files, one of them too large",
      [...images(20), file("big.png", "image/png", 21 * MB)],
      "Maximum 20 images per upload.",
    ],
    [
      "a PDF with an image of the wrong type",
      [file("card.heic", "image/heic"), file("card.pdf", "application/pdf")],
      "Use one PDF, or multiple images — not both.",
    ],
    [
      "a wrong type before a large file",
      [file("a.heic", "image/heic"), file("b.png", "image/png", 21 * MB)],
      "Use JPG, PNG, WebP, GIF, or a single PDF.",
    ],
    [
      "a large file",
      [file("big.png", "image/png", 21 * MB)],
      '"big.png" is too large. Maximum size is 20 MB per file.',
    ],
    ["exactly 20 MiB", [file("edge.png", "image/png", 20 * MB)], null],
    ["an extension alone", [file("CARD.JPG", "")], null],
    ["20 images", images(20), null],
  ])("%s", (_, files, error) => {
    expect(validateRateCardFiles(files)).toBe(error);
  });
});

describe("trimRateCardChoice", () => {
  it("keeps only the PDF of three images and a PDF", () => {
    const pdf = file("card.pdf", "application/pdf");
    expect(trimRateCardChoice([...images(3), pdf])).toEqual([pdf]);
  });

  it("keeps the first 20 of 25 images", () => {
    const kept = trimRateCardChoice(images(25));
    expect(kept.map((f) => f.name)).toEqual(images(20).map((f) => f.name));
  });
});

describe("formatFileSize", () => {
  it.each([
    [0, "0 B"],
    [1023, "1023 B"],
    [1024, "1.0 KB"],
    [1536, "1.5 KB"],
    [1048575, "1024.0 KB"],
    [MB, "1.0 MB"],
    [21 * MB, "21.0 MB"],
  ])("%i bytes read %s", (bytes, text) => {
    expect(formatFileSize(bytes)).toBe(text);
  });
});

describe("droppedFileIdentity", () => {
  it.each([
    ["file:///home/me/card.PDF", "/home/me/card.PDF", "card.PDF", "application/pdf"],
    ["/C:/cards/slide.png", "C:/cards/slide.png", "slide.png", "image/png"],
    ["C:\\cards\\slide.jpeg", "C:\\cards\\slide.jpeg", "slide.jpeg", "image/jpeg"],
    ["/home/me/photo.heic", "/home/me/photo.heic", "photo.heic", ""],
    ["/home/me/", "/home/me/", "rate-card", ""],
  ])("%s", (raw, path, name, type) => {
    expect(droppedFileIdentity(raw)).toEqual({ path, name, type });
  });

  it("never labels a file of another type as a JPEG, so the checks refuse it", () => {
    const { name, type } = droppedFileIdentity("/tmp/slide.heic");
    expect(validateRateCardFiles([{ name, type, size: 10 }])).toBe(
      "Use JPG, PNG, WebP, GIF, or a single PDF.",
    );
  });
});

describe("packageSummaryText", () => {
  it.each([
    [
      { isAllDay: true, durationMinutes: 60, includedHeadcount: 4, maxHeadcount: 10 },
      "Full day · 4 included, max 10",
    ],
    [{ durationMinutes: 120, includedHeadcount: 1 }, "2hrs · up to 1 person"],
    [{ includedHeadcount: 6, maxHeadcount: 6 }, "up to 6 people"],
    [{ maxHeadcount: 8 }, "max 8"],
    [{}, null],
  ])("%o", (tier, text) => {
    expect(packageSummaryText(tier)).toBe(text);
  });
});

describe("rateCardKindHint", () => {
  it.each([
    ["studio_rental", "This looks like a studio rental card — spaces become bookable per tier."],
    ["mixed", "This card has both photography packages and studio rentals."],
    ["photography", null],
  ])("%s", (type, hint) => {
    expect(rateCardKindHint(type)).toBe(hint);
  });
});
