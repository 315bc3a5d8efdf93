import { buildQuery, path } from "./query";

describe("path", () => {
  it.each([
    ["a plain id", "b1", "/bookings/b1/members"],
    ["a slash", "a/b", "/bookings/a%2Fb/members"],
    ["a question mark", "a?x=1", "/bookings/a%3Fx%3D1/members"],
    ["a hash", "a#top", "/bookings/a%23top/members"],
    ["a percent sign", "50%", "/bookings/50%25/members"],
    ["dots inside a name", "a..b", "/bookings/a..b/members"],
    ["a number", 7, "/bookings/7/members"],
  ])("keeps an id with %s in its one segment", (_, id, expected) => {
    expect(path`/bookings/${id}/members`).toBe(expected);
  });

  it("encodes every id of a path on its own", () => {
    expect(path`/bookings/${"a/b"}/members/${"c#d"}`).toBe("/bookings/a%2Fb/members/c%23d");
  });

  // The URL parser drops or climbs these whether encoded or not, so no encoding keeps them.
  it.each(["", ".", ".."])("refuses %j as an id", (id) => {
    expect(() => path`/bookings/${id}/members`).toThrow(`Not an id: "${id}"`);
  });

  it("leaves a query built apart as it is", () => {
    expect(path`/clients/${"c/1"}/bookings` + buildQuery({ limit: 5 })).toBe(
      "/clients/c%2F1/bookings?limit=5",
    );
  });
});
