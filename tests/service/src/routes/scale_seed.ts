// Seeding at scale for benchmarks: many clients, bookings, galleries, one large gallery,
// payments and notifications, each made from a seeded record of its kind with new ids.
import type { RouteContext, RouteFamily } from "../router.ts";
import type { ServiceRecord, ServiceState } from "../state.ts";
import { bodyOf, fail, text } from "./store.ts";

const KINDS = [
  "clients",
  "bookings",
  "galleries",
  "galleryFiles",
  "payments",
  "notifications",
] as const;
type Kind = (typeof KINDS)[number];
const MAX_PER_KIND = 100_000;
const FILES_PER_GALLERY = 3;

const DAY_MS = 86_400_000;
const dateAfter = (state: ServiceState, days: number) =>
  new Date(state.clock.now() + days * DAY_MS).toISOString().slice(0, 10);

function template(state: ServiceState, name: string, ownerId: string): ServiceRecord {
  const found =
    state.collection(name).find((r) => r.owner_id === ownerId) ?? state.collection(name)[0];
  return found ? (structuredClone(found) as ServiceRecord) : fail(409, `No ${name} record to copy`);
}

function photos(bookingId: string, eventId: string, count: number, offset = 0): ServiceRecord[] {
  return Array.from({ length: count }, (_, i) => {
    const name = `IMG_${String(offset + i + 1).padStart(5, "0")}.jpg`;
    return {
      file_id: `${eventId}-f${i + 1}`,
      file_name: name,
      storage_key: `bookings/${bookingId}/events/${eventId}/${name}`,
      selected: false,
      hearted: false,
      media_type: "image",
      captured_at: null,
      width: 1600,
      height: 1067,
    };
  });
}

class ScaleSeeder {
  private readonly run: string;
  made: Record<string, unknown> = {};

  constructor(
    private readonly state: ServiceState,
    private readonly ownerId: string,
  ) {
    this.run = Date.now().toString(36);
  }

  private id(kind: string, i: number) {
    return `${kind}-scale-${this.run}-${i + 1}`;
  }

  clients(count: number): string[] {
    const base = template(this.state, "clients", this.ownerId);
    const list = Array.from({ length: count }, (_, i) => ({
      ...base,
      _id: this.id("client", i),
      owner_id: this.ownerId,
      name: `Client ${i + 1}`,
      email: `client${i + 1}@scale.test`,
    }));
    this.state.collection("clients").push(...list);
    return list.map((c) => c._id);
  }

  bookings(count: number): string[] {
    const base = template(this.state, "bookings", this.ownerId);
    const clients = this.state.collection("clients").filter((c) => c.owner_id === this.ownerId);
    const list = Array.from({ length: count }, (_, i) => ({
      ...structuredClone(base),
      _id: this.id("booking", i),
      owner_id: this.ownerId,
      userId: this.ownerId,
      title: `Session ${i + 1}`,
      bookingCode: `SC-${this.run}-${i + 1}`,
      status: "active",
      clientId: clients.length ? clients[i % clients.length]._id : null,
      eventDate: dateAfter(this.state, (i % 365) + 1),
      amountPaid: 0,
      payments: [],
      invoiceNumber: null,
      invoiceSharedAt: null,
    }));
    this.state.collection("bookings").push(...list);
    return list.map((b) => b._id);
  }

  private gallery(bookingId: string, index: number, files: number): string {
    const base = template(this.state, "events", this.ownerId);
    const id = this.id("event", index);
    this.state.collection("events").push({
      ...base,
      _id: id,
      booking_id: bookingId,
      owner_id: this.ownerId,
      title: `Gallery ${index + 1}`,
      files: photos(bookingId, id, files),
      edited_files: [],
      extra_files: [],
      selection_status: "pending",
      album_cover: null,
      // A new gallery: none of the template's client activity.
      selection_by_email: [],
      liked_by_email: [],
      download_activity: [],
    });
    return id;
  }

  galleries(count: number, bookingIds: string[]): string[] {
    const bookings = bookingIds.length ? bookingIds : this.bookings(1);
    return Array.from({ length: count }, (_, i) =>
      this.gallery(bookings[i % bookings.length], i, FILES_PER_GALLERY),
    );
  }

  largeGallery(files: number, bookingIds: string[]): string {
    const bookingId = bookingIds[0] ?? this.bookings(1)[0];
    return this.gallery(bookingId, 1_000_000, files);
  }

  payments(count: number, bookingIds: string[]): void {
    const bookings = this.state
      .collection("bookings")
      .filter((b) =>
        bookingIds.length ? bookingIds.includes(String(b._id)) : b.owner_id === this.ownerId,
      );
    if (!bookings.length) fail(409, "No bookings to pay");
    for (let i = 0; i < count; i += 1) {
      const booking = bookings[i % bookings.length];
      const payments = (booking.payments ??= []) as ServiceRecord[];
      payments.push({
        id: this.id("pay", i),
        type: "balance",
        amount: 10,
        method: "bank_transfer",
        paid_at: new Date(this.state.clock.now() - i * 60_000).toISOString(),
      });
      booking.amountPaid = Number(booking.amountPaid ?? 0) + 10;
    }
  }

  notifications(count: number): void {
    const now = this.state.clock.now();
    const list = Array.from({ length: count }, (_, i) => ({
      id: this.id("note", i),
      user_id: this.ownerId,
      type: "payment.received",
      title: "Payment received",
      body: `Payment ${i + 1}`,
      createdAt: new Date(now - (i + 1) * 60_000).toISOString(),
      readAt: null,
      bookingId: null,
      href: null,
      meta: { amount: 10 },
      actions: [],
      desktopAlert: false,
    }));
    this.state.collection("notifications").push(...list);
  }
}

function counts(body: ServiceRecord): Record<Kind, number> {
  const result = {} as Record<Kind, number>;
  for (const kind of KINDS) {
    const value = body[kind] ?? 0;
    if (
      typeof value !== "number" ||
      !Number.isInteger(value) ||
      value < 0 ||
      value > MAX_PER_KIND
    ) {
      fail(400, `${kind} must be a whole number from 0 to ${MAX_PER_KIND}`);
    }
    result[kind] = value;
  }
  return result;
}

/** Body: a count per kind (clients, bookings, galleries, galleryFiles, payments, notifications). */
function seedAtScale(ctx: RouteContext): [number, unknown] {
  const body = bodyOf(ctx);
  const ownerId = text(body.userId) ?? String(ctx.state.collection("users")[0]?._id ?? "");
  if (!ctx.state.user(ownerId)) fail(404, "No such user");
  const n = counts(body);
  const seeder = new ScaleSeeder(ctx.state, ownerId);
  const clientIds = seeder.clients(n.clients);
  const bookingIds = seeder.bookings(n.bookings);
  const galleryIds = seeder.galleries(n.galleries, bookingIds);
  const largeGalleryId =
    n.galleryFiles > 0 ? seeder.largeGallery(n.galleryFiles, bookingIds) : null;
  seeder.payments(n.payments, bookingIds);
  seeder.notifications(n.notifications);
  return [201, { userId: ownerId, clientIds, bookingIds, galleryIds, largeGalleryId }];
}

export const scaleSeedRoutes: RouteFamily = (router) => {
  router.post("/seed/scale", seedAtScale, { public: true });
};
