// Which files a gallery view shows and in what order, the choices of the view toggle and the
// status line under the title.
import {
  clientSelectedFileNames,
  hasClientSelections,
  isVideoMedia,
  normalizeFileName,
  selectionStatusLine,
} from "../../../upload";
import type { GalleryDetail, GalleryFile, GallerySort, GalleryView, MediaFilter } from "./types";

const DELIVERY_STATUSES = new Set(["edited", "delivered"]);

export const isDeliveryStatus = (status: string | null | undefined) =>
  DELIVERY_STATUSES.has(status ?? "");

export interface ViewChoice {
  value: GalleryView;
  label: string;
}

/** The toggle's choices; none when the gallery has no proofs (the toggle is hidden). */
export function galleryViewChoices(gallery: GalleryDetail): ViewChoice[] {
  if (gallery.files.length === 0) return [];
  if (isDeliveryStatus(gallery.selection_status)) {
    return [
      { value: "all", label: "All" },
      { value: "selected", label: "Selected" },
      { value: "edited", label: "Edited" },
    ];
  }
  return [
    { value: "all", label: "All photos" },
    { value: "selected", label: "Selection" },
  ];
}

/** The view actually shown for the one the user chose. */
export function galleryViewToggle(gallery: GalleryDetail, chosen: GalleryView): GalleryView {
  const choices = galleryViewChoices(gallery);
  if (choices.length === 0) {
    const edited = (gallery.edited_files ?? []).length > 0;
    return edited || isDeliveryStatus(gallery.selection_status) ? "edited" : "all";
  }
  return choices.some((c) => c.value === chosen) ? chosen : choices[0].value;
}

/** The view a gallery opens on. */
export function defaultGalleryView(gallery: GalleryDetail): GalleryView {
  if (isDeliveryStatus(gallery.selection_status)) return "edited";
  return hasClientSelections(gallery) ? "selected" : "all";
}

/**
 * Whether the client picked a file, with the gallery's picks gathered once: asking file by file
 * would walk all files for each one, which a gallery of thousands cannot afford.
 */
export function clientSelectionTest(gallery: GalleryDetail): (file: GalleryFile) => boolean {
  let test = selectionTests.get(gallery);
  if (!test) {
    if (hasClientSelections(gallery)) {
      const picked = new Set(clientSelectedFileNames(gallery).map(normalizeFileName));
      test = (file) => file.selected === true || picked.has(normalizeFileName(file.file_name));
    } else {
      test = () => false;
    }
    selectionTests.set(gallery, test);
  }
  return test;
}

// One test per gallery copy, so the sorted lists below are found again when a cached gallery
// is reopened.
const selectionTests = new WeakMap<GalleryDetail, (file: GalleryFile) => boolean>();

export function filesForGalleryView(
  gallery: GalleryDetail,
  view: GalleryView,
  isClientSelected: (file: GalleryFile) => boolean = clientSelectionTest(gallery),
): GalleryFile[] {
  if (view === "edited") {
    return (gallery.edited_files ?? []).map((file) => ({ ...file, selected: true }));
  }
  if (view === "selected") return gallery.files.filter(isClientSelected);
  return gallery.files;
}

const viewLists = new WeakMap<GalleryDetail, Map<GalleryView, GalleryFile[]>>();

/** `filesForGalleryView` with the gallery's own selection test, remembered per gallery copy. */
export function galleryViewFiles(gallery: GalleryDetail, view: GalleryView): GalleryFile[] {
  let views = viewLists.get(gallery);
  if (!views) viewLists.set(gallery, (views = new Map()));
  let files = views.get(view);
  if (!files) views.set(view, (files = filesForGalleryView(gallery, view)));
  return files;
}

export const isVideoFileRecord = (file: GalleryFile) =>
  isVideoMedia(file.file_name, file.media_type);

export function filterByMedia(files: GalleryFile[], filter: MediaFilter): GalleryFile[] {
  if (filter === "all") return files;
  const wantVideo = filter === "video";
  return files.filter((file) => isVideoFileRecord(file) === wantVideo);
}

// One collator for every sort: numbers by value, letters without regard to case or accents.
const NAME_COLLATOR = new Intl.Collator(undefined, { numeric: true, sensitivity: "base" });

function captureTime(file: GalleryFile): number | null {
  if (!file.captured_at) return null;
  const time = Date.parse(file.captured_at);
  return Number.isNaN(time) ? null : time;
}

interface SortedFiles {
  sort: GallerySort;
  isClientSelected: (file: GalleryFile) => boolean;
  files: GalleryFile[];
}

const sortedLists = new WeakMap<readonly GalleryFile[], SortedFiles[]>();

/**
 * `sortGalleryFiles`, remembered per list, order and selection test: switching back to a view
 * or an order, or reopening a cached gallery, does not sort thousands of files again.
 */
export function sortedGalleryFiles(
  files: readonly GalleryFile[],
  sort: GallerySort,
  isClientSelected: (file: GalleryFile) => boolean,
): GalleryFile[] {
  const kept = sortedLists.get(files) ?? [];
  const found = kept.find((k) => k.sort === sort && k.isClientSelected === isClientSelected);
  if (found) return found.files;
  const sorted = sortGalleryFiles(files, sort, isClientSelected);
  sortedLists.set(files, [...kept.slice(-3), { sort, isClientSelected, files: sorted }]);
  return sorted;
}

/**
 * Client-selected files first; then, by capture time, files with a time before those without;
 * then by name in natural order; then by original position.
 */
export function sortGalleryFiles(
  files: readonly GalleryFile[],
  sort: GallerySort,
  isClientSelected: (file: GalleryFile) => boolean,
): GalleryFile[] {
  const keyed = files.map((file, index) => ({
    file,
    index,
    picked: isClientSelected(file) ? 0 : 1,
    time: sort === "captured" ? captureTime(file) : null,
  }));
  keyed.sort((a, b) => {
    if (a.picked !== b.picked) return a.picked - b.picked;
    if (sort === "captured") {
      if (a.time !== null && b.time !== null && a.time !== b.time) return a.time - b.time;
      if ((a.time === null) !== (b.time === null)) return a.time === null ? 1 : -1;
    }
    return NAME_COLLATOR.compare(a.file.file_name, b.file.file_name) || a.index - b.index;
  });
  return keyed.map((entry) => entry.file);
}

const plural = (n: number, one: string, many: string) => `${n} ${n === 1 ? one : many}`;

export function galleryStatusLine(
  gallery: GalleryDetail,
  view: GalleryView,
  viewFiles: readonly GalleryFile[],
): string {
  const delivery = isDeliveryStatus(gallery.selection_status);
  if (view === "edited") {
    const edited = (gallery.edited_files ?? []).length;
    if (edited === 0) return "No edits yet";
    if (delivery) return selectionStatusLine(gallery, edited);
    return `${plural(edited, "file", "files")} edited`;
  }
  if (view === "selected") {
    return viewFiles.length === 0 ? "Nothing selected yet" : `${viewFiles.length} selected`;
  }
  if (delivery) {
    return gallery.files.length === 0
      ? "No photos"
      : plural(gallery.files.length, "photo", "photos");
  }
  return selectionStatusLine(gallery);
}
