// Per gallery, the local folder of the photographer's originals and the Lightroom catalog, and
// opening gallery photos in an external photo editor.
import {
  isDesktopShell,
  storeGet,
  storeSet,
  collectUploadPaths,
  openCatalogDialog,
  openFolderDialog,
  openPathsInEditor,
  type CollectedFile,
  log,
} from "../../lib";
import { isRawFile, photosOnly } from "./file_kinds";
import { parentFolder } from "./file_names";

export const ORIGINALS_FOLDER_PREFIX = "originals_folder_";
export const LIGHTROOM_CATALOG_PREFIX = "lightroom_catalog_";

export type PhotoEditor = "lightroom" | "photoshop" | "capture_one";

export const PHOTO_EDITOR_COMMANDS: Readonly<Record<PhotoEditor, string>> = {
  lightroom: "open_paths_in_lightroom",
  photoshop: "open_paths_in_photoshop",
  capture_one: "open_paths_in_capture_one",
};

export const PHOTO_EDITOR_LABELS: Readonly<Record<PhotoEditor, string>> = {
  lightroom: "Lightroom Classic",
  photoshop: "Photoshop",
  capture_one: "Capture One",
};

export async function getOriginalsFolder(eventId: string): Promise<string | null> {
  if (!isDesktopShell()) return null;
  return storeGet<string>(`${ORIGINALS_FOLDER_PREFIX}${eventId}`);
}

export async function getLightroomCatalog(eventId: string): Promise<string | null> {
  if (!isDesktopShell()) return null;
  return storeGet<string>(`${LIGHTROOM_CATALOG_PREFIX}${eventId}`);
}

/** Remembers the first file's folder unless the gallery already has one. */
export async function rememberOriginalsFolder(
  eventId: string,
  files: readonly { path: string }[],
): Promise<void> {
  if (!isDesktopShell() || files.length === 0) return;
  if (await getOriginalsFolder(eventId)) return;
  const folder = parentFolder(files[0].path);
  if (folder) await storeSet(`${ORIGINALS_FOLDER_PREFIX}${eventId}`, folder);
}

export async function chooseOriginalsFolder(eventId: string): Promise<string | null> {
  if (!isDesktopShell()) return null;
  const folder = await openFolderDialog();
  if (folder) await storeSet(`${ORIGINALS_FOLDER_PREFIX}${eventId}`, folder);
  return folder;
}

export async function chooseLightroomCatalog(eventId: string): Promise<string | null> {
  if (!isDesktopShell()) return null;
  const catalog = await openCatalogDialog();
  if (catalog) await storeSet(`${LIGHTROOM_CATALOG_PREFIX}${eventId}`, catalog);
  return catalog;
}

/** The name without extension, trimmed and lower-cased: how originals meet gallery names. */
export function baseNameKey(name: string): string {
  const dot = name.lastIndexOf(".");
  return (dot < 0 ? name : name.slice(0, dot)).trim().toLowerCase();
}

/** Files by base name; a RAW file wins over a non-RAW one, else the first found stays. */
export function indexFilesByBaseName(files: readonly CollectedFile[]): Map<string, CollectedFile> {
  const index = new Map<string, CollectedFile>();
  for (const file of files) {
    const key = baseNameKey(file.name);
    const known = index.get(key);
    if (!known || (isRawFile(file.name) && !isRawFile(known.name))) index.set(key, file);
  }
  return index;
}

export async function indexOriginalsFolder(folder: string): Promise<Map<string, CollectedFile>> {
  return indexFilesByBaseName(await collectUploadPaths([folder]));
}

export interface OpenInEditorResult {
  folder: string;
  opened: number;
  total: number;
}

export async function openInPhotoEditor(
  editor: PhotoEditor,
  eventId: string,
  files: readonly { file_name: string; media_type?: string | null }[],
): Promise<OpenInEditorResult> {
  if (!isDesktopShell()) throw new Error("Only available in the desktop app");
  const label = PHOTO_EDITOR_LABELS[editor];
  const photos = photosOnly(files);
  if (photos.length === 0) throw new Error(`No photos to open in ${label}`);
  let folder = await getOriginalsFolder(eventId);
  if (!folder) {
    folder = await openFolderDialog();
    if (!folder) throw new Error("No folder selected");
    await storeSet(`${ORIGINALS_FOLDER_PREFIX}${eventId}`, folder);
  }
  const index = await indexOriginalsFolder(folder);
  const paths = photos.flatMap((photo) => {
    const match = index.get(baseNameKey(photo.file_name));
    return match ? [match.path] : [];
  });
  log.info(
    "externalPhotoApps",
    `${editor}: folder=${folder} indexed=${index.size} eligible=${photos.length} matched=${paths.length}`,
    paths,
  );
  if (paths.length === 0) throw new Error(`No matching files found in ${folder}`);
  const args: Record<string, unknown> = { paths };
  if (editor === "lightroom") args.catalog = await getLightroomCatalog(eventId);
  let output: string;
  try {
    output = await openPathsInEditor(PHOTO_EDITOR_COMMANDS[editor], args);
  } catch (error) {
    throw new Error(typeof error === "string" ? error : String((error as Error)?.message ?? error));
  }
  log.info("externalPhotoApps", `${editor} launch output:\n${output}`);
  return { folder, opened: paths.length, total: photos.length };
}
