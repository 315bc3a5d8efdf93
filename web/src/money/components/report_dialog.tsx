// "Export money report": the period, the sections, filters and format of an accounting-ready
// report the service builds, saved into a folder the user picks; and the monthly e-mail.
import { useEffect, useRef, useState } from "react";
import {
  getMoneyReport,
  listClients,
  listExpenseCategories,
  saveFilesToFolder,
  type Client,
  type ExpenseCategory,
} from "../../lib";
import {
  ActionDialog,
  Chip,
  DatePicker,
  SelectField,
  Tabs,
  joinClassNames,
  useToast,
  errorText,
} from "../../ui";
import {
  REPORT_PERIOD_OPTIONS,
  isRangeValid,
  reportPeriodRange,
  toLocalIsoDate,
  type DateRange,
  type ReportPeriod,
} from "../lib/periods";
import {
  DEFAULT_REPORT_INCLUDES,
  REPORT_FORMAT_OPTIONS,
  REPORT_INCLUDE_OPTIONS,
  REPORT_METHOD_OPTIONS,
  UNCATEGORIZED_ID,
  filterBadgeCount,
  reportQuery,
  savedToast,
  type ExpenseScopeFilter,
  type ReportFormat,
  type ReportInclude,
} from "../lib/report";
import { ReportEmailSection } from "./report_email_section";

export interface MoneyReportDialogProps {
  open: boolean;
  onClose: () => void;
}

const toggle = <T,>(list: T[], value: T) =>
  list.includes(value) ? list.filter((v) => v !== value) : [...list, value];

const thisMonth = (): DateRange => {
  const now = new Date();
  return {
    from: toLocalIsoDate(new Date(now.getFullYear(), now.getMonth(), 1)),
    to: toLocalIsoDate(now),
  };
};

const SCOPE_OPTIONS: { value: ExpenseScopeFilter; label: string }[] = [
  { value: "all", label: "All" },
  { value: "studio", label: "Studio running costs" },
  { value: "job", label: "Job costs" },
];

export function MoneyReportDialog({ open, onClose }: MoneyReportDialogProps) {
  const { showToast } = useToast();
  const [period, setPeriod] = useState<ReportPeriod>("last_month");
  const [custom, setCustom] = useState<DateRange>(thisMonth);
  const [include, setInclude] = useState<ReportInclude[]>(DEFAULT_REPORT_INCLUDES);
  const [format, setFormat] = useState<ReportFormat>("both");
  const [methods, setMethods] = useState<string[]>([]);
  const [categoryIds, setCategoryIds] = useState<string[]>([]);
  const [scope, setScope] = useState<ExpenseScopeFilter>("all");
  const [clientId, setClientId] = useState("");
  const [filtersOpen, setFiltersOpen] = useState(false);
  const [clients, setClients] = useState<Client[]>([]);
  const [categories, setCategories] = useState<ExpenseCategory[]>([]);
  const [exporting, setExporting] = useState(false);
  const openRef = useRef(open);
  openRef.current = open;

  useEffect(() => {
    if (!open) return;
    let live = true;
    listClients({ limit: 500 })
      .then((list) => {
        if (live)
          setClients(
            [...list].sort((a, b) => String(a.name ?? "").localeCompare(String(b.name ?? ""))),
          );
      })
      .catch(() => undefined);
    listExpenseCategories()
      .then((answer) => live && setCategories(answer.categories))
      .catch(() => undefined);
    return () => {
      live = false;
    };
  }, [open]);

  const range = reportPeriodRange(period, custom);
  const valid = isRangeValid(range);
  const choices = { range, include, format, methods, categories: categoryIds, scope, clientId };
  const badge = filterBadgeCount(choices);
  const formatOption =
    REPORT_FORMAT_OPTIONS.find((o) => o.value === format) ?? REPORT_FORMAT_OPTIONS[0];

  const exportReport = async () => {
    setExporting(true);
    try {
      const { files } = await getMoneyReport(reportQuery(choices));
      const folder = await saveFilesToFolder(
        files.map((f) => ({ fileName: f.file_name, base64: f.content_base64 })),
      );
      if (folder === null) return;
      showToast(
        savedToast(
          files.map((f) => f.file_name.split(/[\\/]/).at(-1) ?? f.file_name),
          folder,
        ),
      );
      if (openRef.current) onClose();
    } catch (error) {
      showToast(errorText(error, "Couldn't export the report"), "error");
    } finally {
      setExporting(false);
    }
  };

  return (
    <ActionDialog
      open={open}
      wide
      maxWidthPx={520}
      title="Export money report"
      description="An accounting-ready record of what came in, went out and is still owed — cash basis, in your studio currency."
      primaryLabel={formatOption.action}
      primaryDisabled={include.length === 0 || !valid}
      primaryLoading={exporting}
      onPrimary={() => void exportReport()}
      onClose={onClose}
    >
      <div className="flex flex-col gap-4" data-testid="money-report-dialog">
        <section className="flex flex-col gap-2">
          <h3 className="text-[12px] font-semibold text-nobra-gray-300">Period</h3>
          <div className="flex flex-wrap gap-1.5">
            {REPORT_PERIOD_OPTIONS.map((option) => (
              <Chip
                key={option.value}
                className="normal-case"
                selected={period === option.value}
                onClick={() => setPeriod(option.value)}
              >
                {option.label}
              </Chip>
            ))}
          </div>
          {period === "custom" ? (
            <>
              <div className="grid grid-cols-2 gap-2">
                <DatePicker
                  label="From"
                  value={custom.from}
                  max={custom.to}
                  onChange={(from) => setCustom((c) => ({ ...c, from }))}
                />
                <DatePicker
                  label="To"
                  value={custom.to}
                  min={custom.from}
                  onChange={(to) => setCustom((c) => ({ ...c, to }))}
                />
              </div>
              {!valid && (
                <p className="text-[12px] text-nobra-red">Pick a start date before the end date.</p>
              )}
            </>
          ) : (
            <p className="text-[12px] text-nobra-gray-400" data-testid="report-range">
              {range.from} → {range.to}
            </p>
          )}
        </section>
        <section className="flex flex-col gap-2">
          <h3 className="flex items-center gap-2 text-[12px] font-semibold text-nobra-gray-300">
            What to include
            {include.length === 0 && (
              <span className="font-normal text-nobra-red">Pick at least one</span>
            )}
          </h3>
          <div className="grid grid-cols-2 gap-2">
            {REPORT_INCLUDE_OPTIONS.map((option) => {
              const on = include.includes(option.value);
              return (
                <button
                  key={option.value}
                  type="button"
                  aria-pressed={on}
                  className={joinClassNames(
                    "flex items-start gap-2 rounded-button p-2.5 text-left ring-1",
                    on
                      ? "bg-nobra-primary-soft ring-nobra-primary"
                      : "bg-nobra-overlay ring-nobra-border",
                  )}
                  onClick={() => setInclude((list) => toggle(list, option.value))}
                >
                  <span
                    className={joinClassNames(
                      "mt-0.5 flex h-3.5 w-3.5 shrink-0 items-center justify-center rounded-[4px] text-[10px] ring-1",
                      on ? "bg-nobra-primary text-white ring-nobra-primary" : "ring-nobra-gray-500",
                    )}
                  >
                    {on ? "✓" : ""}
                  </span>
                  <span>
                    <span className="block text-[12px] font-medium">{option.label}</span>
                    <span className="block text-[11px] text-nobra-gray-400">{option.hint}</span>
                  </span>
                </button>
              );
            })}
          </div>
        </section>
        <section className="flex flex-col gap-2">
          <button
            type="button"
            aria-expanded={filtersOpen}
            className="flex items-center gap-2 text-left text-[12px] font-semibold text-nobra-gray-300"
            onClick={() => setFiltersOpen((was) => !was)}
          >
            Filters
            {badge > 0 && (
              <span className="rounded-full bg-nobra-primary px-1.5 text-[10px] text-white">
                {badge}
              </span>
            )}
            <span className="text-nobra-gray-400">{filtersOpen ? "▾" : "▸"}</span>
          </button>
          {filtersOpen && (
            <div className="flex flex-col gap-3">
              <SelectField
                label="Client"
                value={clientId}
                onChange={(e) => setClientId(e.target.value)}
              >
                <option value="">All clients</option>
                {clients.map((client) => (
                  <option key={client._id} value={client._id}>
                    {String(client.name ?? "")}
                  </option>
                ))}
              </SelectField>
              {include.includes("income") && (
                <ChipGroup
                  label="Payment method"
                  hint={methods.length === 0 ? "All methods" : null}
                  options={REPORT_METHOD_OPTIONS}
                  chosen={methods}
                  onToggle={(v) => setMethods((list) => toggle(list, v))}
                />
              )}
              {include.includes("expenses") && (
                <>
                  <Tabs
                    aria-label="Expenses"
                    size="sm"
                    options={SCOPE_OPTIONS}
                    value={scope}
                    onChange={setScope}
                  />
                  {categories.length > 0 && (
                    <ChipGroup
                      label="Category"
                      hint={categoryIds.length === 0 ? "All categories" : null}
                      options={[
                        ...categories.map((c) => ({ value: c.id, label: c.name })),
                        { value: UNCATEGORIZED_ID, label: "Uncategorized" },
                      ]}
                      chosen={categoryIds}
                      onToggle={(v) => setCategoryIds((list) => toggle(list, v))}
                    />
                  )}
                </>
              )}
            </div>
          )}
        </section>
        <section className="flex flex-col gap-2">
          <h3 className="text-[12px] font-semibold text-nobra-gray-300">Format</h3>
          <Tabs
            aria-label="Format"
            size="sm"
            equalWidth
            options={REPORT_FORMAT_OPTIONS}
            value={format}
            onChange={setFormat}
          />
          <p className="text-[11px] text-nobra-gray-400">{formatOption.hint}</p>
        </section>
        <ReportEmailSection open={open} />
      </div>
    </ActionDialog>
  );
}

function ChipGroup(props: {
  label: string;
  hint: string | null;
  options: { value: string; label: string }[];
  chosen: string[];
  onToggle: (value: string) => void;
}) {
  return (
    <div className="flex flex-col gap-1.5">
      <p className="text-[12px] font-medium">
        {props.label}
        {props.hint && <span className="ml-2 font-normal text-nobra-gray-400">{props.hint}</span>}
      </p>
      <div className="flex flex-wrap gap-1.5">
        {props.options.map((option) => (
          <Chip
            key={option.value}
            className="normal-case"
            selected={props.chosen.includes(option.value)}
            onClick={() => props.onToggle(option.value)}
          >
            {option.label}
          </Chip>
        ))}
      </div>
    </div>
  );
}
