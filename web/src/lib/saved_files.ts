// Saving files the page holds (reports, invoices) into a folder the user picks in the native
// folder panel, each written whole through the shell.
import { decodeBytes } from "./native/transport";
import { openFolderDialog } from "./file_commands";
import { invoke, isDesktopShell } from "./native";

export interface FileToSave {
  fileName: string;
  /** The file's bytes in standard Base64. */
  base64: string;
}

/**
 * The name a file may be saved under inside the chosen folder: its last path segment, so a
 * name the service sent cannot lead outside the folder. "", "." and ".." are refused (null).
 */
export function safeFileName(name: string): string | null {
  const base = name.split(/[\\/]/).at(-1)?.trim() ?? "";
  if (base === "" || base === "." || base === ".." || base.includes("\0")) return null;
  return base;
}

export function joinFolder(folder: string, fileName: string): string {
  return folder.endsWith("/") ? `${folder}${fileName}` : `${folder}/${fileName}`;
}

function checkedNames(files: FileToSave[]): FileToSave[] {
  return files.map((file) => {
    const fileName = safeFileName(file.fileName);
    if (!fileName) throw `Refused to save a file named “${file.fileName}”`;
    return { ...file, fileName };
  });
}

/** Writes each file into the folder in order; a failing write stops, earlier files stay. */
export async function writeFilesToFolder(folder: string, files: FileToSave[]): Promise<void> {
  for (const file of checkedNames(files)) {
    await invoke("write_binary_file", {
      path: joinFolder(folder, file.fileName),
      data: decodeBytes(file.base64),
    });
  }
}

/**
 * Asks for a folder and writes each file there in order; the folder, or null when the user
 * cancelled the panel (nothing written). A failing write stops, earlier files stay written.
 */
export async function saveFilesToFolder(files: FileToSave[]): Promise<string | null> {
  if (!isDesktopShell()) throw "Only available in the desktop app";
  checkedNames(files);
  const folder = await openFolderDialog();
  if (!folder) return null;
  await writeFilesToFolder(folder, files);
  return folder;
}
