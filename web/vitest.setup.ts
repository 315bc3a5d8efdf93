import "@testing-library/jest-dom/vitest";
import { configure } from "@testing-library/react";

// Like the test time-outs: a busy two-core machine can take more than the default second to draw
// what a test waits for; the wait catches what never comes, not what comes late.
configure({ asyncUtilTimeout: 5_000 });
