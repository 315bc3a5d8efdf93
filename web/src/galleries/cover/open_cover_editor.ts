// Opens the cover editor in a window of its own, replacing one that is already open.
import { createWindow, getWindow, log } from "../../lib";

export interface CoverEditorRequest {
  selectionId: string;
  storageKey?: string;
  streamUid?: string;
  streamMp4Url?: string;
  clientName?: string;
  studioName?: string;
  eventTitle?: string;
  photoCount?: number;
  focalX?: number;
  focalY?: number;
  colorTheme?: string;
  themeBg?: string;
  themeText?: string;
  themeAccent?: string;
  coverTemplate?: string;
  font?: string;
  isVideo?: boolean;
  startSeconds?: number;
}

export const COVER_EDITOR_LABEL = "cover-editor";

export function coverEditorUrl(
  request: CoverEditorRequest,
  location: Pick<Location, "origin" | "pathname">,
): string {
  const query = new URLSearchParams();
  for (const [key, value] of Object.entries(request)) {
    if (value === undefined || value === null) continue;
    if (key === "isVideo") {
      if (value === true) query.set("isVideo", "1");
      continue;
    }
    query.set(key, String(value));
  }
  return `${location.origin}${location.pathname || "/"}#/cover-editor?${query.toString()}`;
}

/** Throws when the window cannot be made; the opener says so in its own words. */
export async function openCoverEditor(request: CoverEditorRequest): Promise<void> {
  const url = coverEditorUrl(request, window.location);
  try {
    await (await getWindow(COVER_EDITOR_LABEL))?.close();
  } catch {
    // A window that is already going away is no obstacle.
  }
  try {
    await createWindow(COVER_EDITOR_LABEL, {
      url,
      maximized: true,
      title: "Set Album Cover",
      titleBarStyle: "overlay",
      hiddenTitle: true,
    });
  } catch (error) {
    log.error("cover", "Failed to open cover editor:", error);
    throw error;
  }
}
