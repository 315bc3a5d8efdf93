// Saving a document into a folder the user picks, under a safe name.
import { openFolderDialog, saveFilesToFolder, writeFilesToFolder } from "../../../lib";
import { safePdfFileName } from "./file_names";

/** The chosen folder, or null when the user cancelled the panel (nothing written). */
export function savePdfToFolder(base64: string, fileName: string): Promise<string | null> {
  return saveFilesToFolder([{ base64, fileName: safePdfFileName(fileName) }]);
}

/**
 * Asks for the folder first and only then makes the document, so a cancelled panel costs
 * nothing (making an invoice marks it shared). The folder, or null when cancelled.
 */
export async function saveMadePdfToFolder(
  make: () => Promise<{ base64: string; fileName: string }>,
): Promise<string | null> {
  const folder = await openFolderDialog();
  if (!folder) return null;
  const pdf = await make();
  await writeFilesToFolder(folder, [
    { base64: pdf.base64, fileName: safePdfFileName(pdf.fileName) },
  ]);
  return folder;
}
