import { momentsBanner, seededStart } from "./seed";

describe("starting from what another area hands over", () => {
  const picks = Array.from({ length: 45 }, (_, i) => `p${i}`);

  it("takes the client's 45 picks over two collections, with room for them", () => {
    const start = seededStart(
      {
        bookingId: "b1",
        moments: { status: "submitted", photo_ids: picks, event_ids: ["e1", "e2"], title: "Ours" },
      },
      20,
    );
    expect(start).toMatchObject({
      bookingId: "b1",
      sourceEventIds: ["e1", "e2"],
      lockedSourceEventId: null,
      photoCount: 45,
      maxPages: 20,
      momentsSeed: { count: 45, title: "Ours" },
    });
    expect(start.pickedIds).toHaveLength(45);
    expect(seededStart({ bookingId: "b1", moments: { photo_ids: picks } }, 2).maxPages).toBe(7);
  });

  it.each([
    ["picks without photos", { photo_ids: [], event_ids: ["e1"] }],
    ["no picks record", null],
    ["a record of another shape", "picks"],
  ])("%s seed nothing but the booking", (_, moments) => {
    expect(seededStart({ bookingId: "b1", moments }, 20)).toEqual({
      bookingId: "b1",
      sourceEventIds: [],
      lockedSourceEventId: null,
      photoCount: null,
      maxPages: 20,
      momentsSeed: null,
      pickedIds: [],
    });
  });

  it("locks a collection handed over by a gallery", () => {
    expect(seededStart({ bookingId: "b1", sourceEventId: "e3" }, 20)).toMatchObject({
      sourceEventIds: ["e3"],
      lockedSourceEventId: "e3",
    });
  });

  it.each([
    [1, "Your client's picks · 1 photo, all going in"],
    [45, "Your client's picks · 45 photos, all going in"],
  ])("the banner for %d picks", (count, want) =>
    expect(momentsBanner({ count, title: null })).toBe(want),
  );
});
