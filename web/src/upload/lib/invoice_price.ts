// The price typed for a new extra-deliverables invoice: a plain decimal, empty meaning free.
const PLAIN_DECIMAL = /^(?:\d+(?:\.\d*)?|\.\d+)$/;

/** The price, or null for anything but a plain non-negative decimal ("12abc", "0x10", "-1"). */
export function parseInvoicePrice(text: string): number | null {
  const trimmed = text.trim();
  if (trimmed === "") return 0;
  if (!PLAIN_DECIMAL.test(trimmed)) return null;
  const value = Number(trimmed);
  return Number.isFinite(value) && value >= 0 ? value : null;
}
