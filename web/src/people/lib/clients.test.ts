import { describe, expect, it } from "vitest";
import type { Booking, Client } from "../../lib";
import {
  clientContactLine,
  clientEditBody,
  clientStatsFromBookings,
  clientsCountLine,
  filterClients,
  mergeClientLists,
  prepareClientSearch,
  SEARCH_SLICE_MS,
  withClientReplaced,
} from "./clients";

const maria = { _id: "c1", name: "Maria", email: "m@x.test", phone: "1", channel: "instagram" };

describe("clients derived from bookings", () => {
  it("sums money per client, skipping cancelled and shared bookings; contact from the first", () => {
    const bookings: Booking[] = [
      { clientId: maria, status: "cancelled", amountPaid: 100, totalAmount: 300 },
      {
        clientId: { ...maria, name: "Later Name", email: "later@x.test" },
        status: "active",
        amountPaid: 50,
        totalAmount: 200,
      },
      { clientId: maria, status: "active", amountPaid: 500, totalAmount: 400 },
      { clientId: maria, status: "active", amountPaid: 10, totalAmount: 50, isShared: true },
      { clientId: maria, status: "active", amountPaid: 10, totalAmount: 50, is_shared: true },
    ];
    expect(clientStatsFromBookings(bookings)).toEqual([
      {
        _id: "c1",
        name: "Maria",
        email: "m@x.test",
        phone: "1",
        channel: "instagram",
        avatarUrl: null,
        totalRevenue: 550,
        outstanding: 150,
        isShared: false,
      },
    ]);
  });

  it("reads an id-only client with its name from the booking, and skips nameless ones", () => {
    const bookings: Booking[] = [
      { clientId: "c2", client_name: "Zoe", client_avatar_url: "z.jpg", amountPaid: -5 },
      { clientId: "c3" },
      { clientId: null, client_name: "Nobody" },
      { clientId: "c4", clientName: "Abe", totalAmount: 80 },
    ];
    const derived = clientStatsFromBookings(bookings);
    expect(derived.map((c) => [c._id, c.email, c.phone, c.channel, c.avatarUrl])).toEqual([
      ["c4", null, null, null, null],
      ["c2", null, null, null, "z.jpg"],
    ]);
    expect(derived[0]).toMatchObject({ totalRevenue: 0, outstanding: 80 });
  });
});

describe("merging service clients with derived ones", () => {
  const derived: Client[] = [
    { _id: "a", name: "Ana", totalRevenue: 500, outstanding: 40, channel: "website" },
    { _id: "only-derived", name: "Bea", totalRevenue: 1, outstanding: 0 },
  ];
  it.each([
    [0, 0, 500, 40],
    [200, 10, 200, 10],
    [undefined, undefined, 500, 40],
    [-3, 0, 500, 40],
  ])(
    "service revenue %s / outstanding %s shows %s / %s",
    (revenue, owed, shownRevenue, shownOwed) => {
      const service: Client[] = [
        { _id: "a", name: "Ana S.", email: "a@x.test", totalRevenue: revenue, outstanding: owed },
        { _id: "svc", name: "Carl" },
      ];
      const merged = mergeClientLists(service, derived);
      expect(merged.map((c) => c._id)).toEqual(["a", "only-derived", "svc"]);
      expect(merged[0]).toMatchObject({
        name: "Ana S.",
        email: "a@x.test",
        channel: "website",
        totalRevenue: shownRevenue,
        outstanding: shownOwed,
      });
      expect(merged[2]).toEqual({ _id: "svc", name: "Carl" });
    },
  );

  it("sorts by name the way people read it", () => {
    const merged = mergeClientLists(
      [
        { _id: "1", name: "émile" },
        { _id: "2", name: "Zed" },
        { _id: "3", name: "adam" },
      ],
      [],
    );
    expect(merged.map((c) => c.name)).toEqual(["adam", "émile", "Zed"]);
  });
});

describe("search and labels", () => {
  const clients: Client[] = [
    { _id: "1", name: "Rui", email: "banana@x.test" },
    { _id: "2", name: "Ana Lopes" },
    { _id: "3", name: "Tom", phone: "+351 999", instagramHandle: "tom.photos" },
  ];
  it.each([
    ["ana", ["1", "2"]],
    ["  ANA ", ["1", "2"]],
    ["999", ["3"]],
    ["photos", ["3"]],
    ["", ["1", "2", "3"]],
    ["nobody", []],
  ])("%j finds %j", (query, ids) => {
    expect(filterClients(clients, query).map((c) => c._id)).toEqual(ids);
  });

  it.each<[Partial<Client>, string]>([
    [{ email: " a@x.test ", phone: "123" }, "a@x.test · 123"],
    [{ email: "", phone: "123" }, "123"],
    [{ instagramHandle: "@handle" }, "@handle"],
    [{ instagramHandle: "handle", email: "  " }, "@handle"],
    [{}, "No contact info"],
  ])("contact line of %j is %j", (client, line) => {
    expect(clientContactLine({ name: "X", ...client })).toBe(line);
  });

  it("builds the edit body with blanks as null and one @ removed", () => {
    expect(
      clientEditBody({ name: " Ana ", email: " ", phone: " 12 ", instagramHandle: " @@ana " }),
    ).toEqual({ name: "Ana", email: null, phone: "12", instagramHandle: "@ana" });
    expect(
      clientEditBody({ name: "Ana", email: "", phone: "", instagramHandle: "@" }).instagramHandle,
    ).toBeNull();
  });

  it("replaces a client in place or puts it first", () => {
    const list: Client[] = [
      { _id: "1", name: "A" },
      { _id: "2", name: "B" },
    ];
    expect(withClientReplaced(list, { _id: "2", name: "B2" }).map((c) => c.name)).toEqual([
      "A",
      "B2",
    ]);
    expect(withClientReplaced(list, { _id: "3", name: "C" }).map((c) => c._id)).toEqual([
      "3",
      "1",
      "2",
    ]);
  });

  it.each([
    [{ loading: true, shown: 0, searching: false }, "Loading…"],
    [{ loading: true, shown: 2, searching: false }, "2 clients"],
    [{ loading: false, shown: 1, searching: false }, "1 client"],
    [{ loading: false, shown: 0, searching: false }, "No clients"],
    [{ loading: false, shown: 0, searching: true }, "No matches"],
    [{ loading: false, shown: 3, searching: true }, "3 found"],
  ])("count line %j", (state, line) => {
    expect(clientsCountLine(state)).toBe(line);
  });
});

describe("search texts prepared ahead of the first keystroke", () => {
  /** Clients whose name reads are counted, so a search that builds a text shows up. */
  function countedClients(count: number) {
    const reads = { count: 0 };
    const clients = Array.from({ length: count }, (_, i) => {
      const client: Client = { _id: `c${i}`, email: `p${i}@x.test` };
      Object.defineProperty(client, "name", {
        enumerable: true,
        get: () => {
          reads.count += 1;
          return `Person ${i}`;
        },
      });
      return client;
    });
    return { clients, reads };
  }

  /** Runs the slices one by one; each record built costs 0.01 ms on the fake clock. */
  function runSlices(clients: Client[], reads: { count: number }, stopAfter = Infinity) {
    const queue: (() => void)[] = [];
    const builtPerSlice: number[] = [];
    const stop = prepareClientSearch(
      clients,
      (next) => queue.push(next),
      () => reads.count * 0.01,
    );
    while (queue.length > 0 && builtPerSlice.length < stopAfter) {
      const before = reads.count;
      queue.shift()?.();
      builtPerSlice.push(reads.count - before);
    }
    return { builtPerSlice, stop, queue };
  }

  it("builds every text in slices of bounded time, and a search then builds none", () => {
    const { clients, reads } = countedClients(5000);
    const { builtPerSlice } = runSlices(clients, reads);
    expect(builtPerSlice.reduce((a, b) => a + b, 0)).toBe(5000);
    expect(builtPerSlice.length).toBeGreaterThan(5);
    // A slice ends at the first clock check past its budget (checks come every 64 records).
    const budget = SEARCH_SLICE_MS / 0.01 + 64;
    expect(Math.max(...builtPerSlice)).toBeLessThanOrEqual(budget);
    const readsBefore = reads.count;
    expect(filterClients(clients, "person 4999").map((c) => c._id)).toEqual(["c4999"]);
    expect(reads.count).toBe(readsBefore);
  });

  it("stops when asked, leaving the rest to the first search", () => {
    const { clients, reads } = countedClients(5000);
    const { builtPerSlice, stop, queue } = runSlices(clients, reads, 1);
    stop();
    while (queue.length > 0) queue.shift()?.();
    expect(reads.count).toBe(builtPerSlice[0]);
    expect(filterClients(clients, "person 4999")).toHaveLength(1);
  });
});
