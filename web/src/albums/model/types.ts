// The album document the designer edits, and the service's album format it is saved in.
// Rectangles are fractions of a page or of a whole two-page spread, origin top left, y down.

export interface Rect {
  x: number;
  y: number;
  w: number;
  h: number;
}

/** One number (the same gap across and down) or separate gaps plus a strip along the spine. */
export type GapValue = number | { x: number; y: number; spine?: number };

export type CropFit = "fill" | "fit";
export type CropAspectId = "original" | "1:1" | "4:5" | "3:2" | "16:9" | "free";
export type PhotoFilterId = "original" | "bw" | "sepia" | "warm";

/** How a photo sits in its frame or layer. */
export interface FrameCrop {
  panX: number;
  panY: number;
  zoom: number;
  fit: CropFit;
  aspectRatio: CropAspectId;
  rotation: number;
  filter: PhotoFilterId;
  cropScale: number;
  cropScaleX: number;
  cropScaleY: number;
  cropManuallyAdjusted?: boolean;
}

export interface Adjustments {
  brightness: number;
  contrast: number;
  saturation: number;
}

export interface LayerMask {
  kind: string;
  angle?: number;
  softness?: number;
  inset?: number;
  feather?: number;
  shape?: string;
  inverted?: boolean;
}

export interface FrameLayer {
  id: string;
  photoId: string | null;
  crop: FrameCrop;
  adjustments: Adjustments;
  blendMode: string;
  opacity: number;
  visible: boolean;
  mask?: LayerMask;
}

export type PageSide = "left" | "right";
export type FrameSide = PageSide | "cover";
export type FrameRole = "hero" | "standard";

export interface SpreadFrame {
  id: string;
  photoId: string | null;
  crop: FrameCrop;
  role: FrameRole;
  slot?: string;
  pageSide?: FrameSide;
  bounds?: Rect;
  layers?: FrameLayer[];
}

export type CoverRole = "front-cover" | "back-cover";

export interface AlbumSpread {
  id: string;
  title?: string;
  section?: string;
  spreadIndex?: number;
  pageNumbers?: [number, number];
  isCover?: boolean;
  pageRole?: "back-cover" | null;
  coverPageCoords?: boolean;
  coverLayout?: string;
  layout: string;
  leftLayout?: string;
  rightLayout?: string;
  origin?: "ai" | "user";
  aiSig?: string;
  locked?: boolean;
  backgroundColor?: string;
  frames: SpreadFrame[];
}

export type AlbumOrientation = "square" | "landscape" | "portrait";

/** Sizes are width first, as the service stores them. */
export interface AlbumSize {
  preset: string;
  width_in: number;
  height_in: number;
  orientation: AlbumOrientation;
}

/** A photo the album may use: the picker's record merged with the service's analysis. */
export interface AlbumPhoto {
  photo_id: string;
  event_id: string;
  event_name: string;
  event_sort_order: number;
  file_name: string;
  storage_key?: string | null;
  export_storage_key?: string | null;
  proof_storage_key?: string | null;
  file_type: string;
  width?: number | null;
  height?: number | null;
  orientation?: string | null;
  aspect_ratio?: number | null;
  captured_at?: string | null;
  sequence?: number | null;
  client_selected: boolean;
  analysis_status: string;
  [field: string]: unknown;
}

export interface AlbumDocument {
  sessionId: string;
  bookingId: string;
  albumId: string;
  clientName: string;
  title: string;
  coverPhotoId: string;
  albumSize: AlbumSize;
  options: Record<string, unknown>;
  pageBudget: Record<string, unknown>;
  spreads: AlbumSpread[];
  photos: AlbumPhoto[];
  unusedPhotoIds: string[];
  selectedPhotoIds: string[];
  style: string;
  spacing?: number;
  spacingIn?: number;
  spineGapIn?: number;
  spineWidthIn?: number;
  aiBaselinePending?: boolean;
  generatedAt?: string;
  qualityStatus?: string;
}

// The service's album format (snake_case as stored).

export interface AlbumLayoutLayer {
  photo_id: string;
  crop?: Rect;
  blend_mode?: string;
  opacity?: number;
  visible?: boolean;
  adjustments?: Partial<Adjustments>;
  mask?: LayerMask;
}

export interface AlbumLayoutSlot {
  photo_id: string;
  slot: string;
  crop?: Rect;
  bounds?: Rect;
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
  /** The seeded draft's older shape: a spread naming its photos only. */
  photo_ids?: string[];
  id?: string;
}

export interface AlbumLayoutCover {
  layout: string;
  photo_id: string;
  crop?: Rect;
  layers?: AlbumLayoutLayer[];
  locked?: boolean;
  ai_sig?: string;
  background_color?: string;
}

export interface AlbumLayoutSection {
  title?: string;
  photo_ids?: string[];
}

export interface AlbumLayout {
  title?: string;
  album_size?: Partial<AlbumSize>;
  options?: Record<string, unknown>;
  page_budget?: Record<string, unknown>;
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
  sections?: AlbumLayoutSection[];
  photo_order?: string[];
}

export interface AlbumLayoutPhoto {
  id: string;
  storage_key: string;
  export_storage_key: string;
  [field: string]: unknown;
}

export interface AlbumLayoutBody {
  album: AlbumLayout;
  photos: AlbumLayoutPhoto[];
}
