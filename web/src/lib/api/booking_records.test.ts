import {
  bookingClientAvatarUrl,
  bookingClientId,
  bookingClientName,
  bookingCode,
  bookingContactLine,
  bookingAvatarUrl,
  bookingChannel,
  bookingTitle,
  clientBookings,
  entityId,
  galleryPaymentLock,
  isAllowedAvatarHost,
  isBookingOfClient,
  mergeById,
  normalizeChannel,
  ownerName,
  withEntityId,
  withoutSharedRecords,
} from "./booking_records";
import { IMAGE_CDN_BASE } from "../config";
import type { ServiceRecord } from "./records";

describe("booking record accessors", () => {
  it.each([
    [{ _id: "a", id: "b" }, "a"],
    [{ id: "b" }, "b"],
    [{ _id: 7, id: "b" }, "b"],
    [{}, ""],
  ])("entityId of %j is %j", (record, id) => {
    expect(entityId(record as ServiceRecord)).toBe(id);
    expect(withEntityId(record as ServiceRecord)._id).toBe(id);
  });

  it.each([
    [{ title: "", eventTitle: "Wedding" }, "Wedding"],
    [{ title: "Maria", eventTitle: "Wedding" }, "Maria"],
    [{ title: "", eventTitle: "" }, "Project"],
  ])("bookingTitle of %j is %j", (booking, title) => {
    expect(bookingTitle(booking)).toBe(title);
  });

  it.each([
    [{ clientId: { name: "  Maria " }, client_name: "X" }, "Maria"],
    [{ clientId: { name: " " }, client_name: " Joao ", clientName: "Y" }, "Joao"],
    [{ clientId: "client-1", clientName: " Lena " }, "Lena"],
    [{ clientId: "client-1" }, null],
  ])("bookingClientName of %j is %j", (booking, name) => {
    expect(bookingClientName(booking)).toBe(name);
  });

  it.each([
    [{ clientId: " client-1 " }, "client-1"],
    [{ clientId: { _id: " client-2 " } }, "client-2"],
    [{ clientId: "  " }, null],
    [{}, null],
  ])("bookingClientId of %j is %j", (booking, id) => {
    expect(bookingClientId(booking)).toBe(id);
  });

  it.each([
    [{ bookingCode: " NL-1 ", booking_code: "x" }, "NL-1"],
    [{ bookingCode: "  ", booking_code: "NL-2" }, "NL-2"],
    [{}, null],
  ])("bookingCode of %j is %j", (booking, code) => {
    expect(bookingCode(booking)).toBe(code);
  });

  it("reads the owner, the channel and the shared flag in either spelling", () => {
    expect(ownerName({ owner: { name: "Cleo" }, owner_name: "X" })).toBe("Cleo");
    expect(ownerName({ owner_name: "Cleo" })).toBe("Cleo");
    expect(ownerName({})).toBeNull();
    expect(normalizeChannel(" WhatsApp ")).toBe("whatsapp");
    expect(normalizeChannel("fax")).toBeNull();
    expect(
      bookingChannel({ clientId: { channel: "nope" }, leadId: { channel: "Instagram" } }),
    ).toBe("instagram");
    const records = [{ _id: "a", is_shared: true }, { _id: "b", isShared: "true" }, { _id: "c" }];
    expect(withoutSharedRecords(records).map((r) => r._id)).toEqual(["b", "c"]);
  });

  it("builds a collection's payment lock from its flags", () => {
    expect(
      galleryPaymentLock({
        client_gallery_payment_locked: true,
        client_gallery_payment_lock_eligible: "yes" as never,
        outstanding_balance: 120,
      }),
    ).toEqual({ locked: true, eligible: false, override: false, outstandingBalance: 120 });
    expect(galleryPaymentLock({ outstanding_balance: "120" as never }).outstandingBalance).toBe(0);
  });
});

describe("avatars", () => {
  it.each([
    ["https://scontent.cdninstagram.com/v/a.jpg", false],
    ["https://www.instagram.com/p/a.jpg", false],
    ["https://FBCDN.net/a.jpg", false],
    ["https://notinstagram.com/a.jpg", true],
    ["https://myfbcdn.net/a.jpg", true],
    ["https://images.example.test/a.jpg", true],
    ["not a url", false],
    ["", false],
  ])("isAllowedAvatarHost(%j) is %j", (url, allowed) => {
    expect(isAllowedAvatarHost(url)).toBe(allowed);
  });

  it("takes the first avatar present, resolves storage keys and drops blocked hosts", () => {
    expect(
      bookingClientAvatarUrl({ clientId: { avatarUrl: "", avatar_url: "clients/a.jpg" } }),
    ).toBe(`${IMAGE_CDN_BASE}/clients/a.jpg`);
    expect(
      bookingClientAvatarUrl({ clientAvatarUrl: "https://scontent.cdninstagram.com/x.jpg" }),
    ).toBeNull();
    expect(bookingClientAvatarUrl({ leadId: { avatar_url: "/leads/b.jpg" } })).toBe(
      `${IMAGE_CDN_BASE}/leads/b.jpg`,
    );
    const booking = { owner: { avatarUrl: "https://img.test/o.jpg" } };
    expect(bookingAvatarUrl(booking)).toBeNull();
    expect(bookingAvatarUrl(booking, true)).toBe("https://img.test/o.jpg");
  });
});

describe("bookings of a client", () => {
  const client = { _id: "client-1", name: " Maria Santos " };

  it("matches by id, or by name ignoring case", () => {
    expect(isBookingOfClient({ clientId: "client-1" }, client)).toBe(true);
    expect(isBookingOfClient({ client_name: "maria santos" }, client)).toBe(true);
    expect(isBookingOfClient({ clientId: "client-2", client_name: "Other" }, client)).toBe(false);
  });

  it("merges by id with the first list winning, in order", () => {
    const first = [
      { _id: "a", v: 1 },
      { _id: "b", v: 1 },
    ];
    const second = [
      { _id: "b", v: 2 },
      { _id: "c", v: 2 },
    ];
    expect(mergeById(first, second)).toEqual([
      { _id: "a", v: 1 },
      { _id: "b", v: 1 },
      { _id: "c", v: 2 },
    ]);
    const bookings: ServiceRecord[] = [
      { _id: "a", clientId: "client-1" },
      { _id: "x", clientId: "client-9" },
    ];
    expect(clientBookings(bookings, client, [{ _id: "c" }]).map((b) => b._id)).toEqual(["a", "c"]);
    expect(clientBookings(bookings, null)).toEqual([]);
  });
});

describe("bookingContactLine", () => {
  it.each([
    ["Instagram with a handle", { leadId: { channel: "instagram", handle: " @@ines " } }, "@@ines"],
    [
      "Instagram without a handle but with a phone",
      { clientId: { channel: "instagram", phone: " +351 1 " } },
      "+351 1",
    ],
    ["a phone before an e-mail", { clientId: { phone: "+44", email: "a@b.test" } }, "+44"],
    ["the lead's e-mail", { leadId: { email: " l@b.test " }, clientId: {} }, "l@b.test"],
    ["a handle off Instagram", { clientId: { channel: "email", instagramHandle: "@tom" } }, "@tom"],
    ["nothing known", { clientId: {} }, null],
  ])("%s", (_, booking, line) => {
    expect(bookingContactLine(booking)).toBe(line);
  });
});
