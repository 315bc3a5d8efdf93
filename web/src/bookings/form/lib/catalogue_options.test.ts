import { formatAmount } from "../../../ui";
import { addOnOptions, pricedTrailing, serviceMeta, serviceOptions } from "./catalogue_options";
import type { CatalogueService } from "./form_model";

const service = (extra: Partial<CatalogueService>): CatalogueService => ({
  _id: "s1",
  name: "Portrait",
  ...extra,
});

describe("the packages and add-ons pickers' rows", () => {
  it.each([
    ["all day before its length", { isAllDay: true, durationMinutes: 90 }, false, "All day"],
    ["its length", { durationMinutes: 90, description: "Studio" }, false, "1hr 30mins"],
    ["its description", { description: "  Studio light  " }, false, "Studio light"],
    ["nothing for a blank description", { description: "   " }, false, undefined],
    ["an event's missing length", { description: "Big room" }, true, "No duration set yet"],
  ])("a package's line shows %s", (_, extra, event, line) => {
    expect(serviceMeta(service(extra), event)).toBe(line);
  });

  it.each([
    [null, undefined],
    [0, undefined],
    [-5, undefined],
    [150, formatAmount(150)],
  ])("a price of %s shows %s", (price, shown) => {
    expect(pricedTrailing(price)).toBe(shown);
  });

  it("adds the line under a package only when asked", () => {
    const services = [service({ durationMinutes: 60, basePrice: 0 })];
    expect(serviceOptions(services)).toEqual([{ id: "s1", name: "Portrait", trailing: undefined }]);
    expect(serviceOptions(services, { event: false })).toEqual([
      { id: "s1", name: "Portrait", meta: "1hr", trailing: undefined },
    ]);
    expect(addOnOptions([{ _id: "a1", name: "Prints", price: 20 }])).toEqual([
      { id: "a1", name: "Prints", trailing: formatAmount(20) },
    ]);
  });
});
