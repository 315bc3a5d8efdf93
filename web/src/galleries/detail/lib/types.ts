// The gallery record as the detail screen reads it: the service's gallery with the fields of its
// files, the client's activity and the album cover spelled out.
import type { Selection, SelectionFile } from "../../../lib";

export interface GalleryFile extends SelectionFile {
  is_album_cover?: boolean;
  poster_storage_key?: string | null;
  stream_uid?: string | null;
  stream_status?: string | null;
  stream_mp4_url?: string | null;
  stream_mp4_ready?: boolean | null;
  duration_seconds?: number | null;
  cover_start_seconds?: number | null;
  captured_at?: string | null;
  renditions_version?: number | null;
  extra_invoice_id?: string | null;
}

export interface ClientSelection {
  email: string;
  selected_file_names?: string[] | null;
  submitted_at?: string | null;
  file_notes?: { file_name: string; note: string }[] | null;
}

export interface ClientLikes {
  email: string;
  liked_file_names?: string[] | null;
  liked_at?: string | null;
}

export interface DownloadActivity {
  email: string;
  file_names?: string[] | null;
  downloaded_at?: string | null;
}

export interface ExtraInvoice {
  id?: string;
  _id?: string;
  label?: string | null;
  price?: number | null;
  paid?: boolean | null;
}

export interface AlbumCover {
  storage_key?: string | null;
  stream_uid?: string | null;
  focal_x?: number | null;
  focal_y?: number | null;
  start_seconds?: number | null;
}

export interface GalleryDetail extends Selection {
  files: GalleryFile[];
  edited_files?: GalleryFile[];
  extra_files?: GalleryFile[];
  intended_for_album?: boolean;
  is_standalone?: boolean;
  extra_deliverable_invoices?: ExtraInvoice[];
  selection_by_email?: ClientSelection[] | null;
  liked_by_email?: ClientLikes[] | null;
  download_activity?: DownloadActivity[] | null;
  album_cover?: AlbumCover | null;
  cover_storage_key?: string | null;
}

export type GalleryView = "all" | "selected" | "edited";
export type MediaFilter = "all" | "photo" | "video";
export type GallerySort = "name" | "captured";

/** What the frame's upload flow offers the open gallery. */
export interface GalleryUploadProps {
  uploadType: string;
  onUploadTypeChange: (type: string) => void;
  onAddPhotos: (files: unknown[]) => void;
  canUploadSelection: boolean;
  canUploadEdited: boolean;
  disabled: boolean;
  warning: string | null;
  isDeliveryMode: boolean;
  onCancelDeliveryMode: () => void;
}

/** What the open gallery tells the frame once its detail is loaded. */
export interface DetailMeta {
  clientName: string | null;
  bookingName: string | null;
  eventName: string;
  selectionStatus: string;
  intendedForAlbum: boolean;
}
