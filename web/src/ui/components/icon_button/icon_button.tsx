import type { ButtonHTMLAttributes } from "react";
import { joinClassNames } from "../../lib/class_names";
import { FOCUS_RING } from "../../lib/tones";

export interface IconButtonProps extends ButtonHTMLAttributes<HTMLButtonElement> {
  size?: "sm" | "md";
  active?: boolean;
}

/** A square button holding an icon; its tooltip is the title, else its accessible label. */
export function IconButton({
  size = "md",
  active = false,
  type = "button",
  title,
  className,
  ...rest
}: IconButtonProps) {
  return (
    <button
      type={type}
      title={title ?? rest["aria-label"]}
      className={joinClassNames(
        "inline-flex shrink-0 items-center justify-center rounded-[10px] transition-colors duration-[120ms] disabled:cursor-not-allowed disabled:opacity-40",
        FOCUS_RING,
        size === "sm" ? "h-7 w-7" : "h-8 w-8",
        active
          ? "bg-nobra-primary-soft text-nobra-primary"
          : "text-nobra-gray-400 hover:bg-nobra-overlay-hover hover:text-nobra-fg",
        className,
      )}
      {...rest}
    />
  );
}
