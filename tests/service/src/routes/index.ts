// Every route family of the API. A new family is one file here plus its fixture records.
// Families with fixed paths that a parameter could also match come first.
import type { RouteFamily } from "../router.ts";
import { accountRoutes } from "./account.ts";
import { albumControlRoutes } from "./album_control.ts";
import { albumJobRoutes } from "./album_jobs.ts";
import { albumPhotoRoutes } from "./album_photos.ts";
import { albumVersionRoutes } from "./album_versions.ts";
import { authRoutes } from "./auth.ts";
import { bookingRoutes } from "./bookings.ts";
import { calendarRoutes } from "./calendars.ts";
import { catalogRoutes } from "./catalog.ts";
import { clientRoutes } from "./clients.ts";
import { bookingMemberRoutes, collectionRoutes } from "./collections.ts";
import { galleryRoutes } from "./galleries.ts";
import { integrationRoutes } from "./integrations.ts";
import { invoiceRoutes } from "./invoices.ts";
import { leadRoutes } from "./leads.ts";
import { membershipRoutes } from "./memberships.ts";
import { moneyRoutes } from "./money.ts";
import { mediaRoutes } from "./media.ts";
import { notificationControlRoutes, notificationRoutes } from "./notifications.ts";
import { photobookRoutes } from "./photobooks.ts";
import { publicBookingRoutes } from "./public_booking.ts";
import { rateCardImportRoutes } from "./rate_card_import.ts";
import { scaleSeedRoutes } from "./scale_seed.ts";
import { schedulingRoutes } from "./scheduling.ts";
import { siteControlRoutes, siteRoutes } from "./site.ts";
import { storageControlRoutes } from "./storage.ts";
import { studioPageRoutes } from "./studio_page.ts";
import { teamRoutes } from "./team.ts";
import { uploadRoutes } from "./uploads.ts";

export const routeFamilies: RouteFamily[] = [
  authRoutes,
  accountRoutes,
  studioPageRoutes,
  clientRoutes,
  catalogRoutes,
  collectionRoutes,
  bookingRoutes,
  invoiceRoutes,
  bookingMemberRoutes,
  photobookRoutes,
  albumPhotoRoutes,
  albumJobRoutes,
  albumVersionRoutes,
  galleryRoutes,
  uploadRoutes,
  moneyRoutes,
  calendarRoutes,
  teamRoutes,
  membershipRoutes,
  notificationRoutes,
  leadRoutes,
  integrationRoutes,
  schedulingRoutes,
  rateCardImportRoutes,
];

/** Families served outside /api, without sign-in: the other hosts the application reaches. */
export const siteRouteFamilies: RouteFamily[] = [mediaRoutes, publicBookingRoutes, siteRoutes];

/** Families of the control API that arrange those hosts. */
export const controlRouteFamilies: RouteFamily[] = [
  siteControlRoutes,
  storageControlRoutes,
  notificationControlRoutes,
  scaleSeedRoutes,
  albumControlRoutes,
];
