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

/** The folder the user chose in the native panel; null when cancelled. */
export const openFolderDialog = () => invoke<string | null>("open_folder_dialog", {});

export const statFile = (path: string) => invoke<FileStat>("stat_file", { path });

export async function readFileBytes(path: string): Promise<Uint8Array> {
  const bytes = await invoke<Uint8Array | number[]>("read_file_bytes", { path });
  return bytes instanceof Uint8Array ? bytes : Uint8Array.from(bytes);
}

/** A "data:image/png;base64,…" frame of a local video. */
export const videoThumbnail = (filePath: string) => invoke<string>("video_thumbnail", { filePath });

/** The address under which the shell serves a local file to this page. */
export function assetUrl(path: string): string {
  return `asset://localhost/${encodeURIComponent(path)}`;
}

/** The sizes in bytes of local files, in the order of the paths. */
export const getFileSizes = (paths: string[]) => invoke<number[]>("get_file_sizes", { paths });
