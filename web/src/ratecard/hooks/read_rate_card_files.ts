// Local files of a rate-card import, from paths the desktop dropped or the files panel chose.
// Sizes are checked before any byte is read, so an oversize or foreign file costs nothing.
import { assetUrl, getFileSizes, readFileBytes } from "../../lib";
import {
  droppedFileIdentity,
  hasAcceptedExtension,
  trimRateCardChoice,
  validateRateCardFiles,
} from "../lib";

/** A file object with the file's bytes, its name and the type its extension gives. */
export async function readDroppedFile(rawPath: string): Promise<File> {
  const { path, name, type } = droppedFileIdentity(rawPath);
  try {
    const response = await fetch(assetUrl(path));
    if (!response.ok) throw new Error(`Failed to read file (${response.status})`);
    const blob = await response.blob();
    // The extension's type wins: it is the one the checks accepted.
    return new File([blob], name, { type: type || blob.type });
  } catch {
    const bytes = await readFileBytes(path);
    return new File([bytes as Uint8Array<ArrayBuffer>], name, { type });
  }
}

export type PathChoice = { error: string } | { files: File[] };

/**
 * The paths as files ready for the import: accepted extensions only, at most 20 (or one PDF),
 * checked by size and type before they are read.
 */
export async function readRateCardPaths(paths: string[]): Promise<PathChoice> {
  const accepted = paths.filter((path) => hasAcceptedExtension(droppedFileIdentity(path).name));
  if (accepted.length === 0) return { error: "Use JPG, PNG, WebP, GIF, or PDF." };
  const infos = accepted.map((path) => ({ ...droppedFileIdentity(path), size: 0 }));
  const chosen = trimRateCardChoice(infos);
  const sizes = await getFileSizes(chosen.map((info) => info.path));
  const sized = chosen.map((info, index) => ({ ...info, size: Number(sizes[index] ?? 0) }));
  const error = validateRateCardFiles(sized);
  if (error) return { error };
  const files: File[] = [];
  for (const info of sized) files.push(await readDroppedFile(info.path));
  return { files };
}
