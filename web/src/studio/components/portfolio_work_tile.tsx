// One tile of the Selected Work grid.
import type { PortfolioItem } from "../../lib";
import { portfolioItemPreviewUrl } from "../lib/portfolio_media";
import type { DragHandle } from "./sortable_list";

export function PortfolioWorkTile({
  item,
  index,
  handle,
  onReplace,
  onRemove,
  children,
}: {
  item: PortfolioItem;
  index: number;
  handle?: DragHandle;
  onReplace: (index: number) => void;
  onRemove: (index: number) => void;
  /** Shown over the tile, such as the progress of its replacement. */
  children?: React.ReactNode;
}) {
  const isVideo = item.mediaType === "video";
  return (
    <div
      className={`group relative aspect-[4/5] overflow-hidden bg-[var(--sp-cream)] ${handle?.dragging ? "opacity-40" : ""}`}
      data-testid="work-tile"
    >
      <div
        role="button"
        tabIndex={0}
        aria-label={`Replace ${isVideo ? "video" : "photo"}`}
        className="absolute inset-0"
        onClick={() => onReplace(index)}
        onKeyDown={(event) => {
          if (event.key === "Enter" || event.key === " ") {
            event.preventDefault();
            onReplace(index);
          }
        }}
      >
        <img
          src={portfolioItemPreviewUrl(item, 800, 82)}
          alt=""
          loading="lazy"
          draggable={false}
          className="h-full w-full object-cover"
        />
        {isVideo && (
          <span className="absolute left-3 top-3 rounded-full bg-black/60 px-2 text-white">▶</span>
        )}
        <span className="absolute inset-x-0 bottom-0 bg-black/50 py-1 text-center text-[12px] text-white opacity-0 group-hover:opacity-100">
          Replace {isVideo ? "video" : "photo"}
        </span>
      </div>
      <span
        {...(handle?.attributes ?? {})}
        aria-label="Drag to reorder"
        className="absolute right-10 top-2 cursor-grab rounded bg-black/50 px-1.5 text-white"
      >
        ⋮⋮
      </span>
      <button
        type="button"
        aria-label="Remove photo"
        className="absolute right-2 top-2 rounded bg-black/50 px-1.5 text-white"
        onClick={() => onRemove(index)}
      >
        ×
      </button>
      <span className="absolute bottom-2 left-2 text-[12px] text-white">
        {String(index + 1).padStart(2, "0")}
      </span>
      {children}
    </div>
  );
}
