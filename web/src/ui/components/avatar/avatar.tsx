import { useState } from "react";
import { avatarTone, initialsBy, type InitialsRule } from "../../lib/avatar";
import { joinClassNames } from "../../lib/class_names";
import { TONE_SOFT_BG, TONE_TEXT } from "../../lib/tones";

export interface AvatarProps {
  name: string;
  src?: string | null;
  shape?: "circle" | "square";
  /** The letters shown without a picture; first and last word's unless told otherwise. */
  initialsRule?: InitialsRule;
  className?: string;
}

export function Avatar({
  name,
  src,
  shape = "circle",
  initialsRule = "first-and-last",
  className,
}: AvatarProps) {
  // The failure belongs to one address: a new src gets its own chance.
  const [failedSrc, setFailedSrc] = useState<string | null>(null);
  const frame = joinClassNames(
    "inline-flex h-8 w-8 shrink-0 items-center justify-center overflow-hidden select-none",
    shape === "circle" ? "rounded-full" : "rounded-[10px]",
    className,
  );

  if (src && failedSrc !== src) {
    return (
      <span className={frame}>
        <img
          src={src}
          alt={name}
          className="h-full w-full object-cover"
          onError={() => setFailedSrc(src)}
        />
      </span>
    );
  }
  const tone = avatarTone(name);
  return (
    <span
      role="img"
      aria-label={name || undefined}
      className={joinClassNames(
        frame,
        TONE_SOFT_BG[tone],
        TONE_TEXT[tone],
        "text-[12px] font-semibold",
      )}
    >
      {initialsBy(initialsRule, name)}
    </span>
  );
}
