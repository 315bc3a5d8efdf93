// The picture of a client or a lead, or up to two initials; a lead's is ringed in its channel's
// colour.
import { useState } from "react";
import { avatarTone, joinClassNames, TONE_SOFT_BG, TONE_TEXT } from "../../ui";
import type { Channel } from "../../lib";
import { personInitials } from "../lib/clients";

const RING: Record<Channel, string> = {
  instagram: "ring-nobra-pink",
  whatsapp: "ring-nobra-green",
  website: "ring-nobra-blue",
  email: "ring-nobra-yellow",
  manual: "ring-nobra-gray-400",
};

export interface PersonAvatarProps {
  name: string;
  src?: string | null;
  channel?: Channel;
  size?: "sm" | "lg";
}

export function PersonAvatar({ name, src, channel, size = "sm" }: PersonAvatarProps) {
  const [failedSrc, setFailedSrc] = useState<string | null>(null);
  const frame = joinClassNames(
    "inline-flex shrink-0 items-center justify-center overflow-hidden rounded-full select-none",
    size === "lg" ? "h-14 w-14 text-[18px]" : "h-9 w-9 text-[12px]",
    channel ? `ring-2 ring-offset-1 ring-offset-nobra-bg ${RING[channel]}` : undefined,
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
      className={joinClassNames(frame, TONE_SOFT_BG[tone], TONE_TEXT[tone], "font-semibold")}
    >
      {personInitials(name)}
    </span>
  );
}
