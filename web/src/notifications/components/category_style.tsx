// Each notification category's colours and icon.
import type { ReactNode } from "react";
import { joinClassNames } from "../../ui";
import type { NotificationCategory } from "../lib/categories";

interface CategoryStyle {
  soft: string;
  solid: string;
  text: string;
  icon: ReactNode;
}

// Written out in full so the stylesheet generator finds every class.
export const CATEGORY_STYLES: Record<NotificationCategory, CategoryStyle> = {
  booking: {
    soft: "bg-nobra-blue-soft",
    solid: "bg-nobra-blue",
    text: "text-nobra-blue",
    icon: (
      <>
        <rect x="3" y="4" width="18" height="18" rx="2" />
        <path d="M16 2v4M8 2v4M3 10h18M9 16l2 2 4-4" />
      </>
    ),
  },
  payment: {
    soft: "bg-nobra-green-soft",
    solid: "bg-nobra-green",
    text: "text-nobra-green",
    icon: (
      <>
        <circle cx="12" cy="12" r="9" />
        <path d="M15 9.5c-.6-1-1.7-1.5-3-1.5-1.7 0-3 .9-3 2s1.3 1.7 3 2 3 .9 3 2-1.3 2-3 2c-1.3 0-2.4-.5-3-1.5M12 6v2M12 16v2" />
      </>
    ),
  },
  lead: {
    soft: "bg-nobra-yellow-soft",
    solid: "bg-nobra-yellow",
    text: "text-nobra-yellow",
    icon: (
      <>
        <rect x="3" y="5" width="18" height="14" rx="2" />
        <path d="M3 7l9 6 9-6" />
      </>
    ),
  },
  gallery: {
    soft: "bg-nobra-pink-soft",
    solid: "bg-nobra-pink",
    text: "text-nobra-pink",
    icon: (
      <>
        <rect x="3" y="3" width="18" height="18" rx="2" />
        <circle cx="8.5" cy="8.5" r="1.5" />
        <path d="M21 15l-5-5L5 21" />
      </>
    ),
  },
  team: {
    soft: "bg-nobra-delivered-soft",
    solid: "bg-nobra-delivered",
    text: "text-nobra-delivered",
    icon: (
      <>
        <circle cx="9" cy="8" r="4" />
        <path d="M2 21v-1a6 6 0 0112 0v1M19 8v6M16 11h6" />
      </>
    ),
  },
  other: {
    soft: "bg-nobra-surface-3",
    solid: "bg-nobra-gray-500",
    text: "text-nobra-gray-400",
    icon: <path d="M13 2L3 14h9l-1 8 10-12h-9l1-8z" />,
  },
};

export function CategoryIcon({
  category,
  className,
}: {
  category: NotificationCategory;
  className?: string;
}) {
  return (
    <svg
      viewBox="0 0 24 24"
      fill="none"
      stroke="currentColor"
      strokeWidth={2}
      strokeLinecap="round"
      strokeLinejoin="round"
      aria-hidden="true"
      className={joinClassNames("h-4 w-4", className)}
    >
      {CATEGORY_STYLES[category].icon}
    </svg>
  );
}
