// Reads a rate sheet (one PDF or up to 20 slide images) through the service, lets the user untick
// what should not be kept, and appends the rest to the rate card.
import { useRef, useState, type DragEvent, type ReactNode } from "react";
import { dialog, isDesktopShell, log } from "../../lib";
import {
  Button,
  DialogOverlay,
  Spinner,
  errorText,
  formatMoney,
  useDesktopFileDrop,
  useDialogKeys,
} from "../../ui";
import { formatDuration } from "../../bookings";
import { readRateCardPaths } from "../hooks/read_rate_card_files";
import {
  useRateCardImport,
  type ImportStep,
  type SelectionKey,
} from "../hooks/use_rate_card_import";
import {
  RATE_CARD_ACCEPTED_TYPES,
  RATE_CARD_EXTENSIONS,
  RATE_CARD_MAX_FILES,
  describePricingRule,
  formatFileSize,
  isPdfFile,
  packageSummaryText,
  pricingRuleTypeLabel,
  rateCardKindHint,
  spaceKindLabel,
  type SavedCounts,
} from "../lib";

export interface RateCardImportDialogProps {
  open: boolean;
  /** The rate card already holds a package or an extra. */
  hasExistingItems: boolean;
  onClose: () => void;
  onSaved: (counts: SavedCounts) => void;
}

const PROGRESS: Record<ImportStep, number> = { upload: 25, processing: 50, review: 75, done: 100 };
const TITLES: Record<ImportStep, string> = {
  upload: "Upload your rate card or services",
  processing: "Reading your rate card",
  review: "Review extracted pricing",
  done: "Added to your rate card",
};

function Toggle(props: { selected: boolean; onToggle: () => void; children: ReactNode }) {
  return (
    <button
      type="button"
      aria-pressed={props.selected}
      onClick={props.onToggle}
      className={
        "w-full rounded-card px-3 py-2 text-left ring-1 " +
        (props.selected
          ? "bg-nobra-primary-soft ring-nobra-primary"
          : "bg-nobra-overlay opacity-60 ring-nobra-border")
      }
    >
      {props.children}
    </button>
  );
}

function ReviewSection(props: { title: string; count: number; children: ReactNode }) {
  return (
    <section aria-label={props.title} className="flex flex-col gap-1.5">
      <h3 className="flex justify-between text-[12px] font-semibold">
        {props.title}
        <span className="font-normal text-nobra-gray-400">{props.count} selected</span>
      </h3>
      {props.children}
    </section>
  );
}

export function RateCardImportDialog(props: RateCardImportDialogProps) {
  if (!props.open) return null;
  return <ImportDialogBody {...props} />;
}

function ImportDialogBody({ hasExistingItems, onClose, onSaved }: RateCardImportDialogProps) {
  const state = useRateCardImport(true);
  const { step, files, previews, error, extraction, selected } = state;
  const zoneRef = useRef<HTMLButtonElement>(null);
  const pickerRef = useRef<HTMLInputElement>(null);
  const [browserDrag, setBrowserDrag] = useState(false);

  const takePaths = async (paths: string[]) => {
    try {
      const choice = await readRateCardPaths(paths);
      if ("error" in choice) state.setError(choice.error);
      else state.setFiles(choice.files);
    } catch (failure) {
      log.warn("rate card", `Rate card drop failed: ${errorText(failure)}`);
      state.setError(errorText(failure, "Could not read dropped file"));
    }
  };

  useDialogKeys(true, onClose);
  const desktopOver = useDesktopFileDrop({
    enabled: step === "upload",
    onDrop: (paths) => void takePaths(paths),
  });

  const choose = async () => {
    if (!isDesktopShell()) {
      pickerRef.current?.click();
      return;
    }
    try {
      const picked = await dialog.open({
        multiple: true,
        filters: [{ name: "Rate card", extensions: [...RATE_CARD_EXTENSIONS] }],
      });
      if (picked === null) return;
      await takePaths(Array.isArray(picked) ? picked : [picked]);
    } catch {
      pickerRef.current?.click();
    }
  };

  const onBrowserDrop = (event: DragEvent) => {
    event.preventDefault();
    setBrowserDrag(false);
    if (event.dataTransfer.files.length > 0) state.setFiles([...event.dataTransfer.files]);
  };

  const save = async () => {
    const counts = await state.save();
    if (counts) onSaved(counts);
  };

  const currency = extraction?.currency || undefined;
  const money = (amount: number | null | undefined) => formatMoney(amount ?? 0, currency);
  const totalBytes = files.reduce((sum, file) => sum + file.size, 0);
  const allZero =
    state.counts.services +
      state.counts.addOns +
      state.counts.rentals +
      state.counts.pricingRules ===
    0;
  const rentalCard =
    extraction?.documentType === "studio_rental" || extraction?.documentType === "mixed";
  const hint = [
    rateCardKindHint(extraction?.documentType),
    currency ? `Prices on this card: ${currency}.` : null,
  ]
    .filter(Boolean)
    .join(" ");

  const subtitle = {
    upload: hasExistingItems
      ? "We’ll extract packages, spaces, extras, and pricing rules, then append anything new. Exact duplicates are skipped."
      : "Drop in a photo or PDF of your pricing sheet. We’ll extract packages, spaces, extras, and pricing rules.",
    processing: "This usually takes a few seconds.",
    review:
      hint ||
      (hasExistingItems
        ? "Uncheck anything you don’t want. New items append to your existing rate card."
        : "Uncheck anything you don’t want before saving."),
    done: allZero
      ? "Nothing new to add — those items were already on your rate card."
      : rentalCard
        ? "Spaces are bookable per tier; invoices, Money, and your studio page can use them now."
        : "Your invoices and studio page can use the updated packages.",
  }[step];

  const toggles = (key: SelectionKey, index: number) => ({
    selected: selected[key].has(index),
    onToggle: () => state.toggle(key, index),
  });

  return (
    <DialogOverlay
      // Only the upload step closes on a click outside; a reading in flight is cancelled when
      // the dialog closes.
      onClose={step === "upload" ? onClose : () => undefined}
      labelledBy="rate-card-import-title"
      panelClassName="w-full"
      panelStyle={{ maxWidth: 560 }}
    >
      <div className="h-1 bg-nobra-overlay">
        <div
          className="h-full bg-nobra-primary transition-[width] duration-500"
          style={{ width: `${PROGRESS[step]}%` }}
        />
      </div>
      <div className="flex items-start gap-3 px-5 pt-4">
        <div className="min-w-0 flex-1">
          <h2 id="rate-card-import-title" className="text-[15px] font-semibold">
            {TITLES[step]}
          </h2>
          <p className="mt-1 text-[12px] text-nobra-gray-400">{subtitle}</p>
        </div>
        <Button size="sm" variant="ghost" onClick={onClose}>
          Close
        </Button>
      </div>
      <div className="min-h-0 flex-1 overflow-y-auto px-5 py-4">
        {step === "upload" && (
          <div className="flex flex-col gap-3">
            <button
              ref={zoneRef}
              type="button"
              data-testid="rate-card-drop-zone"
              onClick={() => void choose()}
              onDragOver={(event) => {
                event.preventDefault();
                setBrowserDrag(true);
              }}
              onDragLeave={() => setBrowserDrag(false)}
              onDrop={onBrowserDrop}
              className={
                "flex flex-col items-center gap-2 rounded-card border-2 border-dashed p-5 text-center " +
                (browserDrag || desktopOver || files.length > 0
                  ? "border-nobra-primary bg-nobra-primary-soft"
                  : "border-nobra-border")
              }
            >
              {desktopOver ? (
                <span className="text-[13px] font-medium">Drop rate card to upload</span>
              ) : files.length === 0 ? (
                <>
                  <span className="text-[13px] font-medium">Drop your complete rate card here</span>
                  <span className="text-[11px] text-nobra-gray-400">
                    One PDF, one image, or up to {RATE_CARD_MAX_FILES} slides (carousel order) ·
                    JPG, PNG, PDF
                  </span>
                </>
              ) : (
                <>
                  <span className="flex gap-1.5">
                    {isPdfFile(files[0]) ? (
                      <span className="rounded-button bg-nobra-overlay px-2 py-1 text-[11px]">
                        PDF · {files.length} {files.length === 1 ? "page" : "pages"}
                      </span>
                    ) : (
                      previews
                        .slice(0, 4)
                        .map((url, i) =>
                          url ? (
                            <img
                              key={url}
                              src={url}
                              alt={files[i].name}
                              className="h-14 w-14 rounded-[8px] object-cover"
                            />
                          ) : null,
                        )
                    )}
                    {!isPdfFile(files[0]) && files.length > 4 && (
                      <span className="flex h-14 w-14 items-center justify-center rounded-[8px] bg-nobra-overlay text-[12px]">
                        +{files.length - 4}
                      </span>
                    )}
                  </span>
                  <span className="text-[12px]">
                    {files.length} {files.length === 1 ? "file" : "files"} ·{" "}
                    {formatFileSize(totalBytes)} total
                  </span>
                </>
              )}
            </button>
            <input
              ref={pickerRef}
              type="file"
              multiple
              hidden
              accept={RATE_CARD_ACCEPTED_TYPES.join(",")}
              onChange={(event) => {
                if (event.target.files) state.setFiles([...event.target.files]);
                event.target.value = "";
              }}
            />
            {files.length > 0 && (
              <>
                <ol className="flex flex-col gap-1 text-[12px]" aria-label="Chosen files">
                  {files.map((file, i) => (
                    <li key={`${file.name}-${i}`} className="flex items-center gap-2">
                      <span className="w-5 text-nobra-gray-400 tabular-nums">{i + 1}.</span>
                      <span className="min-w-0 flex-1 truncate">{file.name}</span>
                      <span className="text-nobra-gray-400">{formatFileSize(file.size)}</span>
                      <Button size="sm" variant="ghost" onClick={() => state.removeFile(i)}>
                        Remove
                      </Button>
                    </li>
                  ))}
                </ol>
                <p className="text-[11px] text-nobra-gray-400">
                  Order is top → bottom (slide 1 first). Click the zone to replace all files.
                </p>
              </>
            )}
            {error && (
              <p role="alert" className="text-[12px] text-nobra-red">
                {error}
              </p>
            )}
            <Button disabled={files.length === 0} onClick={() => void state.extract()}>
              Extract pricing
            </Button>
          </div>
        )}
        {step === "processing" && (
          <div className="flex flex-col items-center gap-2 py-8 text-center">
            <Spinner />
            <p className="text-[13px] font-medium">
              {files.length > 1 ? `Reading ${files.length} slides…` : "Analyzing your rate card…"}
            </p>
            <p className="text-[12px] text-nobra-gray-400">
              {files.length > 1
                ? "One AI pass per slide, then we merge — can take a minute."
                : "Extracting packages, spaces, extras, and pricing rules"}
            </p>
          </div>
        )}
        {step === "review" && extraction && (
          <div className="flex flex-col gap-4">
            {(extraction.resources?.length ?? 0) > 0 && (
              <ReviewSection title="Spaces & sets" count={selected.spaces.size}>
                {extraction.resources?.map((resource, i) => (
                  <Toggle key={i} {...toggles("spaces", i)}>
                    <span className="block text-[13px] font-medium">
                      {resource.name}{" "}
                      <span className="text-[11px] text-nobra-gray-400">
                        {spaceKindLabel(resource.kind)}
                      </span>
                    </span>
                    {resource.description && (
                      <span className="line-clamp-2 block text-[12px] text-nobra-gray-400">
                        {resource.description}
                      </span>
                    )}
                    {(resource.includes?.length ?? 0) > 0 && (
                      <span className="block text-[11px]">
                        Books together: {resource.includes?.join(", ")}
                      </span>
                    )}
                    <span className="mt-1 flex flex-col text-[12px]">
                      {resource.tiers?.map((tier, t) => (
                        <span key={t} className="flex justify-between gap-2">
                          <span>
                            {tier.label}
                            {packageSummaryText(tier) ? ` · ${packageSummaryText(tier)}` : ""}
                          </span>
                          <span className="tabular-nums">{money(tier.basePrice)}</span>
                        </span>
                      ))}
                    </span>
                  </Toggle>
                ))}
              </ReviewSection>
            )}
            <ReviewSection title="Packages" count={selected.packages.size}>
              {(extraction.services?.length ?? 0) === 0 ? (
                <p className="text-[12px] text-nobra-gray-400">
                  {(extraction.resources?.length ?? 0) > 0
                    ? "No photography packages on this card"
                    : "No packages detected"}
                </p>
              ) : (
                extraction.services?.map((service, i) => (
                  <Toggle key={i} {...toggles("packages", i)}>
                    <span className="block text-[13px] font-medium">{service.name}</span>
                    <span className="block text-[12px] text-nobra-gray-400">
                      {money(service.basePrice)}
                      {service.durationMinutes
                        ? ` · ${formatDuration(service.durationMinutes)}`
                        : ""}
                    </span>
                    {service.description && (
                      <span className="block text-[12px] text-nobra-gray-400">
                        {service.description}
                      </span>
                    )}
                  </Toggle>
                ))
              )}
            </ReviewSection>
            {(extraction.addOns?.length ?? 0) > 0 && (
              <ReviewSection title="Extras" count={selected.extras.size}>
                {extraction.addOns?.map((addOn, i) => (
                  <Toggle key={i} {...toggles("extras", i)}>
                    <span className="flex justify-between text-[13px]">
                      <span>{addOn.name}</span>
                      <span className="tabular-nums">{money(addOn.price)}</span>
                    </span>
                  </Toggle>
                ))}
              </ReviewSection>
            )}
            {(extraction.pricingRules?.length ?? 0) > 0 && (
              <ReviewSection title="Pricing rules" count={selected.rules.size}>
                {extraction.pricingRules?.map((rule, i) => (
                  <Toggle key={i} {...toggles("rules", i)}>
                    <span className="block text-[13px]">
                      {describePricingRule(rule, currency ?? "USD")}
                    </span>
                    <span className="block text-[11px] text-nobra-primary">
                      {pricingRuleTypeLabel(rule.type)}
                    </span>
                    <span className="block text-[12px] italic text-nobra-gray-400">
                      “{rule.text}”
                    </span>
                  </Toggle>
                ))}
              </ReviewSection>
            )}
            {extraction.operationPolicy && (
              <section aria-label="Operation policy">
                <h3 className="text-[12px] font-semibold">Operation policy</h3>
                <p className="max-h-24 overflow-y-auto whitespace-pre-wrap text-[12px] text-nobra-gray-400">
                  {extraction.operationPolicy}
                </p>
              </section>
            )}
            {error && (
              <p role="alert" className="text-[12px] text-nobra-red">
                {error}
              </p>
            )}
            <div className="flex gap-2">
              <Button
                variant="secondary"
                className="flex-1"
                disabled={state.saving}
                onClick={state.tryAnother}
              >
                Try another file
              </Button>
              <Button
                className="flex-1"
                disabled={state.saving}
                loading={state.saving}
                loadingText="Saving…"
                onClick={() => void save()}
              >
                {hasExistingItems ? "Append to rate card" : "Save to rate card"}
              </Button>
            </div>
          </div>
        )}
        {step === "done" && (
          <div className="flex flex-col gap-4">
            <dl className="grid grid-cols-2 gap-3" data-testid="rate-card-import-counts">
              {(state.counts.rentals > 0 || rentalCard) && (
                <Count value={state.counts.rentals} label="Space tiers added" />
              )}
              <Count value={state.counts.services} label="Packages added" />
              <Count value={state.counts.addOns} label="Extras added" />
              {state.counts.pricingRules > 0 && (
                <Count value={state.counts.pricingRules} label="Rules saved" />
              )}
            </dl>
            <Button onClick={onClose}>Done</Button>
          </div>
        )}
      </div>
    </DialogOverlay>
  );
}

function Count({ value, label }: { value: number; label: string }) {
  return (
    <div className="rounded-card bg-nobra-overlay p-3">
      <dd className="text-[24px] font-semibold tabular-nums">{value}</dd>
      <dt className="text-[12px] text-nobra-gray-400">{label}</dt>
    </div>
  );
}
