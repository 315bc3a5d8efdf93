import { describe, expect, it } from "vitest";
import type { Selection } from "../../lib";
import {
  deliveredGalleryEvents,
  matchingGalleries,
  portfolioCandidates,
  toggledChoice,
} from "./gallery_candidates";

describe("the gallery picker's galleries", () => {
  const groups = [
    {
      booking: { name: "Maria & Jon" },
      events: [
        { id: "e1", name: "Ceremony", status: "delivered", total_photos: 40 },
        { id: "e2", name: "", status: "edited", total_photos: 3 },
        { id: "e3", name: "Prep", status: "pending", total_photos: 9 },
      ],
    },
    { booking: { name: "Lena" }, events: [{ id: "e4", name: "Portraits", status: "delivered" }] },
  ];

  it("keeps delivered and edited galleries in the groups' order", () => {
    expect(deliveredGalleryEvents(groups)).toEqual([
      { eventId: "e1", eventTitle: "Ceremony", bookingName: "Maria & Jon", photoCount: 40 },
      { eventId: "e2", eventTitle: "Untitled", bookingName: "Maria & Jon", photoCount: 3 },
      { eventId: "e4", eventTitle: "Portraits", bookingName: "Lena", photoCount: 0 },
    ]);
  });

  it.each([
    ["  CEREMONY ", ["e1"]],
    ["lena", ["e4"]],
    ["", ["e1", "e2", "e4"]],
    ["nothing", []],
  ])("finds %j", (search, ids) => {
    const found = matchingGalleries(deliveredGalleryEvents(groups), search);
    expect(found.map((g) => g.eventId)).toEqual(ids);
  });
});

describe("the photos and videos a gallery offers", () => {
  const gallery = (files: unknown[], edited: unknown[] = []) =>
    ({ files, edited_files: edited }) as unknown as Selection;

  it("offers the originals when nothing was edited, and ready videos only", () => {
    const offered = portfolioCandidates(
      gallery([
        { file_name: "a.jpg", storage_key: "k/a.jpg" },
        {
          file_name: "b.mp4",
          stream_uid: "s-ready",
          stream_status: "ready",
          stream_mp4_ready: true,
        },
        { file_name: "c.mp4", stream_uid: "s-wait", stream_status: "processing" },
        { file_name: "d.jpg" },
      ]),
    );
    expect(offered.map((c) => [c.key, c.item.mediaType])).toEqual([
      ["k/a.jpg", "image"],
      ["s-ready", "video"],
    ]);
    expect(offered[1].item).toMatchObject({
      streamUid: "s-ready",
      streamMp4Ready: true,
      sortOrder: 0,
    });
  });

  it("offers the edited files when there are any", () => {
    const offered = portfolioCandidates(
      gallery(
        [{ file_name: "a.jpg", storage_key: "k/a.jpg" }],
        [{ file_name: "a_edit.jpg", storage_key: "k/a_edit.jpg" }],
      ),
    );
    expect(offered.map((c) => c.key)).toEqual(["k/a_edit.jpg"]);
  });

  it("lets a second tile in only while slots remain", () => {
    expect(toggledChoice(["a"], "b", 1)).toEqual(["a"]);
    expect(toggledChoice(["a"], "b", 2)).toEqual(["a", "b"]);
    expect(toggledChoice(["a", "b"], "a", 2)).toEqual(["b"]);
  });
});
