import { describe, expect, it } from "vitest";
import { ApiError } from "../../lib";
import { isDefiniteRefusal } from "./conversion";

describe("when an inquiry conversion may fall back to a new client", () => {
  it.each<[string, unknown, boolean]>([
    ["a 400 refusal", new ApiError("Bad", 400), true],
    ["a 409 conflict", new ApiError("Already", 409), true],
    ["a 404", new ApiError("Gone", 404), true],
    ["a 408 time-out", new ApiError("Slow", 408), false],
    ["a 500", new ApiError("Oops", 500), false],
    ["a 503", new ApiError("Down", 503), false],
    ["the client's time-out error", new Error("timed out"), false],
    ["a dropped connection", new TypeError("Load failed"), false],
  ])("%s: %s", (_, error, fallback) => {
    expect(isDefiniteRefusal(error)).toBe(fallback);
  });
});
