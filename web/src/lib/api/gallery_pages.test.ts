import { IMAGE_CDN_BASE } from "../config";
import { isNotFoundError, placeholderSelection, selectionPage } from "./gallery_pages";

const group = (name: string, client: string, events: string[] = []) => ({
  booking: { id: name, name, client_name: client, booking_code: `C-${name}` },
  events: events.map((e) => ({ id: e, name: e })),
});

describe("selectionPage", () => {
  const three = [group("a", "Maria"), group("b", "Lena", ["Party"]), group("c", "Tom")];

  it.each([
    ["a page past the middle", { skip: 2, limit: 2 }, ["c"], 3, false],
    ["the first page", { limit: 2 }, ["a", "b"], 3, true],
    ["no limit", {}, ["a", "b", "c"], 3, false],
    ["a search in another letter case", { search: "  MARIA " }, ["a"], 1, false],
    ["a search of blanks", { search: "   " }, ["a", "b", "c"], 3, false],
    ["a search by collection name", { search: "party" }, ["b"], 1, false],
  ])("pages a list answer locally: %s", (_, query, names, total, hasMore) => {
    const page = selectionPage(three, query);
    expect(page.items.map((g) => g.booking.name)).toEqual(names);
    expect(page.total).toBe(total);
    expect(page.has_more).toBe(hasMore);
  });

  it("takes an object answer as it is, filling what is missing", () => {
    const page = selectionPage({ items: [group("a", "Maria"), group("b", "Lena")] }, {});
    expect(page).toMatchObject({ total: 2, has_more: false });
    expect(selectionPage(null, {})).toEqual({ total: 0, has_more: false, items: [] });
  });

  it("resolves client avatars and keeps the booking's other fields", () => {
    const [item] = selectionPage(
      { items: [{ booking: { id: "a", client_avatar_url: "/clients/a.jpg" }, events: null }] },
      {},
    ).items;
    expect(item.booking).toEqual({ id: "a", client_avatar_url: `${IMAGE_CDN_BASE}/clients/a.jpg` });
    expect(item.events).toEqual([]);
  });
});

describe("placeholder galleries", () => {
  it("is an empty new gallery with the names given", () => {
    expect(
      placeholderSelection("event-1", { bookingId: "b-1", clientName: "Maria" }),
    ).toMatchObject({
      _id: "event-1",
      booking_id: "b-1",
      client_name: "Maria",
      booking_name: "",
      booking_code: "",
      selection_status: "new",
      selection_limit: 0,
      selection_locked: false,
      total_photos: 0,
      files: [],
    });
    expect(placeholderSelection("event-2").booking_id).toBeNull();
  });

  it.each([
    [new Error("API error 404"), true],
    [new Error("Gallery NOT FOUND"), true],
    [new Error("API error 500: boom"), false],
    ["not found", true],
  ])("isNotFoundError(%s) is %j", (error, expected) => {
    expect(isNotFoundError(error)).toBe(expected);
  });
});
