// The line under the album title: who it is for, how big it is, how many spreads it has.
import { albumSizeLabel } from "../../../lib";
import type { AlbumDocument } from "../../model";

export function albumTitleLine(doc: Pick<AlbumDocument, "clientName" | "albumSize" | "spreads">) {
  const count = doc.spreads.length;
  const spreads = `${count} ${count === 1 ? "spread" : "spreads"}`;
  return [doc.clientName, albumSizeLabel(doc.albumSize), spreads].filter(Boolean).join(" · ");
}
