// The names a gallery is shown under: its collection, booking and client, the breadcrumb of the
// header and the title handed to the settings pane and the designer.

export interface GalleryLabelSource {
  event_title?: string | null;
  booking_name?: string | null;
  client_name?: string | null;
}

export interface GalleryDetailLabels {
  collectionName: string;
  bookingName: string | null;
  clientName: string | null;
}

const trimmed = (value: string | null | undefined) => (value ?? "").trim();

/** Upper-cases the first letter of every word and leaves the other letters as they are. */
export function capitalizeWords(text: string): string {
  return text.trim().replace(/(^|\s)(\S)/gu, (_, space: string, letter: string) => {
    return space + letter.toLocaleUpperCase();
  });
}

export function galleryDetailLabels(gallery: GalleryLabelSource): GalleryDetailLabels {
  const event = trimmed(gallery.event_title);
  const booking = trimmed(gallery.booking_name);
  const client = trimmed(gallery.client_name);
  return {
    collectionName: event || booking || "Gallery",
    bookingName: event !== "" && booking !== "" ? booking : null,
    clientName: client || null,
  };
}

export interface BreadcrumbPart {
  text: string;
  emphasised: boolean;
}

export function galleryBreadcrumb(labels: GalleryDetailLabels): BreadcrumbPart[] {
  const parts = [labels.clientName, labels.bookingName]
    .filter((part): part is string => part !== null && part !== "")
    .map(capitalizeWords);
  const previous = parts.at(-1);
  if (previous === undefined || previous.toLowerCase() !== labels.collectionName.toLowerCase()) {
    parts.push(labels.collectionName);
  }
  return parts.map((text, index) => ({ text, emphasised: index === parts.length - 1 }));
}

/** The title of the settings pane and the designer. */
export function galleryTitle(gallery: GalleryLabelSource): string {
  const event = trimmed(gallery.event_title);
  if (event) return event;
  const labels = galleryDetailLabels(gallery);
  const names = [labels.clientName, trimmed(gallery.booking_name)]
    .filter((part): part is string => !!part)
    .map(capitalizeWords);
  if (names.length > 0) return names.join(" — ");
  return capitalizeWords(labels.collectionName) || "Gallery";
}

/** Up to two initials of the client for an avatar without a picture. */
export function clientInitials(name: string | null): string {
  const words = (name ?? "").trim().split(/\s+/u).filter(Boolean);
  return words
    .slice(0, 2)
    .map((word) => word[0].toLocaleUpperCase())
    .join("");
}
