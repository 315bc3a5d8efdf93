// Service records as the page reads them. Every record may carry more fields than named here,
// and identifiers arrive as `_id` or `id`; the service's spelling (camelCase or snake_case) is
// kept as it comes.
export interface ServiceRecord {
  _id?: string;
  id?: string;
  [field: string]: unknown;
}

export interface User extends ServiceRecord {
  _id: string;
  name?: string | null;
  studioName?: string | null;
  email?: string | null;
  logoUrl?: string | null;
  avatarUrl?: string | null;
  location?: string | null;
  onboardingCompleted?: boolean;
  can_create_own_bookings?: boolean;
  show_shared_tab?: boolean | null;
  shared_booking_count?: number;
  pending_invite_count?: number;
  pricingRules?: unknown[];
}

// ----- studio page, clients, catalogue -----

export interface PortfolioItem extends ServiceRecord {
  mediaType?: "image" | "video";
  storageKey?: string | null;
  streamUid?: string | null;
  streamStatus?: string | null;
  streamMp4Url?: string | null;
  streamMp4Ready?: boolean;
  posterStorageKey?: string | null;
  coverStartSeconds?: number | null;
  sortOrder?: number;
  scene?: string;
  caption?: string;
  isHero?: boolean;
  heroFocalX?: number;
  heroFocalY?: number;
  heroFocalScale?: number;
  isBand?: boolean;
  bandFocalX?: number;
  bandFocalY?: number;
  bandFocalScale?: number;
}

export interface Portfolio extends ServiceRecord {
  portfolioPhotos?: PortfolioItem[];
  bio?: string | null;
  tagline?: string | null;
  studioName?: string | null;
  location?: string | null;
  portfolioEnabled?: boolean;
  inquiryEnabled?: boolean;
  inquirySlug?: string | null;
  pageSections?: { key: string; visible: boolean }[];
  rateCardPricesVisible?: boolean;
  rateCardAddOnsVisible?: boolean;
  whiteLabelEnabled?: boolean;
  theme?: "light" | "dark";
  logoUrl?: string | null;
  deliveredBookingsCount?: number;
}

export interface StoragePresign {
  storageKey: string;
  presignedUrl: string;
}

export interface PortfolioVideoUpload {
  stream_uid: string;
  upload_url: string;
  tus_threshold_bytes: number;
  mime_type: string;
}

export interface UploadFileInfo {
  name: string;
  size: number;
  mime_type: string;
}

export interface RateCardShare extends ServiceRecord {
  public_id: string;
  title?: string | null;
  share_url: string;
  prices_visible: boolean;
  published_at?: string | null;
  add_ons?: unknown[];
}

export interface Client extends ServiceRecord {
  name?: string;
  email?: string | null;
  phone?: string | null;
  /** Without the leading "@". */
  instagramHandle?: string | null;
  avatarUrl?: string | null;
  channel?: string | null;
  totalRevenue?: number;
  outstanding?: number;
  isShared?: boolean;
  is_shared?: boolean;
}

export interface Service extends ServiceRecord {
  name: string;
  basePrice: number;
  description?: string | null;
  durationMinutes?: number | null;
  isAllDay?: boolean;
  sortOrder?: number;
  isActive?: boolean;
  /** "rental" for a space tier, else absent. */
  kind?: string;
  resourceName?: string | null;
  resourceKind?: string | null;
  includedHeadcount?: number | null;
  maxHeadcount?: number | null;
}

export interface AddOn extends ServiceRecord {
  name: string;
  price: number;
}

// ----- bookings -----

/** A booking as the service sends it; the booking screens read many more of its fields. */
export interface Booking extends ServiceRecord {
  title?: string | null;
  eventTitle?: string | null;
  status?: string;
  bookingType?: string;
  bookingCode?: string | null;
  booking_code?: string | null;
  clientId?: string | Client | null;
  client_name?: string | null;
  clientName?: string | null;
  leadId?: string | ServiceRecord | null;
  isShared?: boolean;
  is_shared?: boolean;
  access?: ServiceRecord;
  owner?: { name?: string | null; avatar_url?: string | null; avatarUrl?: string | null } | null;
  owner_name?: string | null;
  eventDate?: string | null;
  totalAmount?: number | null;
  amountPaid?: number | null;
  extraDeliverableInvoices?: ExtraDeliverableInvoice[];
}

export interface BookingCalendarEntry extends ServiceRecord {
  id: string;
  bookingType?: string;
  calendarId?: string | null;
  eventTitle?: string | null;
  clientName?: string | null;
  status?: string;
  totalAmount?: number;
  amountPaid?: number;
  paymentStatus?: string;
  invoiceNumber?: number | null;
  eventTime?: string | null;
  eventEndTime?: string | null;
  isAllDay?: boolean;
  ownerAssigned?: boolean;
  assigneeTeamMemberIds?: string[];
  createdByName?: string | null;
  canOpen?: boolean;
  createdByUserId?: string | null;
  eventLocation?: string | null;
}

export interface BookingCalendarMonth {
  days: Record<string, BookingCalendarEntry[]>;
  unscheduled?: BookingCalendarEntry[];
}

export interface BookingStatusChange {
  booking: Booking;
  status: string;
}

export interface BookingConflicts {
  conflicts: ServiceRecord[];
  blockedDate: unknown;
}

export interface QuoteSuggestion {
  ruleType: string;
  addOnId?: string | null;
  label: string;
  amount: number;
  quantity?: number;
  unitAmount?: number;
  ruleText?: string;
}

export interface InvoiceShare {
  invoice_number: number | string;
  booking_url: string;
  invoice_shared_at: string;
}

export interface ReceiptPdf {
  file_name: string;
  pdf_base64: string;
}

/** The invoice PDF the page made, sent with an e-mail. */
export interface InvoicePdf {
  pdfBase64?: string;
  pdfFileName?: string;
}

export interface ExtraDeliverableInvoice extends ServiceRecord {
  label?: string | null;
  /** 0 unlocks for free. */
  price: number;
  paid?: boolean;
}

export interface DeliverableFile {
  url: string;
  file_name: string;
}

export interface BookingMember extends ServiceRecord {
  id: string;
  team_member_id: string;
  display_name?: string | null;
  invite_email?: string | null;
  role?: string;
  permissions?: Record<string, boolean>;
  /** Empty means every collection. */
  allowed_event_ids?: string[];
}

/** A collection of a booking; its id is also its gallery's id. */
export interface BookingEvent extends ServiceRecord {
  _id: string;
  title?: string;
  eventDate?: string | null;
  eventTime?: string | null;
  album_photo_count?: number;
  client_gallery_payment_locked?: boolean;
  client_gallery_payment_lock_eligible?: boolean;
  deliverables_payment_override?: boolean;
  outstanding_balance?: number;
}

export interface EventPaymentLock {
  locked: boolean;
  eligible: boolean;
  override: boolean;
  outstandingBalance: number;
}

export interface StandaloneCollection {
  eventId: string;
  bookingId: string;
  eventTitle: string;
}

export interface GallerySettings {
  requireDownloadPin: boolean;
  download_pin_masked?: string | null;
  downloadPin?: string | null;
}

export interface Moments extends ServiceRecord {
  status: string;
  photo_ids: string[];
  event_ids: string[];
  title?: string | null;
  photo_limit: number;
  pick_count?: number;
  invited_at?: string | null;
}

// ----- galleries -----

export interface SelectionFile extends ServiceRecord {
  file_id?: string;
  file_name: string;
  storage_key?: string | null;
  selected?: boolean;
  hearted?: boolean;
  media_type?: string;
}

/** A gallery (one collection as the client sees it). */
export interface Selection extends ServiceRecord {
  _id: string;
  booking_id: string | null;
  booking_code: string;
  booking_name: string;
  client_name: string;
  client_avatar_url: string | null;
  event_title?: string;
  selection_status: string;
  selection_limit: number;
  selection_locked: boolean;
  color_theme: string | null;
  total_photos: number;
  selected_count: number;
  delivered_at: string;
  selection_submitted_at: string | null;
  skipped_count: number;
  files: SelectionFile[];
  edited_files?: SelectionFile[];
  extra_files?: SelectionFile[];
}

export interface SelectionSummary extends ServiceRecord {
  id: string;
  name: string;
  total_photos: number;
  selected_count: number;
  status: string;
  delivered_at?: string | null;
  selection_limit?: number;
  selection_locked?: boolean;
  selection_submitted_at?: string | null;
  updated_at?: string | null;
}

export interface SelectionGroup {
  booking: ServiceRecord & { client_avatar_url: string | null };
  events: SelectionSummary[];
  [field: string]: unknown;
}

export interface SelectionPage {
  total: number;
  has_more: boolean;
  items: SelectionGroup[];
}

export interface SelectionSettings {
  selection_limit: number;
  locked: boolean;
  intended_for_album: boolean;
}

export type SelectionDesign = Record<string, unknown>;

export interface MusicTrack extends ServiceRecord {
  id: string;
  name: string;
  artistName?: string;
  duration?: number;
  audioUrl?: string;
  source?: string;
  storageKey?: string | null;
  usedIn?: unknown;
}

export interface GalleryDefaults {
  selection_disclaimer: string;
  selection_disclaimer_enabled: boolean;
}

// ----- uploads -----

export interface UploadContext {
  client_id?: string | null;
  client_name?: string | null;
  booking_id?: string | null;
  event_id?: string | null;
  event_name?: string | null;
  upload_type?: string;
  extra_invoice_id?: string | null;
}

export interface PresignBatch extends UploadContext {
  upload_id?: string;
  files: UploadFileInfo[];
}

export interface PresignedFile {
  name?: string;
  filename?: string;
  presigned_url: string;
  expires_at?: string;
  storage_key: string;
  upload_id?: string;
  mime_type?: string;
  content_type?: string;
  already_uploaded?: boolean;
}

export interface RejectedUploadFile {
  name: string;
  error: string;
}

export interface PresignAnswer {
  upload_id: string;
  booking_id?: string;
  event_id?: string;
  booking_code?: string;
  gallery_url?: string;
  multipart_threshold_bytes?: number;
  rejected_files?: RejectedUploadFile[];
  files: PresignedFile[];
}

export interface PresignRefreshRequest {
  upload_id: string;
  storage_key?: string;
  name?: string;
  size: number;
  mime_type: string;
}

export interface PresignRefresh {
  presigned_url: string;
  expires_at?: string;
  storage_key: string;
  upload_id?: string;
  already_uploaded?: boolean;
}

export interface FileMetadata {
  storage_key: string;
  file_name: string;
  proof_storage_key?: string;
  width?: number;
  height?: number;
  orientation?: string;
  aspect_ratio?: number;
  captured_at?: string;
  camera_id?: string;
  sequence?: number;
}

export interface MultipartSession {
  upload_id: string;
  storage_key: string;
  part_size: number;
  event_id?: string;
  mime_type?: string;
}

export interface VideoDirectUpload {
  upload_url: string;
  stream_uid: string;
  tus_threshold_bytes: number;
  upload_id?: string;
  event_id?: string;
  booking_id?: string;
  gallery_url?: string;
  mime_type?: string;
}

export interface RenditionTargets {
  files: { storage_key: string; renditions: { name: string; presigned_url: string }[] }[];
}

export interface UploadCompletion {
  upload_id: string;
  client_id?: string | null;
  client_name?: string | null;
  booking_id?: string | null;
  event_id?: string | null;
  upload_type?: string;
  file_count: number;
  completed_files: string[];
  failed_files?: unknown[];
  file_metadata?: FileMetadata[];
}

// ----- money -----

export type MoneyDashboard = ServiceRecord;
/** Read by its normaliser in either spelling. */
export type PaymentSettingsRecord = ServiceRecord;

export interface Expense extends ServiceRecord {
  id: string;
  title: string;
  amount: number;
  occurred_on: string;
  note?: string | null;
  booking_id?: string | null;
  booking_label?: string | null;
  category_id?: string | null;
  category_name?: string | null;
  scope?: string;
  source?: string;
  created_by_name?: string | null;
}

export interface ExpenseCategory extends ServiceRecord {
  id: string;
  name: string;
  color?: string | null;
  usage_count?: number;
}

export interface ReportSettings {
  enabled: boolean;
  recipients: string[];
  owner_email?: string | null;
  last_month?: string | null;
  last_sent_period?: string | null;
}

export interface ReportFile {
  file_name: string;
  content_base64: string;
}

export interface AllocationBucket extends ServiceRecord {
  id: string;
  name: string;
  color?: string | null;
  target: number | null;
  balance: number;
}

export interface AllocationRule extends ServiceRecord {
  id: string;
  bucket_id: string;
  amount_type: string;
  trigger: string;
  /** A fraction 0..1 for a percentage rule, an amount for a fixed one. */
  value: number;
  name: string | null;
  active: boolean;
}

export interface AllocationTransaction extends ServiceRecord {
  type: string;
  amount: number;
  created_at: string;
  client_name?: string | null;
  booking_label?: string | null;
  booking_id?: string | null;
  rule_name?: string | null;
  note?: string | null;
  bucket_id?: string;
}

export interface StripeLink {
  url: string;
  stripeConnect?: unknown;
}

export interface TaxSettings {
  vat_rate?: number;
  tax_label?: string;
  overtime_rounding?: unknown;
  operation_policy?: string | null;
  operation_policy_enabled?: boolean;
}

// ----- calendars, team, memberships -----

export interface CalendarColor {
  solid: string;
  soft: string;
  ink: string;
}

export interface Calendar extends ServiceRecord {
  id: string;
  name: string;
  description?: string | null;
  type?: string;
  visibility?: string;
  color?: CalendarColor | null;
  is_default?: boolean;
  archived?: boolean;
  booking_count?: number;
  can_create_events?: boolean;
}

export interface CalendarMembers {
  members: { team_member_id: string; role: string }[];
  assignable_team_member_ids: string[];
}

export interface TeamMember extends ServiceRecord {
  id: string;
  invite_email: string;
  display_name?: string | null;
  avatar_url?: string | null;
  default_role?: string;
  default_permissions?: Record<string, boolean>;
  all_bookings_access?: boolean;
  status?: string;
  member_user_id?: string | null;
  invited_at?: string | null;
  accepted_at?: string | null;
}

export interface PendingInvite extends ServiceRecord {
  id: string;
  owner_name: string;
  invite_email: string;
}

export interface StudioMembership extends ServiceRecord {
  id: string;
  studio_name?: string | null;
  owner_name?: string | null;
  logo_url?: string | null;
  owner_user_id?: string;
  default_role?: string;
  default_permissions?: Record<string, boolean>;
  all_bookings_access?: boolean;
  can_use_timesheet?: boolean;
  can_manage_calendar?: boolean;
  can_create_expenses?: boolean;
}

export interface MembershipEventSetup extends ServiceRecord {
  services: Service[];
  add_ons: AddOn[];
  vat_rate?: number;
  tax_label?: string;
  overtime_rounding?: unknown;
  calendars: Calendar[];
  assignable_by_calendar?: Record<string, string[]>;
  members: ServiceRecord[];
  owner: { user_id: string; name: string; avatar_url?: string | null };
  payments_configured?: boolean;
}

export interface MembershipTimesheet {
  calendars: Calendar[];
  members: ServiceRecord[];
  days: Record<string, unknown>;
}

export interface MembershipExpenses {
  expenses: Expense[];
  total: number;
  count: number;
}

// ----- notifications -----

export type Notification = ServiceRecord;

export interface NotificationPage {
  notifications: Notification[];
  next_cursor: string | null;
}

export type NotificationChannel = "desktop" | "mobile" | "email";

export interface NotificationChannelPreferences {
  paused: Record<NotificationChannel, boolean>;
  categories: {
    id: string;
    label: string;
    description?: string;
    group?: string;
    channels: Partial<Record<NotificationChannel, { enabled: boolean; locked?: boolean }>>;
  }[];
}

// ----- leads, inquiries, integrations, scheduling -----

export interface LeadMessage {
  text: string;
  /** Seconds or milliseconds. */
  timestamp: number;
  fromPhotographer: boolean;
}

export interface Lead extends ServiceRecord {
  name?: string;
  handle?: string | null;
  email?: string | null;
  phone?: string | null;
  location?: string | null;
  channel?: string;
  status?: string;
  threadState?: string;
  lastMessages?: LeadMessage[];
  lastMessage?: string | null;
  notes?: string | null;
  updatedAt?: string;
  avatarUrl?: string | null;
  detectedServiceIds?: string[];
  convertedBookingId?: string | null;
}

export interface LeadMessagePage {
  messages: LeadMessage[];
  nextCursor: string | null;
}

export interface BookingSuggestion extends ServiceRecord {
  detectedServiceIds?: string[];
  detectedAddOnIds?: string[];
  suggestedTitle?: string | null;
  suggestedDate?: string | null;
  suggestedTime?: string | null;
  suggestedLocation?: string | null;
  depositType?: string | null;
  depositAmount?: number | null;
  depositPercent?: number | null;
  discountType?: string | null;
  discountAmount?: number | null;
  discountPercent?: number | null;
}

export interface Inquiry extends ServiceRecord {
  name?: string;
  email?: string | null;
  phone?: string | null;
  message?: string | null;
  convertedBookingId?: string | null;
}

export interface LeadCapture extends ServiceRecord {
  inquiryEnabled?: boolean;
  inquirySlug?: string | null;
  inquiryEmailAddress?: string | null;
  inquiryPublicUrl?: string | null;
  inquiryEmbedSnippet?: string | null;
  gmailForwardPending?: { confirmationUrl: string } | null;
}

export interface Integration extends ServiceRecord {
  platform: string;
  isConnected: boolean;
  platformHandle?: string | null;
  lastSyncAt?: string | null;
}

export interface IntegrationChannel extends ServiceRecord {
  platform: string;
  enabled?: boolean;
  adminOverride?: boolean;
  globallyHidden?: boolean;
  globallyDisabled?: boolean;
}

export interface WeeklyRule {
  dayOfWeek: number;
  startTime: string;
  endTime: string;
}

export interface DateOverride {
  date: string;
  type: "blocked" | "custom_hours";
  ranges?: { startTime: string; endTime: string }[];
  calendarIds?: string[];
}

export interface Availability extends ServiceRecord {
  schedulingEnabled?: boolean;
  timezone?: string | null;
  durationMinutes?: number;
  weeklyRules?: WeeklyRule[];
  dateOverrides?: DateOverride[];
  selfServeDepositPercent?: number | null;
  minNoticeHours?: number;
  maxAdvanceDays?: number;
  bufferMinutes?: number;
  hasCompletedSchedulingOnboarding?: boolean;
}

export interface SchedulingStats {
  views: number;
  bookings: number;
  conversionRate: number;
}

export type RateCardExtraction = ServiceRecord;

export interface SavedRateCard {
  services: Service[];
  addOns: AddOn[];
  rentals: Service[];
  pricingRules: unknown[];
}
