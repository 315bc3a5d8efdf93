// The album document the designer edits. It is saved in the service's album format, whose
// records live with the other service records in lib.
// Rectangles are fractions of a page or of a whole two-page spread, origin top left, y down.
import type { AlbumLayoutPhoto, AlbumSize, StoredAlbumLayout } from "../../lib";

export type {
  AlbumLayout,
  AlbumLayoutCover,
  AlbumLayoutLayer,
  AlbumLayoutPage,
  AlbumLayoutPhoto,
  AlbumLayoutSection,
  AlbumLayoutSlot,
  AlbumLayoutSpread,
  AlbumOrientation,
  AlbumSize,
  StoredAlbumLayout,
} from "../../lib";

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

/** What the service stores for an album: the layout and the photos beside it. */
export interface AlbumLayoutBody {
  album: StoredAlbumLayout;
  photos: AlbumLayoutPhoto[];
}
