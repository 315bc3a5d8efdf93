// A static page for comparing the upload flow's six states side by side in the product's
// colours. Shown for ?states=1; it calls nothing and changes nothing.
import type { ReactNode } from "react";
import "./states_gallery.css";
import { joinClassNames } from "../../lib/class_names";
import { Button } from "../button/button";
import { DragRegion } from "../drag_region/drag_region";
import {
  CheckCircleIcon,
  CheckIcon,
  FileIcon,
  RefreshIcon,
  UploadIcon,
  XCircleIcon,
} from "../icons/icons";

const PANEL_WIDTH = 380;

function Panel({ label, children }: { label: string; children: ReactNode }) {
  return (
    <section
      aria-label={label}
      className="flex shrink-0 flex-col overflow-hidden rounded-card border border-nobra-border bg-nobra-bg"
      style={{ width: PANEL_WIDTH }}
    >
      <h2 className="border-b border-nobra-border px-4 py-2.5 text-[11px] font-semibold tracking-wider text-nobra-gray-400 uppercase">
        {label}
      </h2>
      <div className="min-h-0 flex-1 overflow-y-auto p-5">{children}</div>
    </section>
  );
}

function Field({ label, value }: { label: string; value: ReactNode }) {
  return (
    <div className="flex flex-col gap-1">
      <span className="text-[11px] font-medium text-nobra-gray-500">{label}</span>
      <div className="flex h-8 items-center rounded-[10px] bg-nobra-overlay px-3 text-[13px] text-nobra-fg ring-1 ring-nobra-border">
        {value}
      </div>
    </div>
  );
}

function Placeholder({ className }: { className?: string }) {
  return <div className={joinClassNames("nobra-states-sweep rounded-[10px]", className)} />;
}

function TypeBadge({ type }: { type: string }) {
  return (
    <span className="inline-flex h-5 min-w-9 items-center justify-center rounded-[6px] bg-nobra-overlay-hover px-1.5 text-[10px] font-semibold text-nobra-gray-300">
      {type}
    </span>
  );
}

function ProgressBar({ percent, tone = "bg-nobra-primary" }: { percent: number; tone?: string }) {
  return (
    <div className="h-1 w-full overflow-hidden rounded-full bg-nobra-surface-3">
      <div
        className={joinClassNames("h-full rounded-full", tone)}
        style={{ width: `${percent}%` }}
      />
    </div>
  );
}

function SignInState() {
  return (
    <div className="flex h-full flex-col items-center justify-center gap-6 py-10 text-center">
      <div>
        <p className="font-clash text-[28px] font-semibold tracking-tight text-nobra-fg">nobra</p>
        <p className="mt-1 text-[13px] text-nobra-gray-400">Your workflow in one place</p>
      </div>
      <div className="flex w-full flex-col gap-2">
        <Button variant="google" fullWidth>
          Continue with Google
        </Button>
        <Button variant="apple" fullWidth>
          Continue with Apple
        </Button>
      </div>
    </div>
  );
}

function LoadingState() {
  return (
    <div className="flex flex-col gap-4">
      <div className="flex items-center gap-2 self-end rounded-button bg-nobra-overlay px-2.5 py-1 ring-1 ring-nobra-border">
        <span className="nobra-states-sweep h-5 w-5 rounded-full" />
        <span className="text-[12px] text-nobra-gray-300">Jane D.</span>
      </div>
      {["Client", "Booking", "Upload Type"].map((label) => (
        <div key={label} className="flex flex-col gap-1">
          <span className="text-[11px] font-medium text-nobra-gray-500">{label}</span>
          <Placeholder className="h-8" />
        </div>
      ))}
      <div className="nobra-states-sweep h-36 rounded-card border-2 border-dashed border-nobra-border-light" />
    </div>
  );
}

function ReadyState() {
  return (
    <div className="flex flex-col gap-4">
      <p className="font-clash text-[13px] font-semibold tracking-[0.2em] text-nobra-fg">NOBRA</p>
      <Field label="Client" value="Acme Photography" />
      <Field label="Booking" value="Wedding — Jun 14" />
      <div className="flex flex-col gap-1">
        <span className="text-[11px] font-medium text-nobra-gray-500">Upload Type</span>
        <div className="flex gap-1 rounded-button bg-nobra-overlay p-1 ring-1 ring-nobra-border">
          <span className="flex-1 rounded-button bg-nobra-primary py-1 text-center text-[12px] font-medium text-white">
            Selection
          </span>
          <span className="flex-1 py-1 text-center text-[12px] font-medium text-nobra-gray-400">
            Edited
          </span>
        </div>
      </div>
      <div className="flex flex-col items-center gap-2 rounded-card border-2 border-dashed border-nobra-border-light px-4 py-8 text-center">
        <UploadIcon className="h-6 w-6 text-nobra-primary" />
        <p className="text-[13px] text-nobra-fg">
          Drag files or <span className="font-medium text-nobra-primary underline">browse</span>
        </p>
        <p className="text-[11px] text-nobra-gray-500">
          RAW (CR3, NEF, ARW, RAF…), JPEG, TIFF, PSD
        </p>
      </div>
    </div>
  );
}

const UPLOADING_FILES = [
  { name: "IMG_0412.CR2", type: "CR2", status: "Done", percent: 100 },
  { name: "IMG_0413.JPG", type: "JPG", status: "64%", percent: 64 },
  { name: "IMG_0414.JPG", type: "JPG", status: "21%", percent: 21 },
  { name: "cover.png", type: "PNG", status: "Queued", percent: 0 },
];

function UploadingState() {
  return (
    <div className="flex flex-col gap-4">
      <div className="rounded-card bg-nobra-card p-4 ring-1 ring-nobra-border">
        <div className="flex items-baseline justify-between">
          <span className="text-[13px] font-semibold text-nobra-fg">3 of 4 files</span>
          <span className="text-[13px] font-semibold text-nobra-primary tabular-nums">62%</span>
        </div>
        <div className="mt-2">
          <ProgressBar percent={62} />
        </div>
        <div className="mt-2 flex justify-between text-[11px] text-nobra-gray-500 tabular-nums">
          <span>2.1 MB/s</span>
          <span>2m 34s</span>
        </div>
      </div>
      <ul className="flex flex-col gap-2">
        {UPLOADING_FILES.map((file) => (
          <li
            key={file.name}
            className="flex items-center gap-3 rounded-[12px] bg-nobra-card p-3 ring-1 ring-nobra-border"
          >
            <TypeBadge type={file.type} />
            <div className="min-w-0 flex-1">
              <div className="flex justify-between gap-2 text-[12px]">
                <span className="truncate text-nobra-fg">{file.name}</span>
                <span
                  className={joinClassNames(
                    "shrink-0 tabular-nums",
                    file.status === "Done" ? "text-nobra-green" : "text-nobra-gray-400",
                  )}
                >
                  {file.status}
                </span>
              </div>
              {file.status !== "Done" && file.status !== "Queued" && (
                <div className="mt-1.5">
                  <ProgressBar percent={file.percent} />
                </div>
              )}
            </div>
            {file.status === "Done" && <CheckIcon className="text-nobra-green" />}
          </li>
        ))}
      </ul>
    </div>
  );
}

const FAILED_FILES = [
  { name: "IMG_0420.CR2", type: "CR2", reason: "Timeout — attempt 2 of 3" },
  { name: "IMG_0421.JPG", type: "JPG", reason: "Network error — attempt 3 of 3" },
];

function FailuresState() {
  return (
    <div className="flex flex-col gap-4">
      <div className="flex items-center gap-3 rounded-[12px] bg-nobra-red-soft px-3.5 py-2.5 text-nobra-red">
        <XCircleIcon className="h-4 w-4" />
        <span className="flex-1 text-[13px] font-medium">2 files failed</span>
        <Button variant="destructive" size="sm">
          Retry All
        </Button>
      </div>
      <ul className="flex flex-col gap-2">
        {FAILED_FILES.map((file) => (
          <li
            key={file.name}
            className="flex items-center gap-3 rounded-[12px] bg-nobra-card p-3 ring-1 ring-nobra-border"
          >
            <TypeBadge type={file.type} />
            <div className="min-w-0 flex-1">
              <p className="truncate text-[12px] text-nobra-fg">{file.name}</p>
              <p className="text-[11px] text-nobra-red">{file.reason}</p>
            </div>
            <Button variant="secondary" size="sm">
              <RefreshIcon className="h-3 w-3" />
              Retry
            </Button>
          </li>
        ))}
      </ul>
    </div>
  );
}

const COMPLETE_SUMMARY: [string, string][] = [
  ["Client", "Acme Photography"],
  ["Booking", "Wedding — Jun 14"],
  ["Type", "Selection"],
  ["Files", "4"],
  ["Size", "1.2 GB"],
  ["Duration", "2m 34s"],
];

function CompleteState() {
  return (
    <div className="flex flex-col items-center gap-5 py-4 text-center">
      <span className="flex h-14 w-14 items-center justify-center rounded-full bg-nobra-green-soft text-nobra-green">
        <CheckCircleIcon className="h-7 w-7" />
      </span>
      <h3 className="text-[17px] font-semibold text-nobra-fg">Upload Complete</h3>
      <dl className="w-full rounded-card bg-nobra-card p-4 text-left ring-1 ring-nobra-border">
        {COMPLETE_SUMMARY.map(([term, value]) => (
          <div key={term} className="flex justify-between py-1 text-[12px]">
            <dt className="text-nobra-gray-500">{term}</dt>
            <dd className="font-medium text-nobra-fg">{value}</dd>
          </div>
        ))}
      </dl>
      <div className="flex w-full gap-2">
        <Button variant="secondary" className="flex-1 basis-0">
          <FileIcon className="h-3 w-3" />
          Upload More
        </Button>
        <Button className="flex-1 basis-0">Done</Button>
      </div>
    </div>
  );
}

export function StatesGallery() {
  return (
    <div className="flex h-full flex-col bg-[#0A0A0F] text-white">
      <DragRegion className="flex h-[52px] shrink-0 items-center justify-between border-b border-white/10 pr-5 pl-[78px]">
        <h1 className="text-[14px] font-semibold">Six states — compare side by side</h1>
        <span className="text-[12px] text-white/60">Each panel {PANEL_WIDTH}px • Nobra tokens</span>
      </DragRegion>
      <div className="flex min-h-0 flex-1 gap-4 overflow-x-auto p-5">
        <Panel label="1. Sign In">
          <SignInState />
        </Panel>
        <Panel label="2. Loading">
          <LoadingState />
        </Panel>
        <Panel label="3. Ready for final edits">
          <ReadyState />
        </Panel>
        <Panel label="4. Uploading">
          <UploadingState />
        </Panel>
        <Panel label="5. Failures">
          <FailuresState />
        </Panel>
        <Panel label="6. Complete">
          <CompleteState />
        </Panel>
      </div>
    </div>
  );
}
