// The shell's small file commands the gallery screens use: the native files panel, one file's
// size, a file's bytes, a video's poster frame, and local paths as addresses the page can show.
import { invoke } from "./native";

export interface DialogFilter {
  name: string;
  extensions: string[];
}

export interface OpenFilesDialogOptions {
  multiple: boolean;
  filters: DialogFilter[];
}

export interface FileStat {
  name: string;
  path: string;
  size: number;
}

/** The chosen paths; null when the user cancels. */
export const openFilesDialog = (options: OpenFilesDialogOptions) =>
  invoke<string[] | null>("open_files_dialog", { options });

/**
 * The folder the user chose in the native panel; null when cancelled. With a window label the
 * panel is attached to that window.
 */
export const openFolderDialog = (windowLabel?: string) =>
  invoke<string | null>("open_folder_dialog", windowLabel ? { windowLabel } : {});

export const statFile = (path: string) => invoke<FileStat>("stat_file", { path });

export async function readFileBytes(path: string): Promise<Uint8Array> {
  const bytes = await invoke<Uint8Array | number[]>("read_file_bytes", { path });
  return bytes instanceof Uint8Array ? bytes : Uint8Array.from(bytes);
}

/** The sizes in bytes of the files at these paths, in the same order. */
export const getFileSizes = (paths: string[]) => invoke<number[]>("get_file_sizes", { paths });

/** A "data:image/png;base64,…" frame of a local video. */
export const videoThumbnail = (filePath: string) => invoke<string>("video_thumbnail", { filePath });

/** The address under which the shell serves a local file to this page. */
export function assetUrl(path: string): string {
  return `asset://localhost/${encodeURIComponent(path)}`;
}

/** Writes the whole file, creating its folder; an existing file is replaced only once written. */
export async function writeBinaryFile(path: string, data: Uint8Array): Promise<void> {
  await invoke("write_binary_file", { path, data });
}

/** Where a PDF's page `index` (from 0) is staged as a JPEG before `writePdfFromJpegs`. */
export const pdfStagingPath = (pdfPath: string, index: number) =>
  `${pdfPath}.side-${String(index + 1).padStart(4, "0")}.jpg.part`;

/**
 * Builds the PDF at `pdfPath` from the JPEGs staged at `pdfStagingPath`, one page per entry of
 * that size in inches, the JPEG bytes placed untouched; the staged files are removed after.
 */
export async function writePdfFromJpegs(
  pdfPath: string,
  pages: { widthIn: number; heightIn: number }[],
): Promise<void> {
  await invoke("write_pdf_from_jpegs", { path: pdfPath, pages });
}

/** Removes the JPEGs staged for a PDF that will not be built (an export that failed). */
export async function discardPdfStaging(pdfPath: string, pageCount: number): Promise<void> {
  const pages = Array.from({ length: pageCount }, () => ({ widthIn: 1, heightIn: 1 }));
  await invoke("write_pdf_from_jpegs", { path: pdfPath, pages, discard: true });
}
