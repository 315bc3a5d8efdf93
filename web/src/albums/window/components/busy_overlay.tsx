// Covers the editor while a layout is rebuilt or the album exported.
import { Spinner } from "../../../ui";

export function BusyOverlay({ text }: { text: string }) {
  return (
    <div
      role="status"
      data-testid="album-editor-busy"
      className="absolute inset-0 z-30 flex flex-col items-center justify-center gap-3 bg-nobra-bg/80 backdrop-blur-sm"
    >
      <Spinner />
      <p className="text-[13px] text-nobra-fg">{text}</p>
    </div>
  );
}
