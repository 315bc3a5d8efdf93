// The "Tax" section's state: loaded once, saved on demand. Until the stored settings were read,
// nothing can be saved, so the defaults never overwrite settings the page has not seen.
import { useCallback, useEffect, useRef, useState } from "react";
import { getTaxSettings, updateTaxSettings } from "../../lib";
import { errorText, type ToastApi } from "../../ui";
import { taxSave, taxSettingsForm, type TaxForm } from "../lib";

export interface TaxSettingsFormApi {
  form: TaxForm | null;
  isLoading: boolean;
  isSaving: boolean;
  setForm: (change: Partial<TaxForm>) => void;
  save: () => Promise<void>;
}

export function useTaxSettingsForm(showToast: ToastApi["showToast"]): TaxSettingsFormApi {
  const [form, setFormState] = useState<TaxForm | null>(null);
  const [isLoading, setIsLoading] = useState(true);
  const [isSaving, setIsSaving] = useState(false);
  const mounted = useRef(true);

  useEffect(() => {
    mounted.current = true;
    getTaxSettings()
      .then((settings) => {
        if (mounted.current) setFormState(taxSettingsForm(settings));
      })
      .catch(() => {
        if (mounted.current) showToast("Could not load tax settings", "error");
      })
      .finally(() => {
        if (mounted.current) setIsLoading(false);
      });
    return () => {
      mounted.current = false;
    };
  }, [showToast]);

  const setForm = useCallback((change: Partial<TaxForm>) => {
    setFormState((current) => (current ? { ...current, ...change } : current));
  }, []);

  const save = useCallback(async () => {
    if (!form || isSaving) return;
    const checked = taxSave(form);
    if ("error" in checked) {
      showToast(checked.error, "error");
      return;
    }
    setIsSaving(true);
    try {
      const saved = await updateTaxSettings(checked.body);
      if (mounted.current) setFormState(taxSettingsForm(saved));
      showToast("Tax settings saved");
    } catch (failure) {
      showToast(errorText(failure, "Could not save tax settings"), "error");
    } finally {
      if (mounted.current) setIsSaving(false);
    }
  }, [form, isSaving, showToast]);

  return { form, isLoading, isSaving, setForm, save };
}
