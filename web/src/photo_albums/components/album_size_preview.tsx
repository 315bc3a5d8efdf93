// A closed book drawn at the album's proportions, with its size below.
const BOOK_HEIGHT = 96;
const MIN_WIDTH = 28;
const MAX_WIDTH = 153.6;

export function albumPreviewWidth(width: number, height: number): number {
  const raw = height > 0 ? (BOOK_HEIGHT * width) / height : BOOK_HEIGHT;
  return Math.min(MAX_WIDTH, Math.max(MIN_WIDTH, raw));
}

export function AlbumSizePreview(props: { width: number; height: number; label: string }) {
  const w = albumPreviewWidth(props.width, props.height);
  return (
    <figure className="flex flex-col items-center gap-2">
      <svg
        viewBox={`0 0 ${MAX_WIDTH + 8} ${BOOK_HEIGHT + 8}`}
        width={MAX_WIDTH + 8}
        height={BOOK_HEIGHT + 8}
        aria-hidden="true"
      >
        <g transform={`translate(${(MAX_WIDTH - w) / 2 + 4} 4)`}>
          <rect
            width={w}
            height={BOOK_HEIGHT}
            rx="4"
            className="fill-nobra-overlay stroke-nobra-primary"
            strokeWidth="1.5"
          />
          <line
            x1="7"
            y1="2"
            x2="7"
            y2={BOOK_HEIGHT - 2}
            className="stroke-nobra-border"
            strokeWidth="1.5"
          />
        </g>
      </svg>
      <figcaption className="text-[12px] font-medium text-nobra-gray-400 tabular-nums">
        {props.label}
      </figcaption>
    </figure>
  );
}
