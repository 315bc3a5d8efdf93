// The cover over the window while files from the desktop are dragged over a place that takes them.
import { UploadIcon } from "../../ui";

export function FileDropOverlay({ label = "Drop to add photos" }: { label?: string }) {
  return (
    <div
      className="pointer-events-none fixed inset-0 z-[150] flex items-center justify-center bg-nobra-primary/15 backdrop-blur-[2px]"
      data-testid="drop-overlay"
    >
      <div className="flex flex-col items-center gap-2 rounded-card bg-nobra-card px-8 py-6 ring-2 ring-nobra-primary nobra-elevated-lg">
        <UploadIcon className="h-7 w-7 text-nobra-primary" />
        <span className="text-[15px] font-semibold">{label}</span>
      </div>
    </div>
  );
}
