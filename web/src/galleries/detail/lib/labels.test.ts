import { describe, expect, it } from "vitest";
import { capitalizeWords, galleryBreadcrumb, galleryDetailLabels, galleryTitle } from "./labels";

describe("gallery labels", () => {
  it.each([
    [
      { event_title: " Ceremony ", booking_name: "maria — wedding", client_name: "maria santos" },
      { collectionName: "Ceremony", bookingName: "maria — wedding", clientName: "maria santos" },
    ],
    [
      { event_title: "", booking_name: " Wedding ", client_name: "" },
      { collectionName: "Wedding", bookingName: null, clientName: null },
    ],
    [{}, { collectionName: "Gallery", bookingName: null, clientName: null }],
  ])("labels of %j", (source, labels) => {
    expect(galleryDetailLabels(source)).toEqual(labels);
  });

  it("title-cases client and booking and drops a repeated last part", () => {
    const crumb = (source: object) =>
      galleryBreadcrumb(galleryDetailLabels(source)).map((p) =>
        p.emphasised ? `*${p.text}*` : p.text,
      );
    expect(
      crumb({
        event_title: "Ceremony",
        booking_name: "maria — wedding",
        client_name: "maria dos santos",
      }),
    ).toEqual(["Maria Dos Santos", "Maria — Wedding", "*Ceremony*"]);
    expect(crumb({ event_title: "wedding", booking_name: "Wedding", client_name: "ana" })).toEqual([
      "Ana",
      "*Wedding*",
    ]);
  });

  it("keeps other letters as they are", () => {
    expect(capitalizeWords("  mcDonald o'neil  ")).toBe("McDonald O'neil");
  });

  it.each([
    [{ event_title: "Party" }, "Party"],
    [{ client_name: "ana reyes", booking_name: "portraits" }, "Ana Reyes — Portraits"],
    [{}, "Gallery"],
  ])("title of %j is %s", (source, title) => {
    expect(galleryTitle(source)).toBe(title);
  });
});
