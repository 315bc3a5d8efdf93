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
