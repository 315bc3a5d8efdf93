// @vitest-environment node
// Every endpoint function against the local studio service: the request it makes (method, path
// with query, body) and the service's answer to it. One row per function; a function without a
// row fails the last test.
import * as api from "./index";
import { startLiveService, type LiveService } from "../testing/live_service";

interface ExpectedRequest {
  method: string;
  path: string;
  /** The JSON body, "multipart" for a form, or undefined for none. */
  body?: unknown;
}

interface Row {
  name: string;
  call: () => Promise<unknown>;
  requests: ExpectedRequest[];
  /** The service's status when it is meant to refuse (else every answer is 2xx). */
  status?: number;
  check?: (result: unknown) => void;
}

const row = (
  name: keyof typeof api,
  call: () => Promise<unknown>,
  request: string,
  body?: unknown,
  more: Partial<Row> = {},
): Row => {
  const [method, path] = request.split(" ");
  return { name, call, requests: [{ method, path, body }], ...more };
};

const B = "booking-active";
const D = "booking-delivered";
const AL = "album-delivered";
const ALBUM = `/bookings/${D}/albums/${AL}`;
const EV = "event-delivered-ceremony";
const M = "membership-marsh-ana";
const LEAD = "ig/17841400001";
const LEAD_PATH = "/leads/ig%2F17841400001";
const UPLOAD = "upload-seeded";
const MULTIPART = "mpu-seeded";
const SEEDED_KEY =
  "bookings/booking-delivered/events/event-delivered-party/f-0000seed-IMG_9001.jpg";
const EXTRA = `/bookings/${D}/extra-deliverable-invoices`;
const perms = { canUpload: true, canViewMoney: false };
const expense = { title: "Prints", amount: 80, occurred_on: "2026-12-10" };
const context = { booking_id: D, event_id: "event-delivered-party", upload_type: "proofs" };
const file = { name: "IMG_1.jpg", size: 1000, mime_type: "image/jpeg" };
const video = { name: "reel.mp4", size: 5000, mime_type: "video/mp4" };
const keys250 = Array.from({ length: 250 }, (_, i) => `bookings/${D}/export/${i}.jpg`);
const list = (value: unknown) => value as Record<string, unknown>[];
const record = (value: unknown) => value as Record<string, unknown>;

const rows: Row[] = [
  // ----- account and studio page -----
  row("getMe", () => api.getMe(), "GET /me", undefined, {
    check: (me) => expect(record(me)._id).toBe("user-ana"),
  }),
  row("getPortfolio", () => api.getPortfolio(), "GET /me/portfolio"),
  row("updatePortfolio", () => api.updatePortfolio({ tagline: "Light" }), "PUT /me/portfolio", {
    tagline: "Light",
  }),
  row("draftPortfolioBio", () => api.draftPortfolioBio(), "POST /me/portfolio/draft-bio"),
  row(
    "presignPortfolioUpload",
    () => api.presignPortfolioUpload("hero.jpg", "image/jpeg"),
    "POST /me/portfolio/presign",
    { fileName: "hero.jpg", contentType: "image/jpeg" },
  ),
  row(
    "createPortfolioVideoDirectUpload",
    () => api.createPortfolioVideoDirectUpload(video),
    "POST /me/portfolio/video/direct-upload",
    { file: video },
  ),
  row(
    "presignPortfolioLogo",
    () => api.presignPortfolioLogo("image/png"),
    "POST /me/portfolio/logo/presign",
    { contentType: "image/png" },
  ),
  row("listRateCardShares", () => api.listRateCardShares(), "GET /me/rate-card-shares"),
  row(
    "createRateCardShare",
    () =>
      api.createRateCardShare({
        title: "  ",
        serviceIds: ["svc-portrait"],
        addOnIds: [],
        pricesVisible: true,
      }),
    "POST /me/rate-card-shares",
    { serviceIds: ["svc-portrait"], addOnIds: [], pricesVisible: true },
  ),
  row(
    "updateRateCardShare",
    () => api.updateRateCardShare("rc-summer-2027", false),
    "PATCH /me/rate-card-shares/rc-summer-2027",
    { pricesVisible: false },
  ),
  row(
    "deleteRateCardShare",
    () => api.deleteRateCardShare("rc-summer-2027"),
    "DELETE /me/rate-card-shares/rc-summer-2027",
  ),

  // ----- clients and catalogue -----
  row("listClients", () => api.listClients(), "GET /clients"),
  row("getClient", () => api.getClient("client-maria"), "GET /clients/client-maria"),
  row(
    "createClient",
    () => api.createClient({ name: "Ana B", email: " ", phone: "", instagramHandle: "@ana.b" }),
    "POST /clients",
    { name: "Ana B", instagramHandle: "ana.b" },
  ),
  row(
    "updateClient",
    () =>
      api.updateClient("client-tom", {
        name: "Tom Baker",
        email: "",
        phone: "+44 7700 900123",
        instagramHandle: "@tb",
      }),
    "PATCH /clients/client-tom",
    { name: "Tom Baker", email: null, phone: "+44 7700 900123", instagramHandle: "tb" },
  ),
  row("deleteClient", () => api.deleteClient("client-noor"), "DELETE /clients/client-noor"),
  row(
    "listClientBookings",
    () => api.listClientBookings("client-maria", { search: "   " }),
    "GET /clients/client-maria/bookings",
  ),
  row(
    "listClientBookingsPage",
    () => api.listClientBookingsPage("client-maria"),
    "GET /clients/client-maria/bookings?limit=50",
  ),
  row("listServices", () => api.listServices(), "GET /services?limit=100"),
  row(
    "createService",
    () =>
      api.createService({ name: "Mini session", basePrice: 150, description: "", sortOrder: 0 }),
    "POST /services",
    { name: "Mini session", basePrice: 150, sortOrder: 0 },
  ),
  row(
    "updateService",
    () =>
      api.updateService("svc-portrait", {
        name: "Portraits",
        basePrice: 380,
        description: "On location",
        durationMinutes: 90,
        isAllDay: false,
      }),
    "PATCH /services/svc-portrait",
    {
      name: "Portraits",
      basePrice: 380,
      description: "On location",
      durationMinutes: 90,
      isAllDay: false,
    },
  ),
  row(
    "deleteService",
    () => api.deleteService("svc-studio-hire"),
    "DELETE /services/svc-studio-hire",
  ),
  row("listAddOns", () => api.listAddOns(), "GET /add-ons"),
  row("createAddOn", () => api.createAddOn("Prints", 60), "POST /add-ons", {
    name: "Prints",
    price: 60,
  }),
  row(
    "updateAddOn",
    () => api.updateAddOn("addon-drone", "Drone", 250),
    "PATCH /add-ons/addon-drone",
    {
      name: "Drone",
      price: 250,
    },
  ),
  row("deleteAddOn", () => api.deleteAddOn("addon-drone"), "DELETE /add-ons/addon-drone"),

  // ----- bookings -----
  row(
    "listBookings",
    () => api.listBookings({ group: "in_progress" }),
    "GET /bookings?limit=100&group=in_progress",
    undefined,
    {
      check: (bookings) =>
        expect(
          list(bookings)
            .map((b) => b.status)
            .sort(),
        ).toEqual(["edited", "in_selection", "ready_to_edit", "shoot_done"]),
    },
  ),
  row(
    "listSharedBookings",
    () => api.listSharedBookings(),
    "GET /bookings?limit=100&shared_only=true",
    undefined,
    {
      check: (bookings) => {
        expect(list(bookings)).toHaveLength(2);
        expect(list(bookings).every((b) => api.isSharedRecord(b))).toBe(true);
      },
    },
  ),
  row("getBooking", () => api.getBooking(B), `GET /bookings/${B}`, undefined, {
    check: (booking) => expect(api.bookingClientName(record(booking))).toBe("Maria Santos"),
  }),
  row(
    "createBooking",
    () =>
      api.createBooking({
        clientId: "client-lena",
        serviceIds: ["svc-portrait"],
        title: "Lena — Family",
        eventDate: "2027-08-01",
        eventTime: "10:00",
        vatRate: 23,
        taxLabel: "",
      }),
    "POST /bookings",
    {
      clientId: "client-lena",
      client: {},
      services: [{ id: "svc-portrait" }],
      addOns: [],
      eventTitle: "Lena — Family",
      title: "Lena — Family",
      eventDate: "2027-08-01",
      eventTime: "10:00",
      vatRate: 23,
      paymentMode: "pay_now",
    },
  ),
  row(
    "updateBooking",
    () => api.updateBooking(B, { title: "Maria & Pedro" }),
    `PATCH /bookings/${B}`,
    {
      title: "Maria & Pedro",
    },
  ),
  row(
    "updateBookingStatus",
    () => api.updateBookingStatus(B, "in_progress"),
    `PATCH /bookings/${B}/status`,
    { group: "in_progress" },
    { check: (answer) => expect(record(answer).status).toBe("in_selection") },
  ),
  row("cancelBooking", () => api.cancelBooking(B), `POST /bookings/${B}/cancel`),
  row(
    "approveBooking",
    () => api.approveBooking("booking-pending-studio-approval"),
    "POST /bookings/booking-pending-studio-approval/approve",
  ),
  row(
    "declineBooking",
    () => api.declineBooking("booking-pending-studio-approval"),
    "POST /bookings/booking-pending-studio-approval/decline",
  ),
  row(
    "getBookingsCalendar",
    () => api.getBookingsCalendar("2027-06"),
    "GET /bookings/calendar?month=2027-06",
    undefined,
    {
      check: (month) => expect(Object.keys(record(record(month).days))).toEqual(["2027-06-12"]),
    },
  ),
  row(
    "checkBookingConflicts",
    () =>
      api.checkBookingConflicts({
        calendarId: "cal-main",
        eventDate: "2027-06-12",
        eventTime: "11:00",
        eventEndTime: "12:00",
        isAllDay: false,
        bookingType: "shoot",
        excludeBookingId: null,
      }),
    "POST /bookings/check-conflicts",
    {
      calendarId: "cal-main",
      eventDate: "2027-06-12",
      eventTime: "11:00",
      eventEndTime: "12:00",
      isAllDay: false,
      bookingType: "shoot",
      excludeBookingId: null,
    },
    {
      check: (answer) => {
        expect(list(record(answer).conflicts)).toHaveLength(1);
        expect(record(answer).blockedDate).toBe(false);
      },
    },
  ),
  row(
    "getQuoteSuggestions",
    () => api.getQuoteSuggestions(B),
    `GET /bookings/${B}/quote-suggestions`,
    undefined,
    {
      check: (answer) => expect(list(record(answer).suggestions)[0].quantity).toBe(2),
    },
  ),
  row(
    "recordBookingPayment",
    () => api.recordBookingPayment(B, { type: "balance", amount: 500, method: "cash", note: "" }),
    `POST /bookings/${B}/record-payment`,
    { type: "balance", amount: 500, method: "cash" },
    { check: (booking) => expect(record(booking).amountPaid).toBe(1220) },
  ),

  // ----- invoices and receipts -----
  row("shareBookingInvoice", () => api.shareBookingInvoice(B), `POST /bookings/${B}/share-invoice`),
  row(
    "emailBookingInvoice",
    () => api.emailBookingInvoice(B, { pdfBase64: "JVBERi0=", pdfFileName: "Invoice.pdf" }),
    `POST /bookings/${B}/email-invoice`,
    { pdfBase64: "JVBERi0=", pdfFileName: "Invoice.pdf" },
    { check: (answer) => expect(record(answer).recipient_count).toBe(1) },
  ),
  row(
    "whatsappBookingInvoice",
    () => api.whatsappBookingInvoice(B),
    `POST /bookings/${B}/whatsapp-invoice`,
  ),
  row("emailBookingReceipt", () => api.emailBookingReceipt(B), `POST /bookings/${B}/email-receipt`),
  row(
    "whatsappBookingReceipt",
    () => api.whatsappBookingReceipt(B),
    `POST /bookings/${B}/whatsapp-receipt`,
  ),
  row(
    "getBookingReceiptPdf",
    () => api.getBookingReceiptPdf(B),
    `GET /bookings/${B}/receipt-pdf`,
    undefined,
    {
      check: (pdf) => expect(atob(String(record(pdf).pdf_base64)).startsWith("%PDF-")).toBe(true),
    },
  ),
  row(
    "createExtraDeliverableInvoice",
    () => api.createExtraDeliverableInvoice(D, { price: 90, label: " " }),
    `POST ${EXTRA}`,
    { price: 90 },
  ),
  row(
    "updateExtraDeliverableInvoice",
    () => api.updateExtraDeliverableInvoice(D, "edi-prints", { price: 200, label: "Extra edits" }),
    `PATCH ${EXTRA}/edi-prints`,
    { price: 200, label: "Extra edits" },
  ),
  row(
    "deleteExtraDeliverableInvoice",
    () => api.deleteExtraDeliverableInvoice(D, "edi-prints"),
    `DELETE ${EXTRA}/edi-prints`,
  ),
  row(
    "emailExtraDeliverableInvoice",
    () => api.emailExtraDeliverableInvoice(D, "edi-prints"),
    `POST ${EXTRA}/edi-prints/email`,
    {},
  ),
  row(
    "whatsappExtraDeliverableInvoice",
    () => api.whatsappExtraDeliverableInvoice(D, "edi-prints"),
    `POST ${EXTRA}/edi-prints/whatsapp`,
  ),
  row(
    "emailExtraDeliverableReceipt",
    () => api.emailExtraDeliverableReceipt(D, "edi-free"),
    `POST ${EXTRA}/edi-free/email-receipt`,
  ),
  row(
    "whatsappExtraDeliverableReceipt",
    () => api.whatsappExtraDeliverableReceipt(D, "edi-free"),
    `POST ${EXTRA}/edi-free/whatsapp-receipt`,
  ),
  row(
    "getExtraDeliverableReceiptPdf",
    () => api.getExtraDeliverableReceiptPdf(D, "edi-free"),
    `GET ${EXTRA}/edi-free/receipt-pdf`,
  ),
  row(
    "getExtraDeliverableDownloadUrls",
    () => api.getExtraDeliverableDownloadUrls(D, "edi-free"),
    `GET ${EXTRA}/edi-free/download-urls`,
    undefined,
    { check: (files) => expect(list(files).map((f) => f.file_name)).toEqual(["BTS_01.mp4"]) },
  ),
  row(
    "recordExtraDeliverablePayment",
    () => api.recordExtraDeliverablePayment(D, "edi-prints"),
    `POST ${EXTRA}/edi-prints/record-payment`,
    { method: "bank_transfer" },
  ),

  // ----- collaborators -----
  row("listBookingMembers", () => api.listBookingMembers(B), `GET /bookings/${B}/members`),
  row(
    "addBookingMember",
    () =>
      api.addBookingMember(B, {
        team_member_id: "tm-ben",
        permissions: perms,
        allowed_event_ids: [],
      }),
    `POST /bookings/${B}/members`,
    { team_member_id: "tm-ben", permissions: perms },
  ),
  row(
    "updateBookingMember",
    () =>
      api.updateBookingMember(B, "bm-sofia-active", { permissions: perms, allowed_event_ids: [] }),
    `PATCH /bookings/${B}/members/bm-sofia-active`,
    { permissions: perms, allowed_event_ids: [] },
  ),
  row(
    "removeBookingMember",
    () => api.removeBookingMember(B, "bm-sofia-active"),
    `DELETE /bookings/${B}/members/bm-sofia-active`,
  ),
  row(
    "leaveBooking",
    () => api.leaveBooking("booking-marsh-elopement"),
    "POST /bookings/booking-marsh-elopement/members/leave",
  ),

  // ----- collections, gallery settings, publishing, moments -----
  row("listBookingEvents", () => api.listBookingEvents(D), `GET /bookings/${D}/events`, undefined, {
    check: (events) =>
      expect(list(events).map((e) => e._id)).toEqual([EV, "event-delivered-party"]),
  }),
  row(
    "createBookingEvent",
    () => api.createBookingEvent(D, { title: "Portraits", eventDate: "", eventTime: "16:00" }),
    `POST /bookings/${D}/events`,
    { title: "Portraits", eventTime: "16:00" },
  ),
  row(
    "createStandaloneCollection",
    () => api.createStandaloneCollection("Headshots", "client-tom"),
    "POST /bookings/standalone-collection",
    { title: "Headshots", clientId: "client-tom" },
  ),
  row(
    "renameBookingEvent",
    () => api.renameBookingEvent(D, EV, "Vows"),
    `PATCH /bookings/${D}/events/${EV}`,
    { title: "Vows" },
  ),
  row(
    "setDeliverablesPaymentOverride",
    () => api.setDeliverablesPaymentOverride(D, EV, true),
    `PATCH /bookings/${D}/events/${EV}`,
    { deliverables_payment_override: true },
    {
      check: (lock) =>
        expect(lock).toEqual({
          locked: false,
          eligible: true,
          override: true,
          outstandingBalance: 450,
        }),
    },
  ),
  row(
    "deleteBookingEvent",
    () => api.deleteBookingEvent(D, EV),
    `DELETE /bookings/${D}/events/${EV}`,
  ),
  row(
    "deleteEventFile",
    () => api.deleteEventFile(D, EV, `${EV}-f6`),
    `DELETE /bookings/${D}/events/${EV}/files/${EV}-f6`,
  ),
  row(
    "getGallerySettings",
    () => api.getGallerySettings(D),
    `GET /bookings/${D}/gallery-settings`,
    undefined,
    {
      check: (settings) => expect(record(settings).download_pin_masked).toBe("••21"),
    },
  ),
  row(
    "updateGallerySettings",
    () => api.updateGallerySettings(B, true),
    `PATCH /bookings/${B}/gallery-settings`,
    { requireDownloadPin: true },
    { check: (settings) => expect(record(settings).downloadPin).toMatch(/^\d{4}$/) },
  ),
  row("publishBooking", () => api.publishBooking(D), `POST /bookings/${D}/publish`),
  row("unpublishBooking", () => api.unpublishBooking(D), `POST /bookings/${D}/unpublish`),
  row("getMoments", () => api.getMoments(D), `GET /bookings/${D}/moments`, undefined, {
    check: (moments) => expect(record(moments).status).toBe("submitted"),
  }),
  row("setMomentsPhotoLimit", () => api.setMomentsPhotoLimit(B, 40), `PUT /bookings/${B}/moments`, {
    photo_limit: 40,
  }),
  row("reopenMoments", () => api.reopenMoments(D), `PUT /bookings/${D}/moments`, { reopen: true }),
  row("deleteMoments", () => api.deleteMoments(D), `DELETE /bookings/${D}/moments`),

  // ----- photobooks -----
  row("listBookingAlbums", () => api.listBookingAlbums(D), `GET /bookings/${D}/albums`),
  row(
    "createBookingAlbum",
    () =>
      api.createBookingAlbum(D, {
        sourceEventIds: ["event-delivered-party"],
        albumSize: { preset: "10x8", width_in: 10, height_in: 8, orientation: "landscape" },
        maxPages: 20,
      }),
    `POST /bookings/${D}/albums`,
    {
      sourceEventIds: ["event-delivered-party"],
      albumSize: { preset: "10x8", width_in: 10, height_in: 8, orientation: "landscape" },
      maxPages: 20,
    },
    {
      check: (answer) =>
        expect(answer).toEqual({ album_id: "album-party-empty", reused_existing: true }),
    },
  ),
  row(
    "listAlbums",
    () => api.listAlbums({ search: " Maria ", status: "draft", limit: 0 }),
    "GET /albums?search=Maria&status=draft&limit=0",
  ),
  row("deleteBookingAlbum", () => api.deleteBookingAlbum(D, AL), `DELETE ${ALBUM}`),
  row("getBookingAlbum", () => api.getBookingAlbum(D, AL), `GET ${ALBUM}`, undefined, {
    check: (draft) => expect(list(record(draft).photos)).toHaveLength(4),
  }),
  row(
    "saveBookingAlbum",
    () => api.saveBookingAlbum(D, AL, { album: { spreads: [] }, photos: [] }),
    `PUT ${ALBUM}`,
    { album: { spreads: [] }, photos: [] },
  ),
  row("listAlbumPhotos", () => api.listAlbumPhotos(D, AL), `GET ${ALBUM}/photos`, undefined, {
    check: (answer) =>
      expect(new Set(list(record(answer).photos).map((p) => p.file_type))).toEqual(
        new Set(["selection"]),
      ),
  }),
  {
    name: "getAlbumDownloadUrls",
    call: () => api.getAlbumDownloadUrls(D, AL, ["", ...keys250]),
    requests: [0, 100, 200].map((at) => ({
      method: "POST",
      path: `${ALBUM}/download-urls`,
      body: { storage_keys: keys250.slice(at, at + 100) },
    })),
    check: (answer) => {
      expect(list(record(answer).urls).map((u) => u.storage_key)).toEqual(keys250);
      expect(record(answer)).not.toHaveProperty("rejected_keys");
    },
  },
  row(
    "getAlbumAutoSelect",
    () => api.getAlbumAutoSelect(D, AL, { refresh: true, maxPages: 30, photoCount: 0 }),
    `GET ${ALBUM}/auto-select?refresh=true&max_pages=30&photo_count=0`,
  ),
  row(
    "getAlbumAnalysisStatus",
    () => api.getAlbumAnalysisStatus(D, AL, { fileType: "edited", selectedPhotoIds: ["a", "b"] }),
    `GET ${ALBUM}/analysis-status?file_type=edited&selected_photo_ids=a%2Cb`,
  ),
  row("analyzeAlbumPhotos", () => api.analyzeAlbumPhotos(D, AL, ["p1"]), `POST ${ALBUM}/analyze`, {
    selected_photo_ids: ["p1"],
    reanalyze: false,
  }),
  row(
    "cancelAlbumGeneration",
    () => api.cancelAlbumGeneration(D, AL, ["p1"], "job-1"),
    `POST ${ALBUM}/cancel`,
    { selected_photo_ids: ["p1"], generate_job_id: "job-1" },
  ),
  row(
    "startAlbumGenerateJob",
    () =>
      api.startAlbumGenerateJob(D, AL, {
        selected_photo_ids: [`${EV}-f1`, `${EV}-f2`],
        max_pages: 20,
        album_size: { preset: "12x12", width_in: 12, height_in: 12, orientation: "square" },
        options: { prefer_spreads: true, include_cover: true, style: "classic" },
        wait_for_analysis: false,
      }),
    `POST ${ALBUM}/generate`,
    {
      selected_photo_ids: [`${EV}-f1`, `${EV}-f2`],
      max_pages: 20,
      album_size: { preset: "12x12", width_in: 12, height_in: 12, orientation: "square" },
      options: { prefer_spreads: true, include_cover: true, style: "classic" },
      wait_for_analysis: false,
      async: true,
    },
  ),
  row(
    "getAlbumGenerateJob",
    () => api.getAlbumGenerateJob(D, AL, "job-1"),
    `GET ${ALBUM}/generate/jobs/job-1`,
  ),
  row(
    "generateAlbumItinerary",
    () => api.generateAlbumItinerary(D, AL, [`${EV}-f1`]),
    `POST ${ALBUM}/itinerary`,
    { selected_photo_ids: [`${EV}-f1`] },
    { check: (itinerary) => expect(list(record(itinerary).items)[0].role).toBe("couple") },
  ),
  row("saveAlbumItinerary", () => api.saveAlbumItinerary(D, AL, []), `PUT ${ALBUM}/itinerary`, {
    items: [],
  }),
  row("getAlbumStyle", () => api.getAlbumStyle(D), `GET /bookings/${D}/album-style`),
  row(
    "recordAlbumEditorActions",
    () => api.recordAlbumEditorActions(D, AL, [{ type: "swap" }]),
    `POST ${ALBUM}/editor-actions`,
    { actions: [{ type: "swap" }] },
  ),
  row("recordAlbumOutcome", () => api.recordAlbumOutcome(D, AL), `POST ${ALBUM}/outcome`, {
    trigger: "export",
  }),
  row(
    "deleteAlbumImprovement",
    () => api.deleteAlbumImprovement(D, AL),
    `DELETE ${ALBUM}/improvement`,
  ),
  row(
    "summarizeAlbumProofing",
    () => api.summarizeAlbumProofing(D, AL),
    `POST ${ALBUM}/proofing/summary`,
  ),
  row("reviewAlbum", () => api.reviewAlbum(D, AL), `POST ${ALBUM}/review`),
  row("getAlbumProofing", () => api.getAlbumProofing(D, AL), `GET ${ALBUM}/proofing`),
  row(
    "updateAlbumComment",
    () => api.updateAlbumComment(D, AL, "comment-1", "resolved"),
    `PATCH ${ALBUM}/comments/comment-1`,
    { status: "resolved" },
    { check: (comment) => expect(record(comment).status).toBe("resolved") },
  ),
  row("getAlbumMusic", () => api.getAlbumMusic(D, AL), `GET ${ALBUM}/music`, undefined, {
    check: (music) => expect(music).toBeNull(),
  }),
  row(
    "setAlbumMusic",
    () =>
      api.setAlbumMusic(D, AL, {
        source: "link",
        url: "https://music.test/a.mp3",
        track_name: "A",
      }),
    `PUT ${ALBUM}/music`,
    { source: "link", url: "https://music.test/a.mp3", track_name: "A" },
  ),
  row("deleteAlbumMusic", () => api.deleteAlbumMusic(D, AL), `DELETE ${ALBUM}/music`),
  row("listAlbumVersions", () => api.listAlbumVersions(D, AL), `GET ${ALBUM}/versions`),
  row(
    "createAlbumVersion",
    () => api.createAlbumVersion(D, AL, { album: { spreads: [] }, reason: "manual" }),
    `POST ${ALBUM}/versions`,
    { album: { spreads: [] }, reason: "manual" },
  ),
  row(
    "getAlbumVersion",
    () => api.getAlbumVersion(D, AL, "version-1"),
    `GET ${ALBUM}/versions/version-1`,
  ),
  row("getAlbumPublish", () => api.getAlbumPublish(D, AL), `GET ${ALBUM}/publish`),
  row("publishAlbum", () => api.publishAlbum(D, AL), `POST ${ALBUM}/publish`, undefined, {
    check: (state) => expect(record(state).published).toBe(true),
  }),
  row("unpublishAlbum", () => api.unpublishAlbum(D, AL), `DELETE ${ALBUM}/publish`),

  // ----- galleries -----
  row(
    "listSelections",
    () => api.listSelections({ search: "maria", limit: 5 }),
    "GET /selections?q=maria&limit=5",
    undefined,
    {
      check: (page) => expect(record(page).total).toBe(2),
    },
  ),
  row(
    "listMembershipEvents",
    () => api.listMembershipEvents(M, { search: "GARDEN" }),
    `GET /team-members/memberships/${M}/events?q=GARDEN&limit=50`,
    undefined,
    { check: (page) => expect(record(page)).toMatchObject({ total: 1, has_more: false }) },
  ),
  row("getSelection", () => api.getSelection(EV), `GET /selections/${EV}`, undefined, {
    check: (selection) => expect(list(record(selection).files)).toHaveLength(6),
  }),
  row(
    "loadSelectionOrPlaceholder",
    () => api.loadSelectionOrPlaceholder("event-none", { eventTitle: "Later" }),
    "GET /selections/event-none",
    undefined,
    {
      status: 404,
      check: (selection) =>
        expect(record(selection)).toMatchObject({
          _id: "event-none",
          selection_status: "new",
          files: [],
        }),
    },
  ),
  row(
    "updateSelectionCover",
    () => api.updateSelectionCover(EV, { coverStorageKey: "k.jpg", focalX: 0.2, focalY: 0.3 }),
    `PATCH /selections/${EV}/cover`,
    { cover_storage_key: "k.jpg", focal_x: 0.2, focal_y: 0.3 },
  ),
  row(
    "updateSelectionSettings",
    () => api.updateSelectionSettings(EV, { selection_limit: 30 }),
    `PATCH /selections/${EV}/settings`,
    { selection_limit: 30 },
  ),
  row(
    "setSelectionBooking",
    () => api.setSelectionBooking(EV, "booking-edited"),
    `PATCH /selections/${EV}/booking`,
    { booking_id: "booking-edited" },
  ),
  row(
    "updateSelectionDesign",
    () => api.updateSelectionDesign(EV, { color_theme: "dark" }),
    `PATCH /selections/${EV}/design`,
    { color_theme: "dark" },
  ),
  row(
    "presignSelectionMusic",
    () =>
      api.presignSelectionMusic(EV, {
        fileName: "song.mp3",
        contentType: "audio/mpeg",
        size: 4000,
      }),
    `POST /selections/${EV}/music/presign`,
    { fileName: "song.mp3", contentType: "audio/mpeg", size: 4000 },
  ),
  row(
    "searchSelectionMusic",
    () => api.searchSelectionMusic(EV, "slow waltz"),
    `GET /selections/${EV}/music/search?q=slow%20waltz`,
  ),
  row(
    "getSelectionMusicPreview",
    () => api.getSelectionMusicPreview(EV, "catalog/aurora-morning"),
    `GET /selections/${EV}/music/preview/catalog%2Faurora-morning`,
  ),
  row(
    "getSelectionMusicEncore",
    () => api.getSelectionMusicEncore(EV),
    `GET /selections/${EV}/music/encore`,
  ),
  row(
    "adoptSelectionMusic",
    () =>
      api.adoptSelectionMusic(EV, {
        trackId: "catalog/slow-waltz",
        trackName: "Slow Waltz",
        music_start_seconds: 5,
        music_end_seconds: null,
      }),
    `POST /selections/${EV}/music/adopt`,
    {
      trackId: "catalog/slow-waltz",
      trackName: "Slow Waltz",
      music_start_seconds: 5,
      music_end_seconds: null,
    },
  ),
  row(
    "updateSelectionFileOrder",
    () =>
      api.updateSelectionFileOrder("event-delivered-party", [
        "IMG_4004.jpg",
        "IMG_4003.jpg",
        "IMG_4002.jpg",
        "IMG_4001.jpg",
      ]),
    "PATCH /selections/event-delivered-party/files/order",
    { file_names: ["IMG_4004.jpg", "IMG_4003.jpg", "IMG_4002.jpg", "IMG_4001.jpg"] },
  ),
  row("getGalleryDefaults", () => api.getGalleryDefaults(), "GET /selections/gallery-defaults"),
  row(
    "updateGalleryDefaults",
    () =>
      api.updateGalleryDefaults({
        selection_disclaimer: "Pick 30",
        selection_disclaimer_enabled: true,
      }),
    "PATCH /selections/gallery-defaults",
    { selection_disclaimer: "Pick 30", selection_disclaimer_enabled: true },
  ),

  // ----- uploads -----
  row(
    "presignUploads",
    () => api.presignUploads({ ...context, files: [file] }),
    "POST /uploads/presign",
    {
      ...context,
      files: [file],
    },
  ),
  row(
    "refreshUploadPresign",
    () =>
      api.refreshUploadPresign({
        upload_id: UPLOAD,
        storage_key: SEEDED_KEY,
        size: 1000,
        mime_type: "image/jpeg",
      }),
    "POST /uploads/presign/refresh",
    { upload_id: UPLOAD, storage_key: SEEDED_KEY, size: 1000, mime_type: "image/jpeg" },
  ),
  row(
    "checkUploadedFiles",
    () => api.checkUploadedFiles(UPLOAD, [{ storage_key: SEEDED_KEY, size: 1000 }]),
    "POST /uploads/files/check",
    { upload_id: UPLOAD, files: [{ storage_key: SEEDED_KEY, size: 1000 }] },
  ),
  row(
    "initiateMultipartUpload",
    () => api.initiateMultipartUpload(context, file),
    "POST /uploads/multipart/initiate",
    { ...context, file },
  ),
  row(
    "getMultipartPartUrl",
    () => api.getMultipartPartUrl(MULTIPART, 1, SEEDED_KEY),
    "POST /uploads/multipart/part-url",
    { upload_id: MULTIPART, part_number: 1, storage_key: SEEDED_KEY },
  ),
  row(
    "completeMultipartUpload",
    // No part reached the storage, so the storage refuses to join it.
    () =>
      api
        .completeMultipartUpload(MULTIPART, [{ part_number: 1, etag: '"e1"' }], SEEDED_KEY)
        .catch((error: unknown) => error),
    "POST /uploads/multipart/complete",
    { upload_id: MULTIPART, parts: [{ part_number: 1, etag: '"e1"' }], storage_key: SEEDED_KEY },
    {
      status: 400,
      check: (error) =>
        expect((error as Error).message).toBe("Part 1 does not match an uploaded part"),
    },
  ),
  row(
    "abortMultipartUpload",
    () => api.abortMultipartUpload(MULTIPART),
    "POST /uploads/multipart/abort",
    { upload_id: MULTIPART },
  ),
  row(
    "createVideoDirectUpload",
    () => api.createVideoDirectUpload(context, video),
    "POST /uploads/video/direct-upload",
    { ...context, file: video },
  ),
  row(
    "presignRenditions",
    () => api.presignRenditions([SEEDED_KEY]),
    "POST /uploads/renditions/presign",
    { storage_keys: [SEEDED_KEY] },
  ),
  row(
    "completeRenditions",
    () => api.completeRenditions([SEEDED_KEY]),
    "POST /uploads/renditions/complete",
    { storage_keys: [SEEDED_KEY] },
  ),
  row(
    "completeUpload",
    () =>
      api.completeUpload({
        upload_id: UPLOAD,
        booking_id: D,
        event_id: "event-delivered-party",
        upload_type: "proofs",
        file_count: 1,
        completed_files: [SEEDED_KEY],
        failed_files: [],
        file_metadata: [{ storage_key: SEEDED_KEY, file_name: "IMG_9001.jpg" }],
      }),
    "POST /uploads/complete",
    {
      upload_id: UPLOAD,
      booking_id: D,
      event_id: "event-delivered-party",
      upload_type: "proofs",
      file_count: 1,
      completed_files: [SEEDED_KEY],
      file_metadata: [{ storage_key: SEEDED_KEY, file_name: "IMG_9001.jpg" }],
    },
  ),

  // ----- money -----
  row(
    "getMoneyDashboard",
    () => api.getMoneyDashboard("2026-12-01", "2026-12-31"),
    "GET /money/dashboard?from=2026-12-01&to=2026-12-31",
    undefined,
    { check: (dashboard) => expect(record(dashboard).collectedInPeriod).toBe(100) },
  ),
  row(
    "listExpenses",
    () => api.listExpenses({ categoryId: "cat-gear" }),
    "GET /money/expenses?category_id=cat-gear",
  ),
  row("createExpense", () => api.createExpense({ ...expense, note: " " }), "POST /money/expenses", {
    ...expense,
    note: null,
  }),
  row(
    "updateExpense",
    () => api.updateExpense("exp-lens", { ...expense, note: "Glossy", category_id: "cat-gear" }),
    "PATCH /money/expenses/exp-lens",
    { ...expense, note: "Glossy", category_id: "cat-gear" },
  ),
  row("deleteExpense", () => api.deleteExpense("exp-lens"), "DELETE /money/expenses/exp-lens"),
  row("listExpenseCategories", () => api.listExpenseCategories(), "GET /money/expense-categories"),
  row(
    "createExpenseCategory",
    () => api.createExpenseCategory("Props", "#111111"),
    "POST /money/expense-categories",
    { name: "Props", color: "#111111" },
  ),
  row(
    "updateExpenseCategory",
    () => api.updateExpenseCategory("cat-gear", "Equipment", "#222222"),
    "PATCH /money/expense-categories/cat-gear",
    { name: "Equipment", color: "#222222" },
  ),
  row(
    "deleteExpenseCategory",
    () => api.deleteExpenseCategory("cat-gear"),
    "DELETE /money/expense-categories/cat-gear",
  ),
  row(
    "getMoneyReport",
    () =>
      api.getMoneyReport({
        from: "2026-01-01",
        to: "2026-12-31",
        include: ["income", "expenses"],
        format: "csv",
      }),
    "GET /money/report?from=2026-01-01&to=2026-12-31&include=income%2Cexpenses&format=csv",
    undefined,
    { check: (report) => expect(list(record(report).files)).toHaveLength(2) },
  ),
  row("getReportSettings", () => api.getReportSettings(), "GET /money/report-settings"),
  row(
    "updateReportSettings",
    () => api.updateReportSettings({ recipients: ["a@b.test"] }),
    "PATCH /money/report-settings",
    { recipients: ["a@b.test"] },
  ),
  row("emailMoneyReport", () => api.emailMoneyReport(), "POST /money/report-email", {}),
  row("listAllocationBuckets", () => api.listAllocationBuckets(), "GET /money/allocation-buckets"),
  row(
    "createAllocationBucket",
    () => api.createAllocationBucket({ name: "Holiday", color: "#00aa00" }),
    "POST /money/allocation-buckets",
    { name: "Holiday", color: "#00aa00", target: null },
  ),
  row(
    "updateAllocationBucket",
    () =>
      api.updateAllocationBucket("bucket-gear", { name: "Camera", color: "#0000aa", target: 3500 }),
    "PATCH /money/allocation-buckets/bucket-gear",
    { name: "Camera", color: "#0000aa", target: 3500 },
  ),
  row(
    "deleteAllocationBucket",
    () => api.deleteAllocationBucket("bucket-gear"),
    "DELETE /money/allocation-buckets/bucket-gear",
  ),
  row(
    "withdrawFromAllocationBucket",
    () => api.withdrawFromAllocationBucket("bucket-tax", 100, "cat-gear"),
    "POST /money/allocation-buckets/bucket-tax/withdraw",
    { amount: 100, category_id: "cat-gear" },
  ),
  row(
    "listAllocationBucketTransactions",
    () => api.listAllocationBucketTransactions("bucket-tax"),
    "GET /money/allocation-buckets/bucket-tax/transactions",
  ),
  row(
    "listAllocationTransactions",
    () => api.listAllocationTransactions(),
    "GET /money/allocation-transactions",
  ),
  row("listAllocationRules", () => api.listAllocationRules(), "GET /money/allocation-rules"),
  row(
    "createAllocationRule",
    () =>
      api.createAllocationRule({
        bucket_id: "bucket-gear",
        amount_type: "percentage",
        trigger: "every_payment",
        value: 0.1,
        active: true,
      }),
    "POST /money/allocation-rules",
    {
      bucket_id: "bucket-gear",
      amount_type: "percentage",
      trigger: "every_payment",
      value: 0.1,
      name: null,
      active: true,
    },
  ),
  row(
    "updateAllocationRule",
    () => api.updateAllocationRule("rule-tax", { active: false }),
    "PATCH /money/allocation-rules/rule-tax",
    { active: false },
  ),
  row(
    "deleteAllocationRule",
    () => api.deleteAllocationRule("rule-tax"),
    "DELETE /money/allocation-rules/rule-tax",
  ),
  row("getPaymentSettings", () => api.getPaymentSettings(), "GET /money/payment-settings"),
  row(
    "updatePaymentSettings",
    () => api.updatePaymentSettings({ payoutRegion: "KE" }),
    "PATCH /money/payment-settings",
    { payoutRegion: "KE" },
  ),
  row(
    "requestPayoutOtp",
    () => api.requestPayoutOtp(),
    "POST /money/payment-settings/payout-otp",
    undefined,
    {
      check: (answer) => expect(record(answer).emailHint).toBe("a***@northlight.test"),
    },
  ),
  row("connectStripe", () => api.connectStripe(), "POST /money/stripe/connect"),
  row("manageStripe", () => api.manageStripe(), "POST /money/stripe/manage"),
  row("disconnectStripe", () => api.disconnectStripe(), "POST /money/stripe/disconnect"),
  row("getTaxSettings", () => api.getTaxSettings(), "GET /money/tax-settings"),
  row(
    "updateTaxSettings",
    () => api.updateTaxSettings({ vat_rate: 6, tax_label: " " }),
    "PATCH /money/tax-settings",
    { vat_rate: 6, tax_label: "VAT" },
  ),

  // ----- calendars -----
  row("listCalendars", () => api.listCalendars(), "GET /calendars", undefined, {
    check: (calendars) =>
      expect(list(calendars).map((c) => c.id)).toEqual(["cal-main", "cal-studio"]),
  }),
  row(
    "createCalendar",
    () => api.createCalendar("Weddings", { solid: "#f00", soft: "#fee", ink: "#300" }),
    "POST /calendars",
    { name: "Weddings", color: { solid: "#f00", soft: "#fee", ink: "#300" } },
  ),
  row(
    "updateCalendar",
    () => api.updateCalendar("cal-studio", { visibility: "restricted" }),
    "PATCH /calendars/cal-studio",
    { visibility: "restricted" },
  ),
  row(
    "deleteCalendar",
    () => api.deleteCalendar("cal-studio"),
    "DELETE /calendars/cal-studio",
    undefined,
    {
      check: (answer) => expect(answer).toEqual({ archived: true, bookings: 1 }),
    },
  ),
  row(
    "listCalendarMembers",
    () => api.listCalendarMembers("cal-main"),
    "GET /calendars/cal-main/members",
  ),
  row(
    "addCalendarMember",
    () => api.addCalendarMember("cal-main", "tm-sofia"),
    "POST /calendars/cal-main/members",
    { teamMemberId: "tm-sofia", role: "editor" },
  ),
  row(
    "removeCalendarMember",
    () => api.removeCalendarMember("cal-main", "tm-sofia"),
    "DELETE /calendars/cal-main/members/tm-sofia",
  ),

  // ----- team, invitations and memberships -----
  row("listTeamMembers", () => api.listTeamMembers(), "GET /team-members"),
  row(
    "createTeamMember",
    () =>
      api.createTeamMember("new@studio.test", {
        default_permissions: perms,
        all_bookings_access: false,
      }),
    "POST /team-members",
    { email: "new@studio.test", default_permissions: perms, all_bookings_access: false },
  ),
  row(
    "updateTeamMember",
    () =>
      api.updateTeamMember("tm-sofia", { default_permissions: perms, all_bookings_access: true }),
    "PATCH /team-members/tm-sofia",
    { default_permissions: perms, all_bookings_access: true },
  ),
  row("deleteTeamMember", () => api.deleteTeamMember("tm-sofia"), "DELETE /team-members/tm-sofia"),
  row(
    "resendTeamMemberInvite",
    () => api.resendTeamMemberInvite("tm-ben"),
    "POST /team-members/tm-ben/resend",
  ),
  row(
    "listPendingInvites",
    () => api.listPendingInvites(),
    "GET /team-members/invites/pending",
    undefined,
    {
      check: (invites) => expect(list(invites).map((i) => i.owner_name)).toEqual(["Hugo Lind"]),
    },
  ),
  row(
    "acceptInvite",
    () => api.acceptInvite("invite-harbour"),
    "POST /team-members/invites/invite-harbour/accept",
  ),
  row(
    "acceptInviteToken",
    () => api.acceptInviteToken("invite-harbour-ana"),
    "POST /team-members/invites/accept",
    { token: "invite-harbour-ana" },
  ),
  row(
    "declineInvite",
    () => api.declineInvite("invite-harbour"),
    "POST /team-members/invites/invite-harbour/decline",
  ),
  row(
    "getInviteState",
    () => api.getInviteState("invite-harbour"),
    "GET /team-members/invites/invite-harbour/state",
  ),
  row("listMemberships", () => api.listMemberships(), "GET /team-members/memberships"),
  row(
    "getMembershipEventSetup",
    () => api.getMembershipEventSetup(M),
    `GET /team-members/memberships/${M}/event-setup`,
  ),
  row(
    "listMembershipBookings",
    () => api.listMembershipBookings(M, { search: " Rui " }),
    `GET /team-members/memberships/${M}/bookings?limit=100&q=Rui`,
    undefined,
    { check: (bookings) => expect(list(bookings)).toHaveLength(2) },
  ),
  row(
    "createMembershipClient",
    () => api.createMembershipClient(M, { name: "Eva", email: "", phone: "+351 900" }),
    `POST /team-members/memberships/${M}/clients`,
    { name: "Eva", phone: "+351 900" },
  ),
  row(
    "getMembershipTimesheet",
    () => api.getMembershipTimesheet(M, "2027-03"),
    `GET /team-members/memberships/${M}/timesheet?month=2027-03`,
  ),
  row("leaveMembership", () => api.leaveMembership(M), `POST /team-members/memberships/${M}/leave`),
  row(
    "listMembershipExpenses",
    () => api.listMembershipExpenses(M, { limit: 20, skip: 0 }),
    `GET /team-members/memberships/${M}/expenses?limit=20&skip=0`,
    undefined,
    { check: (page) => expect(record(page)).toMatchObject({ total: 40, count: 1 }) },
  ),
  row(
    "createMembershipExpense",
    () => api.createMembershipExpense(M, { ...expense, booking_id: "booking-marsh-elopement" }),
    `POST /team-members/memberships/${M}/expenses`,
    { ...expense, note: null, booking_id: "booking-marsh-elopement" },
  ),
  row(
    "updateMembershipExpense",
    () => api.updateMembershipExpense(M, "exp-marsh-fuel", expense),
    `PATCH /team-members/memberships/${M}/expenses/exp-marsh-fuel`,
    { ...expense, note: null },
  ),
  row(
    "deleteMembershipExpense",
    () => api.deleteMembershipExpense(M, "exp-marsh-fuel"),
    `DELETE /team-members/memberships/${M}/expenses/exp-marsh-fuel`,
  ),
  row(
    "listMembershipExpenseCategories",
    () => api.listMembershipExpenseCategories(M),
    `GET /team-members/memberships/${M}/expense-categories`,
  ),

  // ----- notifications -----
  row(
    "listNotifications",
    () => api.listNotifications({ limit: 2 }),
    "GET /notifications?limit=2",
    undefined,
    {
      check: (page) => expect(record(page).next_cursor).toBe("note-2"),
    },
  ),
  row(
    "getUnreadNotificationCount",
    () => api.getUnreadNotificationCount(),
    "GET /notifications/unread-count",
    undefined,
    { check: (count) => expect(count).toBe(2) },
  ),
  row(
    "markNotificationRead",
    () => api.markNotificationRead("note-3"),
    "POST /notifications/note-3/read",
    undefined,
    {
      check: (note) =>
        expect(record(note)).toMatchObject({ id: "note-3", type: "payment.received" }),
    },
  ),
  row(
    "markAllNotificationsRead",
    () => api.markAllNotificationsRead(),
    "POST /notifications/read-all",
  ),
  row("deleteNotification", () => api.deleteNotification("note-1"), "DELETE /notifications/note-1"),
  row(
    "getNotificationPreferences",
    () => api.getNotificationPreferences(),
    "GET /notifications/preferences",
  ),
  row(
    "updateNotificationPreferences",
    () =>
      api.updateNotificationPreferences({
        paused: { email: true },
        categories: { bookings: { mobile: false } },
      }),
    "PATCH /notifications/preferences",
    { paused: { email: true }, categories: { bookings: { mobile: false } } },
  ),

  // ----- leads and inquiries -----
  row("listLeads", () => api.listLeads(), "GET /leads?limit=50&skip=0"),
  row("getLead", () => api.getLead(LEAD), `GET ${LEAD_PATH}`),
  row(
    "listLeadMessages",
    () => api.listLeadMessages(LEAD, "1765010800"),
    `GET ${LEAD_PATH}/messages?before=1765010800`,
    undefined,
    {
      check: (page) => expect(list(record(page).messages)).toHaveLength(3),
    },
  ),
  row(
    "createLead",
    () => api.createLead({ name: "Rita", handle: "@rita.ph", email: " ", notes: "Maternity" }),
    "POST /leads",
    { name: "Rita", handle: "rita.ph", notes: "Maternity" },
  ),
  row(
    "createMembershipLead",
    () => api.createMembershipLead(M, { name: "Rita" }),
    `POST /team-members/memberships/${M}/leads`,
    { name: "Rita" },
  ),
  row("updateLead", () => api.updateLead(LEAD, "contacted"), `PATCH ${LEAD_PATH}`, {
    status: "contacted",
  }),
  row("archiveLead", () => api.archiveLead(LEAD), `PATCH ${LEAD_PATH}`, { status: "lost" }),
  row("restoreLead", () => api.restoreLead(LEAD), `PATCH ${LEAD_PATH}`, { status: "new" }),
  row("markLeadAsSpam", () => api.markLeadAsSpam(LEAD), `PATCH ${LEAD_PATH}`, { status: "spam" }),
  row("unmarkLeadSpam", () => api.unmarkLeadSpam("lead-spam"), "PATCH /leads/lead-spam", {
    status: "new",
  }),
  row("convertLead", () => api.convertLead(LEAD), `POST ${LEAD_PATH}/convert`, {}),
  row(
    "getLeadBookingSuggestion",
    () => api.getLeadBookingSuggestion(LEAD),
    `GET ${LEAD_PATH}/booking-suggestion`,
    undefined,
    { check: (s) => expect(record(s).detectedServiceIds).toEqual(["svc-wedding"]) },
  ),
  row("listInquiries", () => api.listInquiries(), "GET /inquiries", undefined, {
    check: (inquiries) =>
      expect(list(inquiries).map((i) => i._id)).toEqual(["inq-web-2", "inq-web-1"]),
  }),
  row(
    "convertInquiry",
    () => api.convertInquiry("inq-web-1"),
    "POST /inquiries/inq-web-1/convert",
    {},
  ),

  // ----- lead capture, integrations, scheduling, onboarding -----
  row("getLeadCapture", () => api.getLeadCapture(), "GET /lead-capture"),
  row("updateLeadCapture", () => api.updateLeadCapture(false), "PATCH /lead-capture", {
    inquiryEnabled: false,
  }),
  row(
    "confirmGmailForward",
    () => api.confirmGmailForward(),
    "POST /lead-capture/gmail-forward-confirmed",
  ),
  row("listIntegrations", () => api.listIntegrations(), "GET /integrations"),
  row(
    "listIntegrationChannels",
    () => api.listIntegrationChannels(),
    "GET /integrations/channels",
    undefined,
    {
      check: (channels) =>
        expect(
          list(channels)
            .filter((c) => api.isIntegrationHidden(c as api.IntegrationChannel))
            .map((c) => c.platform),
        ).toEqual(["messenger"]),
    },
  ),
  row(
    "pauseIntegration",
    () => api.pauseIntegration("instagram", true),
    "PATCH /integrations/instagram/pause",
    {
      hidden: true,
    },
  ),
  ...(
    [
      ["connectInstagram", "instagram"],
      ["connectWhatsApp", "whatsapp"],
      ["connectGoogleCalendar", "google-calendar"],
      ["connectMicrosoftCalendar", "microsoft-calendar"],
    ] as const
  ).map(([name, platform]) =>
    row(name, () => api[name](), `GET /integrations/${platform}/connect?redirect_scheme=desktop`),
  ),
  ...(
    [
      ["disconnectInstagram", "instagram"],
      ["disconnectWhatsApp", "whatsapp"],
      ["disconnectGoogleCalendar", "google-calendar"],
      ["disconnectMicrosoftCalendar", "microsoft-calendar"],
    ] as const
  ).map(([name, platform]) =>
    row(name, () => api[name](), `POST /integrations/${platform}/disconnect`),
  ),
  row("getAvailability", () => api.getAvailability(), "GET /scheduling/availability"),
  row(
    "updateAvailability",
    () => api.updateAvailability({ dateOverrides: [] }),
    "PUT /scheduling/availability",
    { dateOverrides: [] },
  ),
  row("getSchedulingStats", () => api.getSchedulingStats(), "GET /scheduling/stats"),
  row(
    "extractRateCard",
    () =>
      api.extractRateCard(new File(["%PDF-"], "wedding-rates.pdf", { type: "application/pdf" })),
    "POST /extract/rate-card",
    "multipart",
    {
      check: (extraction) =>
        expect(list(record(extraction).services)[0].name).toBe("wedding rates session"),
    },
  ),
  row(
    "saveExtractedRateCard",
    () => api.saveExtractedRateCard({ services: [{ name: "Mini", basePrice: 150 }], addOns: [] }),
    "POST /extract/save",
    { services: [{ name: "Mini", basePrice: 150 }], addOns: [] },
  ),
  row(
    "completeOnboarding",
    () => api.completeOnboarding(" North Light ", "Lisbon"),
    "POST /onboarding/complete",
    "multipart",
    {
      check: (user) =>
        expect(record(user)).toMatchObject({
          studioName: "North Light",
          onboardingCompleted: true,
        }),
    },
  ),
];

let live: LiveService;

beforeAll(async () => {
  live = await startLiveService();
});

afterAll(async () => {
  await live.stop();
});

function sentAs(request: { method: string; path: string; body: unknown }) {
  const body = request.body instanceof FormData ? "multipart" : request.body;
  return { method: request.method, path: request.path, body };
}

describe("endpoint functions against the local studio service", () => {
  it.each(rows)("$name", async ({ call, requests, status, check }) => {
    await live.reset();
    const result = await call();
    expect(live.sent.map(sentAs)).toEqual(requests);
    const log = await live.log();
    expect(log.filter((entry) => !entry.handled)).toEqual([]);
    for (const entry of log) {
      if (entry.status !== status)
        expect(entry.status, `${entry.method} ${entry.path}`).toBeLessThan(300);
    }
    // A row that expects a refusal must have met it, not only been allowed it.
    if (status !== undefined) expect(log.map((entry) => entry.status)).toContain(status);
    check?.(result);
  });

  it("has one row for every endpoint function", () => {
    const helperModules = new Set([
      "./album_paths.ts",
      "./booking_body.ts",
      "./booking_records.ts",
      "./direct.ts",
      "./expense_body.ts",
      "./gallery_pages.ts",
      "./index.ts",
      "./integration_records.ts",
      "./json.ts",
      "./payment_settings_records.ts",
      "./query.ts",
      "./records.ts",
    ]);
    const modules = import.meta.glob<Record<string, unknown>>(["./*.ts", "!./*.test.ts"], {
      eager: true,
    });
    const endpoints = Object.entries(modules)
      .filter(([path]) => !helperModules.has(path))
      .flatMap(([, exports]) =>
        Object.entries(exports)
          .filter(([, value]) => typeof value === "function")
          .map(([name]) => name),
      )
      .sort();
    expect(endpoints.length).toBeGreaterThan(230);
    expect([...new Set(rows.map((r) => r.name))].sort()).toEqual(endpoints);
  });
});
