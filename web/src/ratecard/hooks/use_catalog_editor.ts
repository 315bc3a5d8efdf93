// The catalog editor's saving: the checks, the request for the item's kind, the toasts, and the
// reload of the list it changed.
import { useCallback, useState } from "react";
import { createAddOn, createService, updateAddOn, updateService } from "../../lib";
import { errorText, type ToastApi } from "../../ui";
import { editorSave, type EditorForm } from "../lib";

export interface CatalogEditorSaver {
  isSaving: boolean;
  /** True when the item was saved. */
  save: (form: EditorForm) => Promise<boolean>;
}

export interface CatalogEditorDeps {
  showToast: ToastApi["showToast"];
  /** The sort position of a new package: the number of active shoot packages. */
  nextSortOrder: number;
  reloadServices: () => Promise<void>;
  reloadAddOns: () => Promise<void>;
}

export function useCatalogEditor({
  showToast,
  nextSortOrder,
  reloadServices,
  reloadAddOns,
}: CatalogEditorDeps): CatalogEditorSaver {
  const [isSaving, setIsSaving] = useState(false);

  const save = useCallback(
    async (form: EditorForm) => {
      if (isSaving) return false;
      const checked = editorSave(form);
      if ("error" in checked) {
        showToast(checked.error, "error");
        return false;
      }
      setIsSaving(true);
      try {
        if (checked.kind === "extra") {
          const { name, price } = checked.body;
          if (form.id) await updateAddOn(form.id, name, price);
          else await createAddOn(name, price);
          showToast(form.id ? "Extra updated" : "Extra added");
          await reloadAddOns();
        } else {
          const label = checked.kind === "rental" ? "Space tier" : "Package";
          if (form.id) await updateService(form.id, checked.body);
          else await createService({ ...checked.body, sortOrder: nextSortOrder });
          showToast(form.id ? `${label} updated` : `${label} added`);
          await reloadServices();
        }
        return true;
      } catch (failure) {
        showToast(errorText(failure, "Could not save"), "error");
        return false;
      } finally {
        setIsSaving(false);
      }
    },
    [isSaving, nextSortOrder, reloadAddOns, reloadServices, showToast],
  );

  return { isSaving, save };
}
