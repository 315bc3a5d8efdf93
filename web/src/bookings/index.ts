// Bookings and invoices: the money, plan, status and time model the booking screens share.
export * from "./lib";
export * from "./hooks";
export * from "./create";
export * from "./screen";
export * from "./expenses";
export * from "./edit";
export * from "./albums";
export * from "./collections";
export * from "./invoice";
export {
  NewCollectionDialog,
  type NewCollectionDialogProps,
} from "./collections/new_collection_dialog";
