// One name per file of a run. The service, the journal and the run's source map know a file by
// its name, and a gallery lists files by name: two picked files of one name (IMG_0001.jpg from
// two card folders) would share one storage address, the second overwriting the first. The
// later file of a name is therefore sent as "IMG_0001 (1).jpg", and the finished upload says so.
import { normalizeFileName } from "./file_names";
import type { SourceFile } from "./prepare";

/** "IMG_0001.jpg" numbered: "IMG_0001 (1).jpg"; a leading dot starts no extension. */
export function numberedName(name: string, n: number): string {
  const dot = name.lastIndexOf(".");
  return dot > 0 ? `${name.slice(0, dot)} (${n})${name.slice(dot)}` : `${name} (${n})`;
}

/**
 * The files in their order, each under a name no other file of the run has (compared as
 * galleries compare names). The first file of a name keeps it; a later one gets the lowest
 * number whose name is free among the run's own names and the gallery's. A file the gallery
 * already has by name (`skippedByName`) keeps its name: it is not sent at all.
 */
export function withUniqueNames<F extends SourceFile>(
  files: readonly F[],
  galleryNames: ReadonlySet<string> = new Set(),
  skippedByName: (file: F) => boolean = () => false,
): (F & { renamedFrom?: string })[] {
  const own = new Set(files.map((file) => normalizeFileName(file.name)));
  const used = new Set<string>();
  const free = (name: string) => {
    const key = normalizeFileName(name);
    return !used.has(key) && !own.has(key) && !galleryNames.has(key);
  };
  return files.map((file) => {
    const key = normalizeFileName(file.name);
    if (galleryNames.has(key) && skippedByName(file)) return file;
    if (!used.has(key)) {
      used.add(key);
      return file;
    }
    let n = 1;
    while (!free(numberedName(file.name, n))) n += 1;
    const name = numberedName(file.name, n);
    used.add(normalizeFileName(name));
    return { ...file, name, renamedFrom: file.name };
  });
}

/** The finished run's renamed files, as "folder/IMG_0001.jpg → IMG_0001 (1).jpg". */
export function renamedFileLines(
  items: readonly { name: string; renamedFrom?: string; originalPath?: string; path: string }[],
): string[] {
  return items.flatMap((item) => {
    if (!item.renamedFrom) return [];
    const parts = (item.originalPath ?? item.path).split(/[/\\]/);
    const folder = parts.length > 1 ? parts[parts.length - 2] : "";
    const from = folder ? `${folder}/${item.renamedFrom}` : item.renamedFrom;
    return [`${from} → ${item.name}`];
  });
}
