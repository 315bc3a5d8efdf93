import { makeToken } from "./testing/fake_fetch";
import { decodeTokenPayload, displayNameFromPayload, isTokenExpired } from "./token_payload";

const now = Date.UTC(2025, 5, 1, 12, 0, 0);
const expIn = (seconds: number) => makeToken({ exp: now / 1000 + seconds });

describe("isTokenExpired", () => {
  it.each([
    ["an hour left", expIn(3600), false],
    ["31 s left", expIn(31), false],
    ["exactly 30 s left", expIn(30), false],
    ["29 s left (inside the refresh margin)", expIn(29), true],
    ["expired 10 s ago", expIn(-10), true],
    ["expired 31 s ago", expIn(-31), true],
    ["no second segment", "nodots", true],
    ["payload not JSON", "a.bm90IGpzb24.c", true],
    ["payload not base64", "a.%%%.c", true],
    ["exp missing", makeToken({ name: "x" }), true],
    ["exp a string", makeToken({ exp: String(now / 1000 + 3600) }), true],
  ])("%s → %s", (_label, token, expected) => {
    expect(isTokenExpired(token, now)).toBe(expected);
  });
});

describe("token payload", () => {
  it("reads a payload that needs the base64url characters - and _", () => {
    // "?>" and "~~~" encode to base64 with "/" and "+", which base64url writes as "_" and "-".
    const token = makeToken({ exp: now / 1000 + 60, name: "Ana ?>~~~ Studio" });
    expect(token.split(".")[1]).toMatch(/[-_]/);
    expect(decodeTokenPayload(token)?.name).toBe("Ana ?>~~~ Studio");
    expect(isTokenExpired(token, now)).toBe(false);
  });

  it("reads names written in UTF-8", () => {
    expect(displayNameFromPayload(decodeTokenPayload(makeToken({ name: "Zoë Łódź" })))).toBe(
      "Zoë Łódź",
    );
  });

  it.each([
    ["name trimmed", { name: "  Ana  ", studio: "S" }, "Ana"],
    ["studio without name", { studio: " North Light " }, "North Light"],
    ["blank name falls to the e-mail", { name: "  ", email: "ana@x.test" }, "ana"],
    ["e-mail only", { email: " ana.b@x.test" }, "ana.b"],
    ["e-mail without @", { email: "ana" }, null],
    ["nothing", {}, null],
    ["name not a text", { name: 5, email: "b@x" }, "b"],
  ])("display name: %s", (_label, payload, expected) => {
    expect(displayNameFromPayload(payload)).toBe(expected);
  });
});
