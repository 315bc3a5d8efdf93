// File names and folders of local paths, as the upload engine compares and joins them.

/** The name as galleries compare it: folder dropped, trimmed, lower-cased, extension kept. */
export function normalizeFileName(name: string): string {
  const cut = Math.max(name.lastIndexOf("/"), name.lastIndexOf("\\"));
  return name
    .slice(cut + 1)
    .trim()
    .toLowerCase();
}

/** The folder of a path (before its last separator), or null at the root or without one. */
export function parentFolder(path: string): string | null {
  const cut = Math.max(path.lastIndexOf("/"), path.lastIndexOf("\\"));
  return cut > 0 ? path.slice(0, cut) : null;
}

/** A plain file name: no separator, no parent step, nothing that could leave a folder. */
export function isPlainFileName(name: string): boolean {
  return (
    name !== "" &&
    name !== "." &&
    name !== ".." &&
    !name.includes("/") &&
    !name.includes("\\") &&
    !name.includes("\0")
  );
}

/**
 * The file of that name inside the folder, or null when the name is not a plain file name:
 * names come from the service, and a retry must never read outside the chosen folder.
 */
export function joinFolderAndName(folder: string, name: string): string | null {
  if (!isPlainFileName(name)) return null;
  const separator = folder.includes("\\") ? "\\" : "/";
  return folder.endsWith(separator) ? `${folder}${name}` : `${folder}${separator}${name}`;
}
