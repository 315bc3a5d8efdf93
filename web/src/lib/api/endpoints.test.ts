// What the endpoint functions do beyond passing a request through: answers they reshape,
// failures they turn into values, batching, time-outs and request options.
import { jsonResponse, textResponse, type FakeFetch } from "../testing/fake_fetch";
import { signInForTest, type SignedIn } from "../testing/signed_in";
import { REQUEST_TIMED_OUT_TEXT } from "../api_client";
import {
  declineInvite,
  deleteEventFile,
  deleteMembershipExpense,
  extractRateCard,
  getAlbumDownloadUrls,
  getAlbumVersion,
  getBooking,
  getBookingAlbum,
  getUnreadNotificationCount,
  listAlbumPhotos,
  listInquiries,
  listLeads,
  listMembershipEvents,
  loadSelectionOrPlaceholder,
  pauseIntegration,
  publishBooking,
  recordAlbumOutcome,
  reviewAlbum,
  summarizeAlbumProofing,
  updateRateCardShare,
} from "./index";

const ALBUM = "/bookings/b1/albums/a1";

let page: SignedIn;
let service: FakeFetch;

beforeEach(async () => {
  page = await signInForTest();
  service = page.service;
});

afterEach(() => {
  vi.useRealTimers();
  page.restore();
});

describe("getBookingAlbum", () => {
  it.each([
    ["a 404 without a body", textResponse(404, "")],
    ["a 404 with a message", jsonResponse(404, { error: "Album not found" })],
    [
      "any failure saying there is no album draft",
      jsonResponse(500, { error: "NO ALBUM DRAFT yet" }),
    ],
  ])("gives null for %s", async (_, answer) => {
    service.on("GET", ALBUM, () => answer);
    await expect(getBookingAlbum("b1", "a1")).resolves.toBeNull();
  });

  it("passes other failures on", async () => {
    service.on("GET", ALBUM, () => jsonResponse(500, { error: "Disk full" }));
    await expect(getBookingAlbum("b1", "a1")).rejects.toMatchObject({
      status: 500,
      message: "Disk full",
    });
  });
});

describe("getAlbumDownloadUrls", () => {
  const urlsFor = (body: { storage_keys?: string[]; photo_ids?: string[] }) => ({
    booking_id: "b1",
    urls: [...(body.storage_keys ?? []), ...(body.photo_ids ?? [])].map((k) => ({
      storage_key: k,
      presigned_url: `https://s/${k}`,
    })),
    ...(body.storage_keys?.includes("bad") ? { rejected_keys: ["bad"] } : {}),
  });

  beforeEach(() => {
    service.on("POST", `${ALBUM}/download-urls`, (r) =>
      jsonResponse(200, urlsFor(r.body as never)),
    );
  });

  it("asks for nothing when every key is blank", async () => {
    await expect(getAlbumDownloadUrls("b1", "a1", ["", "  "], [" "])).resolves.toEqual({
      booking_id: "b1",
      urls: [],
    });
    expect(service.requests).toHaveLength(0);
  });

  it("sends up to 100 keys as one request with both lists", async () => {
    const keys = Array.from({ length: 100 }, (_, i) => `k${i}`);
    await getAlbumDownloadUrls("b1", "a1", keys);
    expect(service.requests.map((r) => r.body)).toEqual([{ storage_keys: keys, photo_ids: [] }]);
  });

  it("sends keys and photo ids as separate requests, joined in order", async () => {
    const keys = Array.from({ length: 100 }, (_, i) => `k${i}`);
    const answer = await getAlbumDownloadUrls("b1", "a1", ["bad", ...keys.slice(1)], ["p1"]);
    expect(service.requests.map((r) => r.body)).toEqual([
      { storage_keys: ["bad", ...keys.slice(1)] },
      { photo_ids: ["p1"] },
    ]);
    expect(answer.urls.map((u) => u.storage_key)).toEqual(["bad", ...keys.slice(1), "p1"]);
    expect(answer.rejected_keys).toEqual(["bad"]);
  });

  it("fails as a whole when one batch fails", async () => {
    service.on("POST", `${ALBUM}/download-urls`, (r) =>
      (r.body as { photo_ids?: string[] }).photo_ids
        ? jsonResponse(500, { error: "Storage unavailable" })
        : jsonResponse(200, urlsFor(r.body as never)),
    );
    await expect(getAlbumDownloadUrls("b1", "a1", ["k1"], ["p1"])).rejects.toThrow(
      "Storage unavailable",
    );
  });
});

describe("listAlbumPhotos", () => {
  const photos = [{ photo_id: "p1" }, { photo_id: "p2", file_type: "proofs" }];

  it.each([
    ["selection", `${ALBUM}/photos`, ["selection", "proofs"]],
    ["edited", `${ALBUM}/photos?file_type=edited`, ["edited", "proofs"]],
    ["all", `${ALBUM}/photos?file_type=all`, [undefined, "proofs"]],
  ])("asks for %s photos and fills in the kind", async (kind, path, kinds) => {
    service.on("GET", `${ALBUM}/photos`, () => jsonResponse(200, { photos }));
    const answer = await listAlbumPhotos("b1", "a1", kind);
    expect(service.requests[0].path).toBe(path);
    expect(answer.photos.map((p) => p.file_type)).toEqual(kinds);
  });
});

describe("answers read leniently", () => {
  it.each([
    ["a list", [{ _id: "i1" }], ["i1"]],
    ["an envelope", { inquiries: [{ _id: "i2" }] }, ["i2"]],
    ["another shape", { inquiries: "none" }, []],
  ])("listInquiries reads %s", async (_, body, ids) => {
    service.on("GET", "/inquiries", () => jsonResponse(200, body));
    expect((await listInquiries()).map((i) => i._id)).toEqual(ids);
  });

  it("reads a failed inquiries request as an empty inbox", async () => {
    service.on("GET", "/inquiries", () => jsonResponse(500, { error: "down" }));
    await expect(listInquiries()).resolves.toEqual([]);
  });

  it("counts 0 unread without a count, and no leads without a list", async () => {
    service.on("GET", "/notifications/unread-count", () => jsonResponse(200, {}));
    service.on("GET", "/leads", () => jsonResponse(200, { leads: [] }));
    await expect(getUnreadNotificationCount()).resolves.toBe(0);
    await expect(listLeads()).resolves.toEqual([]);
  });

  it("pages a studio's galleries sent as a plain list", async () => {
    const groups = ["a", "b", "c"].map((id) => ({ booking: { id, name: id }, events: [] }));
    service.on("GET", "/team-members/memberships/m1/events", () => jsonResponse(200, groups));
    const result = await listMembershipEvents("m1", { skip: 2, limit: 2 });
    expect(service.requests[0].path).toBe("/team-members/memberships/m1/events?limit=2&skip=2");
    expect(result).toMatchObject({ total: 3, has_more: false });
    expect(result.items.map((g) => g.booking.id)).toEqual(["c"]);
  });

  it("throws a gallery failure other than not found", async () => {
    service.on("GET", "/selections/e1", () => jsonResponse(500, { error: "down" }));
    await expect(loadSelectionOrPlaceholder("e1")).rejects.toThrow("down");
  });
});

describe("ids in request paths", () => {
  // Each id holds what would otherwise end its segment, start a query or a fragment.
  const odd = ["a/b", "c?d", "e#f"];
  const calls: [string, (ids: string[]) => Promise<unknown>, string, string][] = [
    ["getBooking", ([a]) => getBooking(a), "GET", "/bookings/a%2Fb"],
    ["declineInvite", ([a]) => declineInvite(a), "POST", "/team-members/invites/a%2Fb/decline"],
    [
      "deleteEventFile",
      ([a, b, c]) => deleteEventFile(a, b, c),
      "DELETE",
      "/bookings/a%2Fb/events/c%3Fd/files/e%23f",
    ],
    [
      "deleteMembershipExpense",
      ([a, b]) => deleteMembershipExpense(a, b),
      "DELETE",
      "/team-members/memberships/a%2Fb/expenses/c%3Fd",
    ],
    [
      "getAlbumVersion",
      ([a, b, c]) => getAlbumVersion(a, b, c),
      "GET",
      "/bookings/a%2Fb/albums/c%3Fd/versions/e%23f",
    ],
  ];

  it.each(calls)("%s sends each id as one segment", async (_, call, method, expected) => {
    service.on(method, expected, () => jsonResponse(200, {}));
    await call(odd).catch(() => undefined);
    expect(service.requests.map((r) => `${r.method} ${r.path}`)).toEqual([`${method} ${expected}`]);
  });

  it.each(calls)("%s refuses a '..' id without sending anything", async (_, call) => {
    await expect(call(["..", "..", ".."])).rejects.toThrow('Not an id: ".."');
    expect(service.requests).toEqual([]);
  });
});

describe("request options", () => {
  it("encodes identifiers that may hold a slash, and sets the pause request's content type", async () => {
    service.on("PATCH", "/me/rate-card-shares/rc%2F2027", () => jsonResponse(200, {}));
    service.on("PATCH", "/integrations/web%2Fform/pause", () =>
      jsonResponse(200, { channels: [] }),
    );
    await updateRateCardShare("rc/2027", true);
    await pauseIntegration("web/form", false);
    expect(service.requests.map((r) => r.path)).toEqual([
      "/me/rate-card-shares/rc%2F2027",
      "/integrations/web%2Fform/pause",
    ]);
    expect(service.requests[1].headers.get("Content-Type")).toBe("application/json");
  });

  it("sends the export outcome so that it survives the window closing", async () => {
    const fetch = vi.mocked(globalThis.fetch);
    service.on("POST", `${ALBUM}/outcome`, () => jsonResponse(200, {}));
    await recordAlbumOutcome("b1", "a1");
    expect(fetch.mock.calls[0][1]).toMatchObject({ keepalive: true });
  });

  it.each([
    ["summarizeAlbumProofing", summarizeAlbumProofing, "proofing/summary", 120_000],
    ["reviewAlbum", reviewAlbum, "review", 180_000],
  ])("%s gives up after %s", async (_, call, path, timeoutMs) => {
    vi.useFakeTimers();
    service.on("POST", `${ALBUM}/${path}`, () => new Promise<Response>(() => {}));
    const result = call("b1", "a1");
    const outcome = result.then(
      () => "answered",
      (error: Error) => error.message,
    );
    await vi.advanceTimersByTimeAsync(timeoutMs - 1);
    expect(service.requests).toHaveLength(1);
    let settled = false;
    void outcome.then(() => (settled = true));
    await Promise.resolve();
    expect(settled).toBe(false);
    await vi.advanceTimersByTimeAsync(1);
    await expect(outcome).resolves.toBe(REQUEST_TIMED_OUT_TEXT);
  });

  it("publishes without the platform headers and shows the service's refusal", async () => {
    service.on("POST", "/bookings/b1/publish", () =>
      jsonResponse(400, { message: "Add photos first", error: "bad" }),
    );
    await expect(publishBooking("b1")).rejects.toThrow(/^Add photos first$/);
    expect(service.requests[0].headers.has("X-App-Platform")).toBe(false);
    service.on("POST", "/bookings/b1/publish", () => textResponse(502, "gateway"));
    await expect(publishBooking("b1")).rejects.toThrow(/^API error 502: gateway$/);
  });

  it("refuses a rate-card import without files before any request", async () => {
    await expect(extractRateCard([])).rejects.toThrow("No file to upload");
    expect(service.requests).toHaveLength(0);
  });
});
