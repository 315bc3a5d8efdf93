// How a client paid outside the application.
export type PaymentMethod = "bank_transfer" | "cash" | "other";

export const PAYMENT_METHOD_OPTIONS: { value: PaymentMethod; label: string }[] = [
  { value: "bank_transfer", label: "Internet Banking" },
  { value: "cash", label: "Cash" },
  { value: "other", label: "Other" },
];
