// Records of a photobook as the service stores it: the album layout (spreads of left and right
// pages whose slots hold photos), its covers and the photos beside it. Sizes are width first.

export type AlbumOrientation = "square" | "landscape" | "portrait";

export interface AlbumSize {
  preset: string;
  width_in: number;
  height_in: number;
  orientation: AlbumOrientation;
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

/** A rectangle as fractions: of a page for slot bounds, of the photo for crops. */
export interface AlbumLayoutRect {
  x: number;
  y: number;
  w: number;
  h: number;
}

export interface AlbumLayoutAdjustments {
  brightness: number;
  contrast: number;
  saturation: number;
}

export interface AlbumLayoutMask {
  kind: string;
  angle?: number;
  softness?: number;
  inset?: number;
  feather?: number;
  shape?: string;
  inverted?: boolean;
}

export interface AlbumLayoutLayer {
  photo_id: string;
  crop?: AlbumLayoutRect;
  blend_mode?: string;
  opacity?: number;
  visible?: boolean;
  adjustments?: Partial<AlbumLayoutAdjustments>;
  mask?: AlbumLayoutMask;
}

export interface AlbumLayoutSlot {
  photo_id: string;
  slot: string;
  crop?: AlbumLayoutRect;
  /** The page rectangle of a frame moved off its template slot. */
  bounds?: AlbumLayoutRect;
  layers?: AlbumLayoutLayer[];
}

export interface AlbumLayoutPage {
  layout: string;
  slots: AlbumLayoutSlot[];
}

export interface AlbumLayoutSpread {
  key: string;
  locked?: boolean;
  ai_sig?: string;
  spread_index?: number;
  page_numbers?: [number, number];
  section?: string;
  background_color?: string;
  left?: AlbumLayoutPage;
  right?: AlbumLayoutPage;
  /** Older drafts: a spread naming its photos only. */
  photo_ids?: string[];
  id?: string;
}

export interface AlbumLayoutCover {
  layout: string;
  photo_id: string;
  crop?: AlbumLayoutRect;
  layers?: AlbumLayoutLayer[];
  locked?: boolean;
  ai_sig?: string;
  background_color?: string;
}

export interface AlbumLayoutSection {
  title?: string;
  photo_ids?: string[];
}

/** An album layout as the service sends it; the album model reads it field by field. */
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

/**
 * An album layout in full, as the album model writes it. What the service sends is read as an
 * `AlbumLayout` and checked field by field, since older and seeded albums differ from it.
 */
export interface StoredAlbumLayout {
  title?: string;
  album_size?: Partial<AlbumSize>;
  options?: { style?: string; [option: string]: unknown };
  page_budget?: { max_pages?: number; [field: string]: unknown };
  generated_at?: string;
  quality_status?: string;
  unused_photo_ids?: string[];
  spacing?: number;
  spacing_in?: number;
  spine_gap_in?: number;
  spine_width_in?: number;
  cover_overhang_in?: number;
  cover?: AlbumLayoutCover | null;
  back_cover?: AlbumLayoutCover | null;
  cover_photo_id?: string | null;
  spreads?: AlbumLayoutSpread[];
  /** Older albums: photos grouped in titled sections, or only in order. */
  sections?: AlbumLayoutSection[];
  photo_order?: string[];
  [field: string]: unknown;
}

/** A photo beside a saved album. */
export interface AlbumLayoutPhoto {
  id: string;
  storage_key: string;
  export_storage_key: string;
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
