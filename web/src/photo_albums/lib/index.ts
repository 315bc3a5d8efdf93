export * from "./setup";
export * from "./seed";
export * from "./wizard_rules";
export * from "./flow_rules";
export * from "./tours";
export * from "./library";
export * from "./tour_defs";
export * from "./bulk_delete";
