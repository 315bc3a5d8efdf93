import { describe, expect, it } from "vitest";
import type { Booking } from "../../../lib";
import { pdfFileNameFor, safePdfFileName } from "./file_names";
import { imageBytesFormat, isWebLink } from "./pdf_format";
import {
  extraInvoiceLink,
  extraInvoiceMessage,
  instagramDmUrl,
  isInstagramHandle,
  smsLink,
} from "./share_texts";

describe("file names", () => {
  it.each([
    ["INV-7.pdf", "INV-7.pdf"],
    ["../x.pdf", "..-x.pdf"],
    ['a/b\\c:d*e?f"g<h>i|j.pdf', "a-b-c-d-e-f-g-h-i-j.pdf"],
    ["tab\there.pdf", "tab-here.pdf"],
    ["", "invoice.pdf"],
    [".", "invoice.pdf"],
    ["..", "invoice.pdf"],
    ["  ", "invoice.pdf"],
  ])("%j is saved as %j", (name, safe) => {
    expect(safePdfFileName(name)).toBe(safe);
  });

  it.each([
    [null, "invoice.pdf"],
    ["  ", "invoice.pdf"],
    ["12", "12.pdf"],
    ["../x", "..-x.pdf"],
  ])("the label %j gives %j", (label, name) => {
    expect(pdfFileNameFor(label)).toBe(name);
  });
});

describe("links", () => {
  it.each([
    ["https://site.example/b/NB-1", "https://site.example/b/NB-1?invoice=e%201"],
    ["https://site.example/b/NB-1?lang=pt", "https://site.example/b/NB-1?lang=pt&invoice=e%201"],
  ])("the invoice link of %s is %s", (page, link) => {
    expect(extraInvoiceLink(page, "e 1").replace("+", "%20")).toBe(link);
  });

  it("encodes the phone number and the message of a text message", () => {
    expect(smsLink("+351 912&body=x", "Hi & bye")).toBe(
      "sms:%2B351%20912%26body%3Dx&body=Hi%20%26%20bye",
    );
  });

  it.each([
    ["http://a.example/x", true],
    ["https://a.example", true],
    ["javascript:alert(1)", false],
    ["file:///etc/passwd", false],
    ["not a url", false],
    [null, false],
  ])("%j is a web link: %j", (value, expected) => {
    expect(isWebLink(value)).toBe(expected);
  });

  it.each([
    ["@maria.santos", true, "https://ig.me/m/maria.santos"],
    ["912000111", false, null],
    ["@", false, null],
  ])("the handle %j", (handle, usable, url) => {
    expect(isInstagramHandle(handle)).toBe(usable);
    expect(instagramDmUrl(handle)).toBe(url);
  });
});

describe("picture formats", () => {
  it.each([
    [[0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0], "PNG"],
    [[0xff, 0xd8, 0xff, 0xe0], "JPEG"],
    [[0x3c, 0x73, 0x76, 0x67], null],
    [[0x89, 0x50, 0x4e, 0x47], null],
    [[], null],
  ])("%j is %j", (bytes, format) => {
    expect(imageBytesFormat(Uint8Array.from(bytes))).toBe(format);
  });
});

it("words a free extra invoice as free", () => {
  const booking = { _id: "b", clientId: { _id: "c", name: "Maria" } } as unknown as Booking;
  const invoice = { id: "e", label: "Reception Raw Files", price: 0, paid: false };
  expect(extraInvoiceMessage(booking, invoice, "https://x.example").split("\n")).toEqual([
    "Hi Maria,",
    "Here's an invoice for reception raw files.",
    "Reception Raw Files: Free.",
    "View & pay: https://x.example",
  ]);
});
