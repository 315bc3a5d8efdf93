import { describe, expect, it } from "vitest";
import type { RateCardShare } from "../../lib";
import { filterShares, isWebLink, shareContentSummary, shareTitle } from "./shares";

const share = (fields: Partial<RateCardShare>): RateCardShare => ({
  public_id: "rc_1",
  share_url: "https://example.test/rc_1",
  prices_visible: true,
  ...fields,
});

describe("shares", () => {
  it.each([
    [share({ services: [{ name: "A" }] }), "1 line"],
    [share({ services: [{}, {}], add_ons: [{}] }), "2 lines · 1 extra"],
    [share({ add_ons: [{}, {}] }), "2 extras"],
    [share({}), "Empty"],
  ])("summary %#", (value, text) => {
    expect(shareContentSummary(value)).toBe(text);
  });

  it("titles a share without a title and with an invalid date plainly", () => {
    expect(shareTitle(share({ title: "", published_at: "not a date" }))).toBe("Rate card · ");
  });

  it("searches titles and included names", () => {
    const list = [
      share({ public_id: "a", title: "Weddings" }),
      share({ public_id: "b", add_ons: [{ name: "Album" }] }),
    ];
    expect(filterShares(list, " ALB ").map((s) => s.public_id)).toEqual(["b"]);
    expect(filterShares(list, "").length).toBe(2);
  });

  it.each([
    ["https://cards.example.test/rc_1", true],
    ["http://127.0.0.1:47840/rc/1", true],
    ["javascript:alert(1)", false],
    ["file:///etc/passwd", false],
    ["not a link", false],
  ])("%s may be opened: %s", (url, allowed) => {
    expect(isWebLink(url)).toBe(allowed);
  });
});
