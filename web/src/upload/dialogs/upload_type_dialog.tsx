// "Where should these go?": the upload type of a batch (Review, Delivery or Extra deliverables),
// for Extra the invoice it belongs to, and the switches that go with Review and Delivery.
import { useEffect, useState } from "react";
import { createExtraDeliverableInvoice, getBooking, type ExtraDeliverableInvoice } from "../../lib";
import type { UploadType } from "../lib/upload_types";
import { ActionDialog, Button, Switch, errorText, formatMoney, joinClassNames } from "../../ui";
import { parseInvoicePrice } from "../lib/invoice_price";
import {
  REVIEW_WITH_VIDEOS_HINT,
  UPLOAD_TYPE_HINTS,
  UPLOAD_TYPE_LABELS,
  initialUploadType,
  uploadTypeIntro,
} from "../lib/upload_labels";

export interface UploadTypeDialogProps {
  fileCount: number;
  canReview: boolean;
  canDelivery: boolean;
  canExtra: boolean;
  bookingId: string | null;
  defaultUploadType?: UploadType | null;
  hasVideos?: boolean;
  intendedForAlbum?: boolean;
  onIntendedForAlbumChange?: (value: boolean) => void;
  watermarkEnabled?: boolean;
  onWatermarkEnabledChange?: (value: boolean) => void;
  onChoose: (type: UploadType, extraInvoiceId?: string) => void;
  onCancel: () => void;
}

const invoiceId = (invoice: ExtraDeliverableInvoice) => String(invoice._id ?? invoice.id ?? "");

function useExtraInvoices(bookingId: string | null, enabled: boolean) {
  const [invoices, setInvoices] = useState<ExtraDeliverableInvoice[]>([]);
  const [loading, setLoading] = useState(enabled && bookingId !== null);
  const [selected, setSelected] = useState<string | null>(null);
  useEffect(() => {
    if (!enabled || !bookingId) return;
    let live = true;
    getBooking(bookingId)
      .then((booking) => booking.extraDeliverableInvoices ?? [])
      .catch(() => [] as ExtraDeliverableInvoice[])
      .then((list) => {
        if (!live) return;
        setInvoices(list);
        const unpaid = list.filter((i) => !i.paid);
        setSelected(unpaid.length > 0 ? invoiceId(unpaid[unpaid.length - 1]) : null);
        setLoading(false);
      });
    return () => {
      live = false;
    };
  }, [bookingId, enabled]);
  return { invoices, setInvoices, loading, selected, setSelected };
}

function TypeCard(props: {
  type: UploadType;
  chosen: boolean;
  hint: string;
  onChoose: () => void;
  extra?: React.ReactNode;
}) {
  return (
    <div
      role="radio"
      aria-checked={props.chosen}
      tabIndex={0}
      onClick={props.onChoose}
      onKeyDown={(e) => {
        if (e.key === " " || e.key === "Enter") {
          e.preventDefault();
          props.onChoose();
        }
      }}
      className={joinClassNames(
        "flex cursor-pointer items-start gap-3 rounded-[12px] p-3 ring-1 transition-colors",
        props.chosen
          ? "bg-nobra-primary-soft ring-nobra-primary"
          : "ring-nobra-border hover:bg-nobra-overlay-hover",
      )}
    >
      <span
        className={joinClassNames(
          "mt-0.5 h-4 w-4 shrink-0 rounded-full ring-1",
          props.chosen ? "bg-nobra-primary ring-4 ring-nobra-primary/25" : "ring-nobra-gray-500",
        )}
      />
      <span className="flex min-w-0 flex-1 flex-col gap-0.5">
        <span className="text-[13px] font-semibold">{UPLOAD_TYPE_LABELS[props.type]}</span>
        <span className="text-[12px] text-nobra-gray-400">{props.hint}</span>
      </span>
      {props.extra}
    </div>
  );
}

function NewInvoiceForm(props: {
  bookingId: string;
  onCreated: (invoice: ExtraDeliverableInvoice) => void;
  onClose: () => void;
}) {
  const [label, setLabel] = useState("");
  const [price, setPrice] = useState("");
  const [error, setError] = useState<string | null>(null);
  const [busy, setBusy] = useState(false);
  const create = async () => {
    const value = parseInvoicePrice(price);
    if (value === null) {
      setError("Enter a valid price");
      return;
    }
    setBusy(true);
    setError(null);
    try {
      const trimmed = label.trim();
      const { invoice } = await createExtraDeliverableInvoice(props.bookingId, {
        price: value,
        ...(trimmed ? { label: trimmed } : {}),
      });
      props.onCreated(invoice);
    } catch (e) {
      setError(errorText(e) || "Could not create invoice");
    } finally {
      setBusy(false);
    }
  };
  const field =
    "h-8 w-full rounded-[8px] bg-nobra-overlay px-2.5 text-[13px] ring-1 ring-nobra-border outline-none focus:ring-nobra-primary";
  return (
    <div className="flex flex-col gap-2 rounded-[12px] p-3 ring-1 ring-nobra-border">
      <label className="flex flex-col gap-1 text-[12px] text-nobra-gray-400">
        Label (optional)
        <input
          className={field}
          value={label}
          placeholder="e.g. Reception raw files"
          onChange={(e) => setLabel(e.target.value)}
        />
      </label>
      <label className="flex flex-col gap-1 text-[12px] text-nobra-gray-400">
        Price (0 = free)
        <input
          className={field}
          inputMode="decimal"
          value={price}
          onChange={(e) => setPrice(e.target.value)}
        />
      </label>
      {error ? (
        <p role="alert" className="text-[12px] text-nobra-red">
          {error}
        </p>
      ) : null}
      <div className="flex justify-end gap-2">
        <Button
          variant="ghost"
          size="sm"
          onClick={() => {
            setLabel("");
            setPrice("");
            setError(null);
            props.onClose();
          }}
        >
          Cancel
        </Button>
        <Button size="sm" loading={busy} onClick={() => void create()}>
          Create
        </Button>
      </div>
    </div>
  );
}

export function UploadTypeDialog(props: UploadTypeDialogProps) {
  const { canReview, canDelivery, canExtra, bookingId } = props;
  const [type, setType] = useState<UploadType | null>(() => initialUploadType(props));
  const [creating, setCreating] = useState(false);
  const extra = useExtraInvoices(bookingId, canExtra);
  const unpaid = extra.invoices.filter((i) => !i.paid);
  const [intro, second] = uploadTypeIntro(canReview, canDelivery);
  const ready = type !== null && (type !== "extra" || extra.selected !== null);

  return (
    <ActionDialog
      open
      wide
      maxWidthPx={460}
      title="Where should these go?"
      description={
        <>
          {props.fileCount} {props.fileCount === 1 ? "file." : "files."} {intro}
          {second ? (
            <>
              <br />
              {second}
            </>
          ) : null}
        </>
      }
      onClose={props.onCancel}
      primaryLabel="Continue"
      primaryDisabled={!ready}
      onPrimary={() => {
        if (type)
          props.onChoose(type, type === "extra" ? (extra.selected ?? undefined) : undefined);
      }}
    >
      <div role="radiogroup" aria-label="Upload type" className="flex flex-col gap-2">
        {canReview ? (
          <TypeCard
            type="selection"
            chosen={type === "selection"}
            hint={props.hasVideos ? REVIEW_WITH_VIDEOS_HINT : UPLOAD_TYPE_HINTS.selection}
            onChoose={() => setType("selection")}
            extra={
              props.onWatermarkEnabledChange ? (
                <span
                  className="flex items-center gap-1.5 text-[11px] text-nobra-gray-400"
                  onClick={(e) => e.stopPropagation()}
                  onKeyDown={(e) => e.stopPropagation()}
                >
                  Watermark
                  <Switch
                    size="sm"
                    aria-label="Watermark Review uploads"
                    checked={props.watermarkEnabled ?? true}
                    onChange={props.onWatermarkEnabledChange}
                  />
                </span>
              ) : null
            }
          />
        ) : null}
        {canDelivery ? (
          <TypeCard
            type="edited"
            chosen={type === "edited"}
            hint={UPLOAD_TYPE_HINTS.edited}
            onChoose={() => setType("edited")}
          />
        ) : null}
        {canExtra ? (
          <TypeCard
            type="extra"
            chosen={type === "extra"}
            hint={UPLOAD_TYPE_HINTS.extra}
            onChoose={() => setType("extra")}
          />
        ) : null}
      </div>
      {type === "edited" && props.onIntendedForAlbumChange ? (
        <div className="mt-3 flex items-start gap-3 rounded-[12px] bg-nobra-overlay p-3">
          <span className="flex-1">
            <span className="block text-[13px] font-medium">
              Will the client need a physical photobook?
            </span>
            <span className="block text-[12px] text-nobra-gray-400">
              We&apos;ll analyze these photos now so the photobook is ready to generate later.
            </span>
          </span>
          <Switch
            aria-label="Will the client need a physical photobook?"
            checked={props.intendedForAlbum ?? false}
            onChange={props.onIntendedForAlbumChange}
          />
        </div>
      ) : null}
      {type === "extra" ? (
        <div className="mt-3 flex flex-col gap-2">
          {extra.loading ? (
            <p className="text-[12px] text-nobra-gray-400">Loading invoices…</p>
          ) : unpaid.length > 0 ? (
            <>
              <p className="text-[12px] text-nobra-gray-400">Which invoice do these belong to?</p>
              <div role="radiogroup" aria-label="Invoice" className="flex flex-col gap-1.5">
                {unpaid.map((invoice) => {
                  const id = invoiceId(invoice);
                  const chosen = extra.selected === id;
                  return (
                    <button
                      key={id}
                      type="button"
                      role="radio"
                      aria-checked={chosen}
                      onClick={() => extra.setSelected(id)}
                      className={joinClassNames(
                        "flex items-center justify-between rounded-[10px] px-3 py-2 text-left text-[13px] ring-1",
                        chosen ? "bg-nobra-primary-soft ring-nobra-primary" : "ring-nobra-border",
                      )}
                    >
                      <span className="truncate">{invoice.label || "Extra deliverables"}</span>
                      <span className="text-nobra-gray-400 tabular-nums">
                        {invoice.price > 0 ? formatMoney(invoice.price) : "Free"}
                      </span>
                    </button>
                  );
                })}
              </div>
            </>
          ) : (
            <p className="text-[12px] text-nobra-gray-400">No open invoice to upload into yet.</p>
          )}
          {creating && bookingId ? (
            <NewInvoiceForm
              bookingId={bookingId}
              onClose={() => setCreating(false)}
              onCreated={(invoice) => {
                extra.setInvoices((list) => [...list, invoice]);
                extra.setSelected(invoiceId(invoice));
                setCreating(false);
              }}
            />
          ) : bookingId ? (
            <Button
              variant="secondary"
              size="sm"
              className="self-start"
              onClick={() => setCreating(true)}
            >
              New invoice
            </Button>
          ) : null}
        </div>
      ) : null}
    </ActionDialog>
  );
}
