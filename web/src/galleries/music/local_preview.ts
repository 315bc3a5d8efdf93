// A chosen local track plays from its bytes in memory: read once (within the upload limit) and
// handed to the media element as a Blob address that the picker revokes when done.
import { readFileBytes } from "../../lib";
import { MUSIC_MAX_BYTES } from "./music_tracks";

export async function localPreviewUrl(
  path: string,
  size: number,
  contentType: string,
  read: (path: string) => Promise<Uint8Array> = readFileBytes,
): Promise<string> {
  if (size > MUSIC_MAX_BYTES) throw new Error("Track must be under 20MB");
  const bytes = await read(path);
  // The file may have grown since it was measured.
  if (bytes.byteLength > MUSIC_MAX_BYTES) throw new Error("Track must be under 20MB");
  return URL.createObjectURL(new Blob([bytes as BlobPart], { type: contentType }));
}
