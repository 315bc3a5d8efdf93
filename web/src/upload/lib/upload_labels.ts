// How upload types are named and explained to the user, and which one the type dialog starts on.
import type { UploadType } from "./upload_types";

export const UPLOAD_TYPE_LABELS: Record<UploadType, string> = {
  selection: "Review",
  edited: "Delivery",
  extra: "Extra deliverables",
};

export const UPLOAD_TYPE_HINTS: Record<UploadType, string> = {
  selection: "Proofs the client picks from. Optional.",
  edited: "Finished files the client downloads.",
  extra: "Raw files on their own invoice. The client pays, or unlocks them free.",
};

export const REVIEW_WITH_VIDEOS_HINT =
  "Photos the client chooses from. Videos in this batch go out as finals.";

export function uploadTypeLabel(type: UploadType | string | null | undefined): string {
  return type && type in UPLOAD_TYPE_LABELS ? UPLOAD_TYPE_LABELS[type as UploadType] : "";
}

export interface UploadTypeChoices {
  canReview: boolean;
  canDelivery: boolean;
  defaultUploadType?: UploadType | null;
}

/** The type the dialog starts on, or null when the user must pick Extra themselves. */
export function initialUploadType({
  canReview,
  canDelivery,
  defaultUploadType,
}: UploadTypeChoices): UploadType | null {
  if (defaultUploadType === "selection" && canReview) return "selection";
  if (defaultUploadType === "edited" && canDelivery) return "edited";
  if (canReview && !canDelivery) return "selection";
  if (canDelivery && !canReview) return "edited";
  return null;
}

/** The dialog's description under its title. */
export function uploadTypeIntro(canReview: boolean, canDelivery: boolean): string[] {
  if (canReview && canDelivery) {
    return [
      "Proofs to choose from, or finals to download.",
      "They stay in this gallery. Proofs now, finals when you deliver.",
    ];
  }
  if (canDelivery) return ["Finished files the client downloads."];
  if (canReview) return ["Proofs the client chooses from."];
  return ["Choose the invoice they belong to."];
}
