// Reads a rate sheet (one PDF or up to 20 slide images) through the service, lets the user untick
// what should not be kept, and appends the rest to the rate card.
import { useRef, useState, type DragEvent } from "react";
import { dialog, isDesktopShell, log } from "../../lib";
import {
  Button,
  DialogOverlay,
  Spinner,
  errorText,
  useDesktopFileDrop,
  useDialogKeys,
} from "../../ui";
import { readRateCardPaths } from "../hooks/read_rate_card_files";
import { useRateCardImport } from "../hooks/use_rate_card_import";
import {
  RATE_CARD_ACCEPTED_TYPES,
  RATE_CARD_EXTENSIONS,
  RATE_CARD_MAX_FILES,
  formatFileSize,
  importDialogText,
  isPdfFile,
  isRentalCard,
  type SavedCounts,
} from "../lib";
import { RateCardImportReview } from "./rate_card_import_review";

export interface RateCardImportDialogProps {
  open: boolean;
  /** The rate card already holds a package or an extra. */
  hasExistingItems: boolean;
  onClose: () => void;
  onSaved: (counts: SavedCounts) => void;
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

  const totalBytes = files.reduce((sum, file) => sum + file.size, 0);
  const rentalCard = isRentalCard(extraction?.documentType);
  const text = importDialogText(step, {
    hasExistingItems,
    documentType: extraction?.documentType,
    currency: extraction?.currency || null,
    counts: state.counts,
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
          style={{ width: `${text.progress}%` }}
        />
      </div>
      <div className="flex items-start gap-3 px-5 pt-4">
        <div className="min-w-0 flex-1">
          <h2 id="rate-card-import-title" className="text-[15px] font-semibold">
            {text.title}
          </h2>
          <p className="mt-1 text-[12px] text-nobra-gray-400">{text.subtitle}</p>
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
          <RateCardImportReview
            extraction={extraction}
            selected={selected}
            onToggle={state.toggle}
            error={error}
            saving={state.saving}
            hasExistingItems={hasExistingItems}
            onTryAnother={state.tryAnother}
            onSave={() => void save()}
          />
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
