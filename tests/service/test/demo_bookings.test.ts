import assert from "node:assert/strict";
import { describe, it } from "node:test";
import type { ServiceRecord } from "../src/state.ts";
import { control, useService } from "./helpers.ts";

const service = useService();

type Quantity = { serviceId?: string; addOnId?: string; quantity: number };

const quantityOf = (list: unknown, key: "serviceId" | "addOnId", id: string) =>
  ((list as Quantity[] | undefined) ?? []).find((entry) => entry[key] === id)?.quantity ?? 1;

describe("the demo studio's bookings", () => {
  it("bill their own services and add-ons, with lines that add up to the total paid against", async () => {
    await control(service.current, "POST", "/reset", { fixture: "demo" });
    const data = async (name: string) =>
      (await control(service.current, "GET", `/data/${name}`)) as ServiceRecord[];
    const [bookings, services, addOns] = await Promise.all([
      data("bookings"),
      data("services"),
      data("addOns"),
    ]);
    const price = (list: ServiceRecord[], id: string, key: string) => {
      const item = list.find((entry) => entry._id === id);
      assert.ok(item, `catalogue item ${id}`);
      return Number(item[key]);
    };
    assert.ok(bookings.some((b) => String(b._id).startsWith("booking-demo-")));
    for (const booking of bookings) {
      const id = String(booking._id);
      const lines = [
        ...((booking.serviceIds as string[]) ?? []).map(
          (s) =>
            price(services, s, "basePrice") * quantityOf(booking.serviceQuantities, "serviceId", s),
        ),
        ...((booking.addOnIds as string[]) ?? []).map(
          (a) => price(addOns, a, "price") * quantityOf(booking.addOnQuantities, "addOnId", a),
        ),
      ];
      const billed =
        lines.reduce((sum, line) => sum + line, 0) +
        Number(booking.locationFee ?? 0) -
        Number(booking.discountAmount ?? 0) +
        Number(booking.vatAmount ?? 0);
      assert.equal(billed, Number(booking.totalAmount), `${id}: lines against its total`);
      assert.ok(Number(booking.amountPaid) <= Number(booking.totalAmount), `${id}: overpaid`);
      const payments = (booking.payments as { amount: number }[] | undefined) ?? [];
      if (payments.length > 0) {
        const received = payments.reduce((sum, payment) => sum + payment.amount, 0);
        assert.equal(received, Number(booking.amountPaid), `${id}: payments against paid`);
      }
    }
  });
});
