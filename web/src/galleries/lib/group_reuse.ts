// The groups of the service's last answers, by booking: an answer that repeats a group as it was
// hands back the object already listed, so a refresh or a cleared search redraws only the cards
// of the groups that changed.
import type { GalleryGroup } from "./gallery_groups";

export class GroupReuse {
  private readonly known = new Map<string, { group: GalleryGroup; text: string }>();

  /** The listed object of an unchanged group, else the new group (remembered from now on). */
  take(group: GalleryGroup): GalleryGroup {
    const text = JSON.stringify(group);
    const known = this.known.get(group.booking.id);
    if (known && known.text === text) return known.group;
    this.known.set(group.booking.id, { group, text });
    return group;
  }

  clear(): void {
    this.known.clear();
  }
}
