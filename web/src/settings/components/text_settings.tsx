// The two studio-wide text settings: the gallery disclaimer and the policy printed on invoices.
import {
  getGalleryDefaults,
  getTaxSettings,
  updateGalleryDefaults,
  updateTaxSettings,
} from "../../lib";
import { PictureDrawing, PolicyDrawing } from "./illustrations";
import { DISCLAIMER_MAX_LENGTH, POLICY_MAX_LENGTH, readTextSetting } from "../lib/text_setting";
import { StudioSettingsTextField } from "./studio_settings_text_field";

export function SelectionDisclaimerSetting() {
  return (
    <StudioSettingsTextField
      icon={<PictureDrawing className="h-4 w-4" />}
      title="Selection disclaimer"
      description="Studio default — clients see this in a modal when they open a gallery to pick photos."
      toggleLabel="Show disclaimer"
      toggleHelperText="Turn off for casual shoots without deleting your copy"
      textareaLabel="Disclaimer text"
      placeholder="e.g. You may select up to 30 photos. Extra selections may incur additional fees."
      maxLength={DISCLAIMER_MAX_LENGTH}
      savedToastOff="Disclaimer hidden for clients"
      loadErrorToast="Could not load selection disclaimer"
      saveErrorFallback="Could not save disclaimer"
      fetchValue={async () => {
        const defaults = await getGalleryDefaults();
        return readTextSetting(
          defaults.selection_disclaimer,
          defaults.selection_disclaimer_enabled,
        );
      }}
      saveValue={async (text, enabled) => {
        const saved = await updateGalleryDefaults({
          selection_disclaimer: text,
          selection_disclaimer_enabled: enabled,
        });
        return readTextSetting(saved.selection_disclaimer, saved.selection_disclaimer_enabled);
      }}
    />
  );
}

export function StudioPolicySetting() {
  return (
    <StudioSettingsTextField
      icon={<PolicyDrawing className="h-4 w-4" />}
      title="Studio policy"
      description="Shown on invoices and receipts — cancellation terms, usage rights, or other studio policy."
      toggleLabel="Show on invoices"
      toggleHelperText="Turn off to keep your policy text without printing it on invoices"
      textareaLabel="Policy text"
      placeholder="e.g. Cancellations within 48 hours of the shoot forfeit the deposit."
      maxLength={POLICY_MAX_LENGTH}
      savedToastOff="Studio policy hidden on invoices"
      loadErrorToast="Could not load studio policy"
      saveErrorFallback="Could not save studio policy"
      fetchValue={async () => {
        const settings = await getTaxSettings();
        return readTextSetting(settings.operation_policy, settings.operation_policy_enabled);
      }}
      saveValue={async (text, enabled) => {
        const saved = await updateTaxSettings({
          operation_policy: text,
          operation_policy_enabled: enabled,
        });
        return readTextSetting(saved.operation_policy, saved.operation_policy_enabled);
      }}
    />
  );
}
