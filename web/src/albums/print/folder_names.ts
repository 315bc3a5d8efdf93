// Where an export's files go: a folder named after the album inside the folder the user chose.
export const DEFAULT_ALBUM_FOLDER_NAME = "album-export";
const MAX_FOLDER_NAME_CHARACTERS = 80;

// Characters that cannot stand in a file name on some system the folder may be copied to.
const RESERVED = /[/\\?%*:|"<>]/g;
// C0 and C1 controls, DEL and the line and paragraph separators.
// eslint-disable-next-line no-control-regex
const CONTROLS = /[\u0000-\u001f\u007f-\u009f\u2028\u2029]/g;

/**
 * The album's folder name: the title without controls, reserved characters turned to hyphens,
 * blanks collapsed, at most 80 characters (never half a character). A title that would name
 * the chosen folder itself or its parent ("", ".", "..", any run of dots) gives "album-export".
 */
export function albumFolderName(title: string | null | undefined): string {
  const cleaned = (title ?? "")
    .replace(CONTROLS, "")
    .trim()
    .replace(RESERVED, "-")
    .replace(/\s+/g, " ");
  const cut = Array.from(cleaned).slice(0, MAX_FOLDER_NAME_CHARACTERS).join("").trim();
  if (cut === "" || /^\.+$/.test(cut)) return DEFAULT_ALBUM_FOLDER_NAME;
  return cut;
}

export function joinExportPath(folder: string, name: string): string {
  return `${folder.replace(/\/+$/, "")}/${name}`;
}

export function exportFolderPath(chosenFolder: string, title: string | null | undefined): string {
  return joinExportPath(chosenFolder, albumFolderName(title));
}

export const pdfFileName = (folderName: string) => `${folderName}-print-ready.pdf`;

/** Files of an earlier export in the folder that this export did not write (never deleted). */
export function staleExportFiles(
  existing: readonly string[],
  written: readonly string[],
): string[] {
  const ours = new Set(written);
  return existing
    .filter((name) => /^\d{2,}-.*\.jpg$/.test(name) || name.endsWith("-print-ready.pdf"))
    .filter((name) => !ours.has(name))
    .sort();
}
