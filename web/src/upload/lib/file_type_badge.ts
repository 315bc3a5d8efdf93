// The coloured chip that names a file's type in the upload rows.
import { fileExtension, isRawFile } from "./file_kinds";

export type ChipTone = "raw" | "jpg" | "png" | "video" | "other" | "failed";

export interface FileTypeBadge {
  label: string;
  tone: ChipTone;
}

const VIDEO = new Set(["MP4", "MOV", "WEBM", "AVI", "MKV"]);

export function fileTypeBadge(name: string, failed = false): FileTypeBadge {
  const ext = fileExtension(name).toUpperCase();
  let badge: FileTypeBadge;
  if (isRawFile(name)) badge = { label: ext.slice(0, 3), tone: "raw" };
  else if (ext === "JPG" || ext === "JPEG") badge = { label: "JPG", tone: "jpg" };
  else if (ext === "PNG") badge = { label: "PNG", tone: "png" };
  else if (VIDEO.has(ext)) badge = { label: ext.slice(0, 3), tone: "video" };
  else badge = { label: ext || "FILE", tone: "other" };
  return failed ? { ...badge, tone: "failed" } : badge;
}

export const CHIP_CLASSES: Record<ChipTone, string> = {
  raw: "bg-nobra-yellow-soft text-nobra-yellow",
  jpg: "bg-nobra-pink-soft text-nobra-pink",
  png: "bg-nobra-green-soft text-nobra-green",
  video: "bg-nobra-primary-soft text-nobra-primary",
  other: "bg-nobra-overlay-hover text-nobra-gray-400",
  failed: "bg-nobra-red-soft text-nobra-red",
};
