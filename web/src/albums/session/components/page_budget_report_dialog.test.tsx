import { cleanup, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, expect, it, vi } from "vitest";
import type { PageBudgetReport } from "../lib/page_budget_report";
import { PageBudgetReportDialog } from "./page_budget_report_dialog";

afterEach(cleanup);

const report = (fields: Partial<PageBudgetReport>): PageBudgetReport => ({
  requestedPages: 30,
  pages: 20,
  placedCount: 30,
  unplacedCount: 0,
  emptyPages: [],
  ...fields,
});

it.each([
  [
    "Go to spread 2",
    { emptyPages: [{ spreadId: "s2", spreadNumber: 2, side: "left" as const }] },
    "spread",
  ],
  ["Show unused photos", { unplacedCount: 4 }, "unused"],
  ["OK", {}, "none"],
])("%s does what it says and closes", async (label, fields, outcome) => {
  const props = { onGoToSpread: vi.fn(), onShowUnused: vi.fn(), onClose: vi.fn() };
  render(<PageBudgetReportDialog report={report(fields)} {...props} />);
  expect(screen.queryByRole("button", { name: "Close" }) === null).toBe(label === "OK");
  await userEvent.click(screen.getByRole("button", { name: label }));
  expect(props.onGoToSpread.mock.calls).toEqual(outcome === "spread" ? [["s2"]] : []);
  expect(props.onShowUnused).toHaveBeenCalledTimes(outcome === "unused" ? 1 : 0);
  expect(props.onClose).toHaveBeenCalledTimes(1);
});

it("shows the word Unused in bold", () => {
  render(
    <PageBudgetReportDialog
      report={report({ unplacedCount: 2 })}
      onGoToSpread={vi.fn()}
      onShowUnused={vi.fn()}
      onClose={vi.fn()}
    />,
  );
  expect(screen.getByText("Unused").tagName).toBe("STRONG");
});
