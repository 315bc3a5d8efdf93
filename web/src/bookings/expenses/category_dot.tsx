import { categoryColor } from "./expense_form";

/** A category's colour; categories without one are drawn in gray. */
export function CategoryDot({ color }: { color: string | null | undefined }) {
  return (
    <span
      aria-hidden="true"
      data-testid="category-dot"
      className="inline-block h-2.5 w-2.5 shrink-0 rounded-full"
      style={{ backgroundColor: categoryColor(color) }}
    />
  );
}
