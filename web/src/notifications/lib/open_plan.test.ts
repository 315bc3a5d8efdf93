import { describe, expect, it } from "vitest";
import { notificationOpenPlan } from "./open_plan";

describe("opening a notification", () => {
  it.each<[string, Record<string, unknown>, object]>([
    [
      "album feedback focuses the comment",
      { type: "album.commented", meta: { albumId: "a1", spreadKey: "s2", commentId: "c3" } },
      {
        kind: "album",
        albumId: "a1",
        focus: { albumId: "a1", spreadKey: "s2", commentId: "c3", openFeedback: true },
      },
    ],
    [
      "moments start an album",
      { type: "album.moments_submitted", bookingId: "b1" },
      { kind: "album-moments", bookingId: "b1" },
    ],
    [
      "a like opens the activity on the first named file",
      {
        type: "gallery.liked",
        eventId: "g1",
        href: { tab: "selections" },
        meta: { fileNames: ["a.jpg", "b.jpg"] },
      },
      {
        kind: "gallery",
        galleryId: "g1",
        bookingId: null,
        activity: { fileName: "a.jpg" },
        notes: false,
      },
    ],
    [
      "a submitted selection with notes opens them",
      {
        type: "selection.submitted",
        bookingId: "b1",
        href: { eventId: "g2" },
        meta: { notesCount: "2" },
      },
      { kind: "gallery", galleryId: "g2", bookingId: "b1", activity: null, notes: true },
    ],
    [
      "a payment goes to money",
      { type: "payment.received", bookingId: "b9" },
      { kind: "money", bookingId: "b9" },
    ],
    [
      "a lead named only as the entity",
      { type: "lead.first_contact", entityType: "lead", entityId: "l7" },
      { kind: "lead", leadId: "l7" },
    ],
    [
      "anything else opens its booking",
      { type: "booking.requested", href: { bookingId: "b4" } },
      { kind: "booking", bookingId: "b4" },
    ],
    [
      "without a booking, Bookings",
      { type: "collab.accepted" },
      { kind: "booking", bookingId: null },
    ],
  ])("%s", (_name, n, plan) => {
    expect(notificationOpenPlan(n)).toEqual(plan);
  });
});
