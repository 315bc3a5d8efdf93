import { createdToast } from "./request";

describe("the toast after a booking is created", () => {
  it.each([
    [0, "  Ada  ", true, "Booking created for Ada"],
    [0, "   ", null, "Booking created"],
    [0, null, false, "Booking created"],
    [
      500,
      "Ada",
      true,
      "Booking created for Ada — invoice stays private until you share the invoice",
    ],
    [500, null, null, "Booking created — invoice stays private until you share the invoice"],
    [500, "Ada", false, "Booking created — set up payments before sharing the invoice"],
  ])("a total of %s for %j with payments set up %s says %j", (total, name, payments, text) => {
    expect(createdToast(total, name, payments)).toBe(text);
  });
});
