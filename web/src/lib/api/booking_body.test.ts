import { createBookingBody } from "./booking_body";

describe("createBookingBody", () => {
  it("makes a bare project when there is neither client nor package", () => {
    expect(createBookingBody({})).toEqual({
      title: "Project",
      workflowMode: "photo_selection",
      paymentMode: "pay_now",
    });
  });

  it("leaves the catalogue, money and tax out of a bare project", () => {
    const body = createBookingBody({
      eventTitle: "Test shoot",
      addOnIds: ["addon-1"],
      amounts: { clientTotal: 100 },
      vatRate: 23,
      taxLabel: "IVA",
      deliverables: ["prints"],
      eventDate: "2027-01-02",
      headcount: 0,
      teamMemberIds: [],
      ownerAssigned: false,
      leadId: "lead-1",
    });
    expect(body).toEqual({
      title: "Test shoot",
      eventTitle: "Test shoot",
      eventDate: "2027-01-02",
      headcount: 0,
      workflowMode: "photo_selection",
      leadId: "lead-1",
      paymentMode: "pay_now",
    });
  });

  it("sends a client's booking in full, the event title falling back to the title", () => {
    expect(
      createBookingBody({
        clientId: "client-1",
        serviceIds: ["svc-1"],
        title: "Maria",
        eventTime: null,
        isAllDay: false,
        vatRate: 23,
        taxLabel: "",
        reminderOffsetsMinutes: [60],
        quoteLines: [],
        ownerAssigned: true,
        paymentMode: "pay_later",
      }),
    ).toEqual({
      clientId: "client-1",
      client: {},
      services: [{ id: "svc-1" }],
      addOns: [],
      eventTitle: "Maria",
      title: "Maria",
      isAllDay: false,
      vatRate: 23,
      reminderOffsetsMinutes: [60],
      ownerAssigned: true,
      paymentMode: "pay_later",
    });
  });

  it("sends packages without a client, and the tax label only with a rate", () => {
    const body = createBookingBody({ serviceIds: ["svc-1"], taxLabel: "IVA", eventTitle: "Shoot" });
    expect(body).not.toHaveProperty("clientId");
    expect(body).not.toHaveProperty("taxLabel");
    expect(body).toMatchObject({ services: [{ id: "svc-1" }], eventTitle: "Shoot" });
    expect(createBookingBody({ clientId: "c", vatRate: 0, taxLabel: "IVA" })).toMatchObject({
      vatRate: 0,
      taxLabel: "IVA",
    });
  });
});
