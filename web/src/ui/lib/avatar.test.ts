import { avatarTone, AVATAR_TONES, initials, initialsBy, leadingInitials } from "./avatar";

describe("initials", () => {
  it.each([
    ["", "?"],
    ["   ", "?"],
    ["jo", "JO"],
    ["  madonna ", "MA"],
    ["ada lovelace evans", "AE"],
    ["grace\t hopper", "GH"],
    ["x", "X"],
  ])("%j gives %j", (name, expected) => {
    expect(initials(name)).toBe(expected);
  });
});

describe("the two initials rules", () => {
  // Kit avatars take the first and last word; a client's or a lead's the first two words.
  it.each([
    ["", "?", "?"],
    ["   ", "?", "?"],
    ["  cher ", "CH", "C"],
    ["Maria  de Souza", "MS", "MD"],
    ["ada lovelace evans", "AE", "AL"],
    ["élodie\tmartin", "ÉM", "ÉM"],
  ])("%j: %j, or %j for a person", (name, kit, person) => {
    expect(initialsBy("first-and-last", name)).toBe(kit);
    expect(initialsBy("leading", name)).toBe(person);
    expect(leadingInitials(name)).toBe(person);
  });
});

describe("avatarTone", () => {
  it.each([
    ["", "primary"],
    ["a", "pink"], // 97 % 6 = 1
  ])("%j gives %s", (name, tone) => {
    expect(avatarTone(name)).toBe(tone);
  });

  it("wraps the hash to 32 bits at every step", () => {
    // Wrapped, "zzzzzzzz" hashes to -1910022912 (tone 0); unwrapped it would give tone 4.
    expect(avatarTone("zzzzzzzz")).toBe("primary");
  });

  it("gives a valid tone when the hash is the smallest 32-bit integer", () => {
    // This name hashes to -2^31; 2^31 % 6 = 2.
    expect(avatarTone("xfjfxtf")).toBe("yellow");
    expect(AVATAR_TONES).toContain(avatarTone("xfjfxtf"));
  });
});
