import type { ButtonHTMLAttributes, ReactNode } from "react";
import { joinClassNames } from "../../lib/class_names";
import { FOCUS_RING } from "../../lib/tones";
import { Spinner } from "../spinner/spinner";

export type ButtonVariant = "primary" | "secondary" | "ghost" | "destructive" | "google" | "apple";
export type ButtonSize = "md" | "sm";

export interface ButtonProps extends ButtonHTMLAttributes<HTMLButtonElement> {
  variant?: ButtonVariant;
  size?: ButtonSize;
  fullWidth?: boolean;
  loading?: boolean;
  loadingText?: ReactNode;
}

const VARIANTS: Record<ButtonVariant, string> = {
  primary: "bg-nobra-primary text-white hover:bg-nobra-primary-hover disabled:opacity-50",
  secondary:
    "bg-nobra-overlay text-nobra-fg ring-1 ring-nobra-border hover:bg-nobra-overlay-hover disabled:opacity-50",
  ghost:
    "bg-transparent text-nobra-gray-300 hover:bg-nobra-overlay-hover hover:text-nobra-fg disabled:opacity-50",
  destructive: "bg-nobra-red text-white hover:bg-nobra-red/90 disabled:opacity-50",
  google: "nobra-oauth-google",
  apple: "nobra-oauth-apple",
};

const SIZES: Record<ButtonSize, string> = {
  md: "h-8 px-4 text-[13px]",
  sm: "h-7 px-3 text-[12px]",
};

export function Button({
  variant = "primary",
  size = "md",
  fullWidth = false,
  loading = false,
  loadingText,
  type = "button",
  disabled,
  className,
  children,
  ...rest
}: ButtonProps) {
  return (
    <button
      type={type}
      disabled={disabled || loading}
      aria-busy={loading || undefined}
      className={joinClassNames(
        "inline-flex items-center justify-center gap-1.5 rounded-button font-medium whitespace-nowrap transition-colors duration-[120ms] disabled:cursor-not-allowed",
        FOCUS_RING,
        VARIANTS[variant],
        SIZES[size],
        fullWidth && "w-full",
        className,
      )}
      {...rest}
    >
      {loading && <Spinner className={size === "sm" ? "h-3 w-3" : undefined} />}
      {loading && loadingText != null ? loadingText : children}
    </button>
  );
}
