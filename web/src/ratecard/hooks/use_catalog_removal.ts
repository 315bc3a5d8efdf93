// Removing a package, space tier or extra: the confirmation's texts, the request, the toast and
// the reload. A failure is thrown on so the confirmation stays open.
import { useCallback } from "react";
import { deleteAddOn, deleteService } from "../../lib";
import { errorText, type ToastApi } from "../../ui";
import type { EditorKind } from "../lib";

export interface RemovalTarget {
  kind: EditorKind;
  id: string;
  name: string;
}

const LABELS: Record<EditorKind, string> = {
  package: "Package",
  rental: "Space tier",
  extra: "Extra",
};

export function useCatalogRemoval(deps: {
  showToast: ToastApi["showToast"];
  reloadServices: () => Promise<void>;
  reloadAddOns: () => Promise<void>;
}) {
  const { showToast, reloadServices, reloadAddOns } = deps;
  const title = (target: RemovalTarget) => `Remove ${LABELS[target.kind].toLowerCase()}?`;
  const body = (target: RemovalTarget) =>
    target.kind === "extra"
      ? `Remove “${target.name}” from your extras?`
      : `Remove “${target.name}” from your rate card? If it’s on past jobs, it may be archived instead of deleted.`;

  const remove = useCallback(
    async (target: RemovalTarget) => {
      try {
        if (target.kind === "extra") await deleteAddOn(target.id);
        else await deleteService(target.id);
      } catch (failure) {
        showToast(errorText(failure, "Could not remove"), "error");
        throw failure;
      }
      await (target.kind === "extra" ? reloadAddOns() : reloadServices());
      showToast(`${LABELS[target.kind]} removed`);
    },
    [reloadAddOns, reloadServices, showToast],
  );

  return { title, body, remove };
}
