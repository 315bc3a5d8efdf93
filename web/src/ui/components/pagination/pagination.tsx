import type { ReactNode } from "react";
import { joinClassNames } from "../../lib/class_names";
import { ChevronLeftIcon, ChevronRightIcon } from "../icons/icons";
import { IconButton } from "../icon_button/icon_button";

export interface PaginationProps {
  /** 0-based. */
  page: number;
  pageCount: number;
  onPageChange: (page: number) => void;
  rangeLabel?: ReactNode;
  className?: string;
}

export function Pagination({
  page,
  pageCount,
  onPageChange,
  rangeLabel,
  className,
}: PaginationProps) {
  return (
    <div className={joinClassNames("flex items-center justify-between gap-3", className)}>
      <span className="text-[12px] text-nobra-gray-400 tabular-nums">{rangeLabel}</span>
      <div className="flex items-center gap-1">
        <IconButton
          size="sm"
          aria-label="Previous page"
          disabled={page <= 0}
          onClick={() => onPageChange(page - 1)}
        >
          <ChevronLeftIcon />
        </IconButton>
        <span className="min-w-12 text-center text-[12px] text-nobra-gray-300 tabular-nums">
          {page + 1} / {pageCount}
        </span>
        <IconButton
          size="sm"
          aria-label="Next page"
          disabled={page >= pageCount - 1}
          onClick={() => onPageChange(page + 1)}
        >
          <ChevronRightIcon />
        </IconButton>
      </div>
    </div>
  );
}
