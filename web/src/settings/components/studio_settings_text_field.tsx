// An autosaving text setting: a switch, a text area that saves after a pause, and a counter.
import type { ReactNode } from "react";
import { Switch, joinClassNames } from "../../ui";
import { useTextSetting, type TextSettingSource } from "../hooks/use_text_setting";
import { characterCount } from "../lib/text_setting";

export interface StudioSettingsTextFieldProps extends TextSettingSource {
  icon: ReactNode;
  title: string;
  description: string;
  toggleLabel: string;
  toggleHelperText: string;
  textareaLabel: string;
  placeholder: string;
}

export function StudioSettingsTextField(props: StudioSettingsTextFieldProps) {
  const setting = useTextSetting(props);
  const { load, text, enabled, status } = setting;
  const textareaId = `${props.title.replace(/\s+/g, "-").toLowerCase()}-text`;

  return (
    <section className="flex h-full min-h-[320px] flex-col rounded-card border border-nobra-border bg-nobra-card p-5">
      <header className="flex items-start gap-3">
        <span className="flex h-9 w-9 shrink-0 items-center justify-center rounded-[10px] bg-nobra-primary-soft text-nobra-primary">
          {props.icon}
        </span>
        <div>
          <h2 className="text-[15px] font-semibold text-nobra-fg">{props.title}</h2>
          <p className="mt-0.5 text-[12px] leading-snug text-nobra-gray-400">{props.description}</p>
        </div>
      </header>
      {load === "loading" ? (
        <div className="mt-5 flex flex-1 flex-col gap-3" aria-busy="true">
          <div className="h-12 animate-pulse rounded-[10px] bg-nobra-surface-2" />
          <div className="flex-1 animate-pulse rounded-[10px] bg-nobra-surface-2" />
        </div>
      ) : load === "failed" ? (
        <div className="mt-5 flex flex-1 flex-col items-center justify-center gap-3 rounded-[10px] bg-nobra-surface-2 p-6 text-center">
          <p className="text-[13px] text-nobra-gray-300">{props.loadErrorToast}</p>
          <button
            type="button"
            onClick={() => void setting.retryLoad()}
            className="rounded-button border border-nobra-border px-4 py-1.5 text-[12px] font-medium text-nobra-fg hover:bg-nobra-surface-3"
          >
            Try again
          </button>
        </div>
      ) : (
        <>
          <div className="mt-5 flex items-center gap-3 rounded-[10px] bg-nobra-surface-2 px-4 py-3">
            <div className="min-w-0 flex-1">
              <p className="text-[13px] font-medium text-nobra-fg">{props.toggleLabel}</p>
              <p className="text-[12px] text-nobra-gray-400">{props.toggleHelperText}</p>
            </div>
            <Switch
              checked={enabled}
              disabled={status === "saving"}
              aria-label={props.toggleLabel}
              onChange={setting.toggle}
            />
          </div>
          <div
            className={joinClassNames(
              "mt-4 flex flex-1 flex-col",
              enabled ? undefined : "opacity-50",
            )}
          >
            <div className="mb-1.5 flex items-center justify-between text-[12px]">
              <label htmlFor={textareaId} className="font-medium text-nobra-gray-300">
                {props.textareaLabel}
              </label>
              <span className="text-nobra-gray-500" aria-live="polite">
                {status === "saving" ? "Saving…" : status === "saved" ? "Saved" : ""}
              </span>
            </div>
            <textarea
              id={textareaId}
              value={text}
              placeholder={props.placeholder}
              onChange={(event) => setting.type(event.target.value)}
              className="min-h-[120px] flex-1 resize-none overflow-y-auto rounded-[10px] border border-nobra-border bg-nobra-bg p-3 text-[13px] leading-relaxed text-nobra-fg outline-none placeholder:text-nobra-gray-500 focus:border-nobra-primary"
            />
            <p className="mt-1 text-right text-[11px] text-nobra-gray-500">
              {characterCount(text)}/{props.maxLength}
            </p>
          </div>
        </>
      )}
    </section>
  );
}
