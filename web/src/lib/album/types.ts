// Album records as the core keeps them; the layout's inner model belongs to the designer.

export type AlbumOrientation = "square" | "landscape" | "portrait";

export interface AlbumSize {
  preset: string;
  width_in: number;
  height_in: number;
  orientation: AlbumOrientation;
}

export interface AlbumSetup {
  preset: string;
  customWidthIn: number;
  customHeightIn: number;
  maxPages: number;
  preferSpreads: boolean;
  style: string;
  fileType: string;
  photoCount?: number;
  storyRecipe?: unknown;
  openingSpreads?: unknown;
}

export interface PickerPhoto {
  photo_id: string;
  event_id: string;
  event_name: string;
  event_sort_order: number;
  file_name: string;
  storage_key?: string | null;
  proof_storage_key?: string | null;
  file_type: string;
  client_selected: boolean;
  analysis_status: string;
  [field: string]: unknown;
}

/** A photo of a generated or saved album, as the service sends it. */
export interface AlbumPhoto {
  photo_id?: string;
  id?: string;
  file_name?: string | null;
  storage_key?: string | null;
  proof_storage_key?: string | null;
  [field: string]: unknown;
}

export interface AlbumLayout {
  album_size?: Partial<AlbumSize>;
  page_budget?: { max_pages?: number };
  options?: { style?: string };
  spreads?: unknown[];
  sections?: unknown[];
  cover?: { photo_id?: string | null } | null;
  cover_photo_id?: string | null;
  [field: string]: unknown;
}

/** A generation's result: the layout and the photos it uses. */
export interface GenerateResponse {
  album: AlbumLayout;
  photos: AlbumPhoto[];
  [field: string]: unknown;
}

/** The album saved on the service, and the draft kept locally (with `savedAt`). */
export interface AlbumDraft extends GenerateResponse {
  savedAt?: number;
  generated_at?: string | null;
  layout_final?: boolean;
  quality_status?: string | null;
  improved_album?: AlbumLayout | null;
}

/** The designer's edited document; the core reads only these fields and stores the rest. */
export interface AlbumDocument {
  sessionId?: string;
  bookingId?: string;
  albumId?: string;
  clientName?: string;
  albumSize?: { preset?: string; width_in?: number; height_in?: number };
  pageBudget?: { max_pages?: number };
  style?: string;
  selectedPhotoIds?: string[];
  photos?: PickerPhoto[];
  [field: string]: unknown;
}

/** One photobook in a list. */
export interface AlbumSummary {
  album_id: string;
  booking_id: string;
  booking_name?: string | null;
  client_name?: string | null;
  source_label?: string | null;
  source_event_ids?: string[];
  album_size?: AlbumSize;
  cover_photo_url?: string | null;
  cover_object_position?: string | null;
  published?: boolean;
  published_at?: string | null;
  public_id?: string | null;
  updated_at?: string | null;
  [field: string]: unknown;
}

export interface AlbumList {
  albums: AlbumSummary[];
  total: number;
  has_more: boolean;
}

export interface NewAlbum {
  album_id: string;
  /** True when a photobook with this setup already existed and is returned. */
  reused_existing: boolean;
}

export interface AlbumDownloadUrls {
  booking_id: string;
  urls: { storage_key?: string; photo_id?: string; presigned_url: string }[];
  rejected_keys?: string[];
}

export interface AlbumAnalysisStatus {
  total: number;
  ready: number;
  complete: boolean;
  progress_ratio: number;
  [field: string]: unknown;
}

export interface AlbumGenerateRequest {
  selected_photo_ids: string[];
  max_pages: number;
  album_size: AlbumSize;
  options: {
    prefer_spreads: boolean;
    include_cover: boolean;
    style: string;
    story_recipe?: unknown;
    opening_spreads?: unknown;
  };
  photo_count?: number;
  wait_for_analysis: boolean;
}

export interface AlbumGenerateJob {
  status: string;
  error?: string | null;
  album?: AlbumLayout;
  photos?: AlbumPhoto[];
}

export interface ItineraryItem {
  id: string;
  title: string;
  kind: "entrance";
  role: string;
  role_confidence?: number;
  photo_ids: string[];
}

export interface Itinerary {
  items: ItineraryItem[];
  source?: string;
}

export interface AlbumStyle {
  ready: boolean;
  weights?: Record<string, number>;
  template_affinity?: Record<string, number>;
  preferred_spacing?: number;
  summary_lines?: string[];
  signal_count?: number;
}

export interface AlbumComment {
  id: string;
  status: string;
  kind?: string;
  body?: string;
  photo_id?: string | null;
  spread_index?: number | null;
  spread_key?: string | null;
  author_name?: string | null;
  author_email?: string | null;
  created_at?: string;
  revision?: number;
}

export interface AlbumProofing {
  published: boolean;
  revision: number;
  approval: { status: string; note?: string | null; by_name?: string | null } | null;
  comments: AlbumComment[];
}

export interface AlbumProofingSummary {
  summary: string;
  tasks: { task: string; comment_ids: string[]; spread_label?: string | null }[];
  source?: string;
}

export interface AlbumMusic {
  url: string;
  track_name?: string | null;
  start_seconds: number | null;
  end_seconds: number | null;
}

/** An uploaded track, a track from a link, or one from the music library. */
export type AlbumMusicChoice =
  | {
      source: "upload";
      storage_key: string;
      track_name: string;
      start_seconds: number | null;
      end_seconds: number | null;
    }
  | { source: "link"; url: string; track_name: string }
  | {
      adopt_track_id: string;
      track_name: string;
      start_seconds: number | null;
      end_seconds: number | null;
    };

export interface AlbumVersion {
  version_id: string;
  label?: string | null;
  reason?: string | null;
  created_at: string;
  spread_count?: number;
  photo_count?: number;
  cover_photo_id?: string | null;
  album?: AlbumLayout;
}

export interface AlbumPublishState {
  published: boolean;
  has_unpublished_changes: boolean;
  revision: number;
  share_url?: string | null;
}
