// Shows the page-budget report once after a fresh layout: when the editor is free, the guided
// tour has had its turn, and the same numbers were not reported before.
import { useEffect, useRef, useState } from "react";
import type { AlbumDocument } from "../../model";
import {
  claimReport,
  pageBudgetReport,
  pageBudgetReportIdentity,
  type PageBudgetReport,
} from "../lib/page_budget_report";

export const PAGE_BUDGET_REPORT_DELAY_MS = 700;

export interface PageBudgetReportOptions {
  doc: AlbumDocument;
  /** When the freshly generated document was loaded; null for an album opened as it was. */
  freshGenerationAt: number | null;
  busy: boolean;
  /**
   * False while the editor tour is still being decided or is running. Without a tour the
   * report needs no wait.
   */
  tourSettled?: boolean;
  storage?: Pick<Storage, "getItem" | "setItem">;
}

export function usePageBudgetReport({
  doc,
  freshGenerationAt,
  busy,
  tourSettled = true,
  storage,
}: PageBudgetReportOptions) {
  const [report, setReport] = useState<PageBudgetReport | null>(null);
  const [considered, setConsidered] = useState<number | null>(null);
  const latestDoc = useRef(doc);
  latestDoc.current = doc;

  useEffect(() => {
    if (freshGenerationAt === null || considered === freshGenerationAt) return;
    if (busy || !tourSettled) return;
    const timer = setTimeout(() => {
      setConsidered(freshGenerationAt);
      const current = latestDoc.current;
      const found = pageBudgetReport(current);
      if (!found) return;
      const identity = pageBudgetReportIdentity(current.albumId, found);
      if (claimReport(storage ?? window.localStorage, identity)) setReport(found);
    }, PAGE_BUDGET_REPORT_DELAY_MS);
    return () => clearTimeout(timer);
  }, [freshGenerationAt, considered, busy, tourSettled, storage]);

  /** Nothing more to show: no fresh layout, or it was looked at and the report is closed. */
  const settled =
    report === null && (freshGenerationAt === null || considered === freshGenerationAt);
  return { report, settled, dismiss: () => setReport(null) };
}
