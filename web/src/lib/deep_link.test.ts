import { firstDeepLink, parseAuthDeepLink } from "./deep_link";

describe("parseAuthDeepLink", () => {
  it.each([
    [
      "both tokens",
      "nobra://auth?token=A&refresh_token=R",
      { type: "tokens", tokens: { token: "A", refreshToken: "R" } },
    ],
    [
      "both tokens on the invite host",
      "nobra://invite?token=A&refresh_token=R",
      { type: "tokens", tokens: { token: "A", refreshToken: "R" } },
    ],
    ["code only", "nobra://auth/callback?code=C1", { type: "code", code: "C1" }],
    ["invite host", "nobra://invite?token=T", { type: "invite", token: "T" }],
    ["invite path", "nobra:///invite/?token=T", { type: "invite", token: "T" }],
    ["invite without token", "nobra://invite", null],
    ["token alone on another host", "nobra://auth?token=T", null],
    ["empty code", "nobra://auth?code=", null],
    ["no known keys", "nobra://auth?foo=1", null],
    ["not a URL", "not a url", null],
  ])("%s", (_label, text, expected) => {
    expect(parseAuthDeepLink(text)).toEqual(expected);
  });

  it.each([
    [["a", "b"], "a"],
    ["a", "a"],
    [[], null],
    [null, null],
    [[5], null],
  ])("first link of %j is %j", (payload, expected) => {
    expect(firstDeepLink(payload)).toBe(expected);
  });
});
