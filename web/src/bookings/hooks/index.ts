// The booking data hooks: lists, catalogue, settings and team, each with its loading state.
export * from "./use_booking_lists";
export * from "./use_catalogue";
export * from "./use_tax_defaults";
export * from "./use_calendars";
export * from "./use_self_member";
export * from "./use_debounced_callback";
