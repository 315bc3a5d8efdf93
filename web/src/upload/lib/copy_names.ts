// Gallery file names copied as one text, in the format the user chose last.

export type CopyFileNamesFormat = "comma" | "space";

export const COPY_FORMAT_KEY = "nobra_copy_file_names_format";

export function readCopyFileNamesFormat(): CopyFileNamesFormat {
  try {
    return localStorage.getItem(COPY_FORMAT_KEY) === "space" ? "space" : "comma";
  } catch {
    return "comma";
  }
}

export function writeCopyFileNamesFormat(format: CopyFileNamesFormat): void {
  try {
    localStorage.setItem(COPY_FORMAT_KEY, format);
  } catch {
    // A storage that refuses keeps the default.
  }
}

/** A dot in first place starts a hidden name, not an extension. */
function withoutExtension(name: string): string {
  const dot = name.lastIndexOf(".");
  return dot > 0 ? name.slice(0, dot) : name;
}

export function joinFileNamesForCopy(
  names: readonly string[],
  format: CopyFileNamesFormat,
): string {
  return names.map(withoutExtension).join(format === "comma" ? ", " : " ");
}
