// What the album hand-off keeps: the wizard's setup, the picker's photos and the designer's
// document as the core stores it. The service's album records live in lib/api.
export type {
  AlbumDraft,
  AlbumLayout,
  AlbumOrientation,
  AlbumPhoto,
  AlbumSize,
  GenerateResponse,
} from "../api/album_records";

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
